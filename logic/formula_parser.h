#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "logic/formula.h"

namespace logic {

// Reads a formula, an argument "premise, premise |= conclusion", or sentences separated by
// ";" (a consistency question) of the formula language. Throws FormulaError with the column
// and what was expected or found. Works without recursion, so any nesting that fits the length
// limit is read.
Formula Parse(std::string_view text);

// Reads one formula from each text into one Formula that shares their variables, for an
// equivalence (two texts) or a consistency question. On an error, `failed` is set to the
// index of the text before FormulaError is thrown, its column counted within that text.
Formula ParseTogether(const std::vector<std::string_view>& texts, Question question, std::size_t* failed = nullptr);

}  // namespace logic
