#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "logic/formula.h"

namespace logic {

// The clauses that say each node has its value, when every one of them reads as a conjunction
// of clauses of letters (through ¬, ∧, ∨, →, ↑, ↓ and the constants): each clause its literals
// and a 0, letter i written i + 1, as a solver takes them. Nothing when a node is of another
// shape (a ↔ or ⊕ on the way, or a connective inside a clause's literal).
std::optional<std::vector<int>> ClausesOf(const Formula& formula, const std::vector<std::pair<NodeId, bool>>& goals);

}  // namespace logic
