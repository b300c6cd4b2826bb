#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula.h"
#include "trees/tree_rules.h"

namespace trees {

// One node of a tree as written: "4  L   ~P   :-> 1".
struct TreeNode {
    std::size_t line = 0;  // in the text, from 1
    std::size_t row = 0;
    std::string path;      // a word of L and R; empty for the trunk
    std::string formula_text;
    std::optional<Term> formula;  // none when the formula cannot be read
    bool resolved = false;        // marked ✓ (or *)
    bool root = false;            // SM: a sentence of the question
    std::string rule;             // as written
    std::size_t cited = 0;        // the row it decomposes
    std::string fault;            // why the line cannot be read; empty when it can
    std::string rest;             // a first-order node's justification after its row: a ∀'s name, ='s second row
};

// The end of a branch as written: "L  x 2 3" (closed by two rows) or "R  o" (complete, open).
struct TreeMark {
    std::size_t line = 0;
    std::string path;
    bool closed = false;
    std::vector<std::size_t> rows;
    std::string fault;
};

// A fault that concerns the tree as a whole, with its place (from 1; 0 when it has none).
struct TreeProblem {
    std::size_t line = 0, column = 0;
    std::string message;
};

// What a tree asks, and the sentences at its root.
struct TreeQuestion {
    logic::Question kind = logic::Question::Formula;  // Formula, Argument or Consistency
    std::vector<Term> sentences;  // the premises, or the several sentences
    Term conclusion = 0;          // the formula, or the argument's conclusion
    std::vector<Term> roots;      // what stands at the root: the sentences, the negated conclusion

    // "valid" or "not valid", "a tautology" or "not a tautology", "inconsistent" or "consistent".
    std::string_view Verdict(bool closed) const;
};

struct TreeText {
    Pool pool;
    std::string rules = "basic";  // the set a `rules:` line names
    std::size_t rules_line = 0, rules_column = 0;
    std::string question_text;
    std::size_t question_line = 0;
    std::optional<TreeQuestion> question;  // none when the header is missing or cannot be read
    std::vector<TreeNode> nodes;
    std::vector<TreeMark> marks;
    std::vector<TreeProblem> problems;
    bool first_order = false;  // its sentences first-order, kept as written: drawn and typeset from their text
};

// Reads a question "P1, P2 |= C", "F" or "F1; F2; F3" into a pool; on a fault, says what and
// at which column of the text.
std::optional<TreeQuestion> ReadQuestion(std::string_view text, Pool& pool, TreeProblem& problem);

// Reads a tree: an optional `rules:` line, the `tree:` header, then a node or a mark a line.
// A line that cannot be read keeps its fault and the rest is still read.
TreeText ReadTree(std::string_view text);

// Whether `a` is the negation of `b` or `b` of `a`.
bool Contradict(const Pool& pool, Term a, Term b);
// Whether `path` is `branch` or lies below it.
inline bool Below(std::string_view path, std::string_view branch) { return path.starts_with(branch); }

inline constexpr std::size_t kMaxTreeBytes = 4'000'000;
inline constexpr std::size_t kMaxTreeLines = 20'000;
// A branch split this many times is far past any tree a person writes.
inline constexpr std::size_t kMaxPathLength = 200;

}  // namespace trees
