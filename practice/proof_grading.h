#pragma once

#include <string>

#include "practice/grading.h"
#include "practice/sheet.h"

namespace practice {

// What a proof exercise is worth: all of it for a complete proof; otherwise a point for each
// correct step, short of the whole.
inline constexpr int kProofPoints = 10;

// Checks a student's proof of a proof exercise by the sheet's rule set. The proof's header must
// be the exercise's argument (premises in any order). No text: not answered.
ExerciseGrade GradeProof(const Exercise& exercise, const Sheet& sheet, const std::string* proof_text);

}  // namespace practice
