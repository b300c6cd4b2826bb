#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "trees/tree_text.h"

namespace trees {

// A tree laid out for drawing, as data: each node's label and place, the lines between
// them and each branch's end. Places are in units of one character across and one row down:
// a node stands at its row, so siblings made by one split stand side by side, and each
// branch is centred over the branches below it.
struct TreeLayout {
    struct Box {
        std::size_t node = 0;   // index into the tree's nodes
        double x = 0;           // the label's centre
        std::size_t y = 0;      // the level: the rows the tree uses, counted from 0
        std::string label;      // "4  ¬P  → 1", with ✓ when resolved
        std::string path;
    };
    struct Line {
        double x1, x2;
        std::size_t y1, y2;  // from the bottom of one level to the top of another
    };
    struct End {
        std::string path;
        double x = 0;
        std::size_t y = 0;
        bool closed = false;
        std::string label;  // "× 2 4", "○", or "…" for a branch not finished
    };
    std::vector<Box> boxes;
    std::vector<Line> lines;
    std::vector<End> ends;
    double width = 0;        // in characters
    std::size_t levels = 0;  // in rows
};

// Lays a tree out; nodes that cannot be placed (on a path with no way up to the trunk) are left
// out. Formulas are written with `symbols`; a label is cut to `widest` characters.
TreeLayout LayOut(const TreeText& tree, logic::Symbols symbols = logic::Symbols::Logic, std::size_t widest = 40);

}  // namespace trees
