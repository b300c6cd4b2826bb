#pragma once

#include <string>

#include "practice/grading.h"
#include "practice/sheet.h"

namespace practice {

// What a tree exercise is worth: all of it for a complete, right tree; otherwise a point for
// each right node that a rule wrote (the root sentences are the question's own), at most all
// but one.
inline constexpr int kTreePoints = 10;

// Checks a student's truth tree for a tree exercise by the shipped rules. The tree's question
// must be the exercise's; none, or blanks only, is not answered.
ExerciseGrade GradeTree(const Exercise& exercise, const std::string* tree_text);

}  // namespace practice
