#pragma once

#include "practice/exercise_table.h"
#include "practice/sheet.h"
#include "practice/student_table.h"

namespace practice {

// The true answer to a table, argument, equivalence, consistency or partial exercise, laid over
// `student` (its size and heads kept): every cell's value, the rows to mark, the verdict; for a
// partial exercise, a row with the asked value, or "none" where no row has it.
StudentTable TrueTable(const ExerciseTable& table, const Sheet& sheet, StudentTable student);

}  // namespace practice
