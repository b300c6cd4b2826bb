#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "models/first_order.h"

namespace models {

// A first-order truth tree grown from sentences given values: stacking and splitting as the
// propositional tree does, ∃ (and ¬∀) with a new name, ∀ (and ¬∃) with every name on the
// branch, and one new one where there is none, identity by substituting names for the names
// they equal. A branch closes on an atom and its negation, or a ≠ a.
struct Proof {
    bool closed = false;      // every branch closed: the values cannot be had together
    std::size_t nodes = 0;    // the nodes the tree grew
    bool out_of_room = false;  // the limit or the time ran out first
};

// How many nodes the prover grows before it gives up.
inline constexpr std::size_t kMostProverNodes = 10000;

struct Signed {
    int node;
    bool value;
};

Proof GrowFirstOrderTree(const Question& question, const std::vector<Signed>& roots, std::size_t most_nodes,
                         std::chrono::steady_clock::time_point deadline);

}  // namespace models
