#pragma once

#include <string>
#include <vector>

#include "practice/sheet.h"

namespace practice {

// What a teacher should know of a sheet before students see it, beyond the lines that do not
// read: formulas accepted for one sentence that say different things (with where they differ),
// a connectives option that the sheet's own formulas break, proof exercises that cannot be
// proved (with the countermodel), and partial exercises that no row answers.
std::vector<SheetProblem> CheckSheet(const Sheet& sheet);

// All a sheet check finds: the lines that do not read, the warnings and CheckSheet's findings,
// in the order of their lines.
std::vector<SheetProblem> SheetFindings(const Sheet& sheet);

// "NAME:LINE:COLUMN: MESSAGE", as a finding is named with its file.
// What --check-sheet says of a sheet named `name`: each finding placed, then, when none is a
// fault (notes may stand), the count of its exercises; `faulty` tells which.
std::vector<std::string> SheetCheckLines(const Sheet& sheet, const std::string& name, bool& faulty);

std::string Placed(const std::string& name, const SheetProblem& problem);

}  // namespace practice
