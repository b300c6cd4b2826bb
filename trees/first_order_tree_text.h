#pragma once

#include "models/first_order_tree_check.h"
#include "models/prover.h"
#include "trees/tree_text.h"

namespace trees {

// A first-order tree as a tree's text holds it, to be laid out and drawn as any other: each
// node's sentence as written, its rule with the name a ∀ node takes, each branch's end. From
// the tree the prover grew, or from a student's text.
TreeText TreeTextOf(const models::GrownTree& grown);
TreeText TreeTextOf(const models::WrittenTree& written);

}  // namespace trees
