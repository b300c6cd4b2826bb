#pragma once

#include <string>

#include "models/first_order.h"
#include "models/prover.h"

namespace models {

// A closed first-order tree the prover grew, written as a truth tree's text: the question, each
// node a line ("4  L  F(a) → G(a) ✓  :∀ 1 a", a ∀ node naming the name it takes), each branch's
// end with the rows that clash, and what the closed tree shows.
std::string WriteFirstOrderTree(const Question& question, const GrownTree& tree, const std::string& shows, bool ascii);

}  // namespace models
