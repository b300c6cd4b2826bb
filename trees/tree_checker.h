#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "logic/term_pool.h"
#include "trees/tree_rules.h"
#include "trees/tree_text.h"

namespace trees {

// A node is right; or wrong in its structure (a citation, a path, a rule, a root sentence);
// or not what its rule gives; or right from a sentence that was itself written wrongly.
enum class NodeStatus { Ok, Wrong, NotTheOutput, CarriedOver };

// "ok", "wrong", "not-the-output", "carried-over": the words the JSON keeps.
std::string_view StatusWord(NodeStatus status);

struct NodeFinding {
    std::size_t line = 0, row = 0;
    std::string path;
    NodeStatus status = NodeStatus::Ok;
    std::string message;  // empty when right
};

// A branch's end (× or ○), or a node's ✓, judged; or a ✓ left out on a sentence done with.
struct MarkFinding {
    enum class Kind { Closed, Open, Resolved, Unticked };
    std::size_t line = 0;
    std::string path;
    Kind kind = Kind::Closed;
    bool right = true;
    std::string message;
};

// A complete open branch and what its letters say: each letter on it as a literal, and the
// question's letters it leaves free.
struct OpenBranch {
    std::string path;
    logic::Countermodel model;
    std::vector<std::string> free;
};

struct TreeReport {
    bool right = false;     // nothing is wrong, though branches may still be unfinished
    bool complete = false;  // right, and every branch ends in a mark
    std::string verdict;    // what the finished tree shows, in words; empty until then
    std::vector<OpenBranch> open;
    std::vector<NodeFinding> nodes;  // one a node, in the text's order
    std::vector<MarkFinding> marks;
    std::vector<TreeProblem> problems;      // the tree as a whole and each rule application
    std::vector<std::string> unfinished;    // branches whose end is not marked
};

// Checks a tree with a set of rules: each node, each application of a rule, each mark, and the
// verdict the finished tree shows against the solver's.
TreeReport CheckTree(TreeText& tree, const TreeRuleSet& rules);

// "P, Q and R", each quoted.
std::string Listed(const Pool& pool, const std::vector<Term>& terms);
// "branch LR", or "the trunk".
std::string BranchName(std::string_view path);
// "P=T Q=F, R free".
std::string DescribeOpen(const OpenBranch& branch);
// Whether a formula is a letter, a negated letter or a constant: nothing decomposes it.
bool IsLiteral(const Pool& pool, Term term);

}  // namespace trees
