#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/formula.h"

namespace logic {

// Writes a subformula in the catalogue's symbols (¬ & V -> <->, constants 1 and 0) with only
// the parentheses that precedence and associativity need. Reading the text back gives the
// same subformula.
std::string ToText(const Formula& formula, NodeId id);

// The length in characters of ToText for every node, found in one pass.
std::vector<std::uint64_t> TextLengths(const Formula& formula);

}  // namespace logic
