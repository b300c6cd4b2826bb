#pragma once

#include <chrono>
#include <cstddef>
#include <string>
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
    // A tree kept as it grows (with no identity in it) is grown to its end past an open branch:
    // every branch closed or done with, one or more open.
    bool finished_open = false;
};

// How many nodes the prover grows before it gives up.
inline constexpr std::size_t kMostProverNodes = 10000;

struct Signed {
    int node;
    bool value;
};

// The tree the prover grew, as a truth tree's text has it: each node with its row, its branch,
// its sentence, its rule, the row it comes from and, for ∀, the name it takes; each closed
// branch's end with the rows that clash.
struct GrownTree {
    struct Line {
        std::string path;
        int row = 0;
        std::string text, rule;
        int from = 0;  // the row it comes from; 0 for a root
        std::string name;
        bool ticked = false;  // decomposed (a sentence ∀ instantiates is never ticked)
    };
    struct End {
        std::string path;
        std::vector<int> rows;
        bool open = false;  // done with, and open: its atoms give a model
    };
    // A split made: the branch it split and the lines it wrote on each side.
    struct Split {
        std::string leaf;
        std::vector<std::size_t> left, right;
    };
    std::vector<Line> lines;
    std::vector<End> ends;
    std::vector<Split> splits;
};

// A closed tree with every split left out one of whose sides closes all its branches without
// what the split wrote there, its rows numbered again and its ticks where sentences are still
// decomposed.
void PruneClosedTree(GrownTree& tree);

// With `grown`, the tree is kept there as it grows (the roots' rows first, in the order given).
Proof GrowFirstOrderTree(const Question& question, const std::vector<Signed>& roots, std::size_t most_nodes,
                         std::chrono::steady_clock::time_point deadline, GrownTree* grown = nullptr);

}  // namespace models
