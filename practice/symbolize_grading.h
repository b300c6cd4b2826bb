#pragma once

#include <string>

#include "practice/grading.h"
#include "practice/sheet.h"

namespace practice {

// Grades a symbolize exercise's formula (none: not answered): the exercise's points when it
// says what the sentence says, else nothing, with the finding.
ExerciseGrade GradeSymbolize(const Exercise& exercise, const std::string* formula);

}  // namespace practice
