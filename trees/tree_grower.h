#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "trees/tree_rules.h"
#include "trees/tree_text.h"

namespace trees {

// A tree past the grower's limit: trees grow exponentially with a question's size.
class TreeTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxGrownNodes = 5'000;

// Grows the complete tree of a question ("P -> Q, Q |= P", "F", "F1; F2"): stacking rules
// first, then the split that closes most branches soonest; each branch closed as soon as it
// holds a formula and its negation, and each complete open branch marked. A question that
// cannot be read comes back with its problem and no node. Throws TreeTooLarge past `limit`.
TreeText GrowTree(std::string_view question, const TreeRuleSet& rules, std::size_t limit = kMaxGrownNodes);

}  // namespace trees
