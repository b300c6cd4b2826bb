#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace models {

// A student's first-order truth tree, in the tree text the program writes (`--tree`), checked
// line by line: each node's rule and the row it cites, a ∀ node's name and a ∃ node's new one,
// identity's substitutions, each branch's end (× with the rows that clash; ○ only on a complete
// branch whose own model makes the root true).
struct FirstOrderTreeCheck {
    struct Finding {
        std::size_t line = 0;  // from 1; 0 for the tree as a whole
        bool ok = true;
        std::string message;   // empty when ok
    };
    std::vector<Finding> lines;     // one a node or mark, in the text's order, then the whole's
    bool right = false;             // nothing wrong, though branches may be unfinished
    bool complete = false;          // right, and every branch ends in a mark
    std::string verdict;            // what the finished tree shows; empty until then
    std::vector<std::string> unfinished;  // the branches without an end
    std::string question;                 // the tree's question as the program prints it
    std::string hint;                     // one next step, as the tree window's Hint gives it
    std::size_t right_nodes = 0;          // the nodes below the roots found right
};

// The check of a tree text whose question is first-order; nothing when its question is not
// (a propositional tree, for the propositional checker).
std::optional<FirstOrderTreeCheck> CheckFirstOrderTree(std::string_view text);

// A first-order tree text's nodes and ends as written, for a drawing: each node's line, row,
// branch, sentence as the program prints it, rule, the row it cites and what follows that row
// (the name a ∀ node takes, the row = rewrites).
struct WrittenTree {
    struct Node {
        std::size_t line = 0;
        int row = 0, cited = 0;
        std::string path, text, rule, rest;
        bool ticked = false;
    };
    struct End {
        std::size_t line = 0;
        std::string path;
        bool closed = false;
        std::vector<int> rows;
    };
    std::vector<Node> nodes;
    std::vector<End> ends;
};
std::optional<WrittenTree> ReadWrittenFirstOrderTree(std::string_view text);


}  // namespace models
