#pragma once

#include <string_view>

#include "logic/formula.h"

namespace logic {

// Reads a formula, or an argument "premise, premise |= conclusion", of the formula language.
// Throws FormulaError with the column and what was expected or found. Works without recursion,
// so any nesting that fits the length limit is read.
Formula Parse(std::string_view text);

}  // namespace logic
