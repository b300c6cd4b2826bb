#pragma once

#include <chrono>
#include <string>

#include "models/first_order.h"
#include "models/prover.h"

namespace models {

// A question's tree rooted as a tree's text roots it: the premises true and the conclusion false
// (a formula false; a set's sentences all true); grown and, where it closes, with its needless
// splits left out. `shows` is what a closed tree shows: "valid" or "inconsistent"; a tree grown
// to its end with an open branch shows "invalid", "not valid" or "consistent".
struct GrownQuestion {
    Proof proof;
    GrownTree tree;
    std::string shows;
};
GrownQuestion GrowQuestionTree(const Question& question, std::size_t most_nodes, std::chrono::steady_clock::time_point deadline);

// A first-order tree the prover grew to its end, written as a truth tree's text: the question,
// each node a line ("4  L  F(a) → G(a) ✓  :∀ 1 a", a ∀ node naming the name it takes), each
// branch's end (× with the rows that clash, ○ open), and what the tree shows.
std::string WriteFirstOrderTree(const Question& question, const GrownTree& tree, const std::string& shows, bool ascii);

}  // namespace models
