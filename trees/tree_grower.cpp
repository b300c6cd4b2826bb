#include "trees/tree_grower.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "trees/tree_checker.h"

namespace trees {

namespace {

class Grower {
public:
    Grower(TreeText& tree, const TreeRuleSet& rules, std::size_t limit) : tree_(tree), rules_(rules), limit_(limit) {}

    void Grow() {
        Rows& trunk = on_leaf_[""];
        std::optional<std::vector<std::size_t>> closed;
        for (Term root : tree_.question->roots) {
            if (std::any_of(tree_.nodes.begin(), tree_.nodes.end(), [&](const TreeNode& node) { return node.formula == root; })) continue;
            std::size_t row = next_row_++;
            Add("", row, root, "", 0).root = true;
            Write(trunk, root, row, closed);
        }
        open_.push_back("");
        if (closed) CloseWith("", *closed);
        while (!open_.empty()) {
            std::optional<std::pair<std::size_t, std::vector<std::string>>> next = Next();
            if (!next) break;
            Decompose(next->first, next->second);
        }
        for (const std::string& leaf : open_) tree_.marks.push_back({0, leaf, false, {}, ""});
        if (open_.empty()) Prune();
    }

private:
    TreeNode& Add(const std::string& path, std::size_t row, Term formula, std::string rule, std::size_t cited) {
        if (tree_.nodes.size() >= limit_)
            throw TreeTooLarge("the tree of this question passes " + std::to_string(limit_) + " nodes; ask a smaller question");
        TreeNode node;
        node.row = row;
        node.path = path;
        node.formula = formula;
        node.rule = std::move(rule);
        node.cited = cited;
        tree_.nodes.push_back(std::move(node));
        // A sentence a rule decomposes waits for it; a letter never does. Its rule is found once.
        rule_of_.push_back(rules_.For(tree_.pool, formula));
        if (rule_of_.back()) waiting_.push_back(tree_.nodes.size() - 1);
        return tree_.nodes.back();
    }

    // Returns copies, so Decompose can change open_ while it walks the result.
    std::vector<std::string> OpenBelow(std::string_view path) const {
        std::vector<std::string> leaves;
        for (const std::string& leaf : open_)
            if (Below(leaf, path)) leaves.push_back(leaf);
        return leaves;
    }

    // Whether a sentence waits for its rule on an open branch: it was decomposed on no branch
    // that this one grew from.
    bool Waits(std::size_t i, const std::string& leaf) const {
        auto done = done_at_.find(i);
        if (done == done_at_.end()) return true;
        return std::none_of(done->second.begin(), done->second.end(), [&](const std::string& at) { return Below(leaf, at); });
    }

    // The first sentence left to decompose with a stacking rule, on every open branch below it
    // where it waits; else, branch by branch, the split that closes the most of that branch's
    // sides at once, the earliest of equals: each branch takes its own best split, so that one
    // branch's choice never doubles another's work.
    std::optional<std::pair<std::size_t, std::vector<std::string>>> Next() {
        std::optional<std::pair<std::size_t, std::vector<std::string>>> best;
        int best_closes = -1;
        // Only the sentences still waiting somewhere are looked at, in the order they were
        // written; those done with on every branch below them leave the list as they are met.
        std::vector<char> gone(waiting_.size(), 0);
        auto tidy = [&] {
            std::size_t kept = 0;
            for (std::size_t k = 0; k < waiting_.size(); ++k)
                if (!gone[k]) waiting_[kept++] = waiting_[k];
            waiting_.resize(kept);
        };
        for (std::size_t k = 0; k < waiting_.size(); ++k) {
            const std::size_t i = waiting_[k];
            const TreeRule* rule = rule_of_[i];
            std::vector<std::string> leaves;
            for (const std::string& leaf : OpenBelow(tree_.nodes[i].path))
                if (Waits(i, leaf)) leaves.push_back(leaf);
            if (!rule || leaves.empty()) {
                gone[k] = 1;
                continue;
            }
            if (!rule->Splits()) {
                tidy();
                return std::pair{i, leaves};
            }
            // A split's outputs are worked out once: Next asks of every waiting split at each step.
            auto [kept, fresh] = outputs_.try_emplace(i);
            if (fresh) kept->second = *rules_.Apply(*rule, tree_.pool, *tree_.nodes[i].formula);
            const Outputs& outputs = kept->second;
            for (const std::string& leaf : leaves) {
                int closes = 0;
                for (const std::vector<Term>& side : outputs) closes += Closes(leaf, side);
                if (closes > best_closes) best = std::pair{i, std::vector<std::string>{leaf}}, best_closes = closes;
            }
        }
        tidy();
        return best;
    }

    // Each formula of an open branch with the first row it stands at.
    using Rows = std::unordered_map<Term, std::size_t>;

    // Writes a formula at `row` of a branch whose formulas are `rows`; the first time one
    // contradicts the branch, `closed` gets the rows that close it (one row when it is ⊥). An
    // open branch holds no contradiction, so only what is written to it needs looking at: a
    // node's work is its own, however long the branch.
    void Write(Rows& rows, Term term, std::size_t row, std::optional<std::vector<std::size_t>>& closed) {
        if (!closed) {
            Opposites against = OppositesOf(term);
            if (against.bottom) closed = std::vector<std::size_t>{row};
            for (Term other : against.terms)
                if (auto at = rows.find(other); !closed && at != rows.end()) closed = std::vector<std::size_t>{at->second, row};
        }
        rows.emplace(term, row);
    }

    // What a formula contradicts: everything when it is ⊥; else its negation, and for a
    // negation what it negates, in that order.
    struct Opposites {
        bool bottom = false;
        std::vector<Term> terms;
    };
    Opposites OppositesOf(Term term) const {
        const logic::Node node = tree_.pool[term];  // a copy: Make below may move the pool
        if (node.op == logic::Op::False || (node.op == logic::Op::Not && tree_.pool[node.left].op == logic::Op::True)) return {true, {}};
        Opposites opposites{false, {tree_.pool.Make(logic::Op::Not, term)}};
        if (node.op == logic::Op::Not) opposites.terms.push_back(node.left);
        return opposites;
    }

    // Whether writing `side` below an open branch closes it: an output that is ⊥, or that
    // contradicts a formula on the branch or an output before it. An open branch holds no
    // contradiction of its own, so only the outputs need looking at, each in its branch's set.
    bool Closes(const std::string& leaf, const std::vector<Term>& side) const {
        const Rows& on = on_leaf_.at(leaf);
        std::unordered_set<Term> added;
        auto holds = [&](Term t) { return on.contains(t) || added.contains(t); };
        for (Term term : side) {
            Opposites against = OppositesOf(term);
            if (against.bottom || std::any_of(against.terms.begin(), against.terms.end(), holds)) return true;
            added.insert(term);
        }
        return false;
    }

    void Decompose(std::size_t i, const std::vector<std::string>& leaves) {
        Term formula = *tree_.nodes[i].formula;
        std::size_t cited = tree_.nodes[i].row;
        const TreeRule* rule = rule_of_[i];
        Outputs outputs = *rules_.Apply(*rule, tree_.pool, formula);
        for (std::vector<Term>& side : outputs) {  // φ ∧ φ writes φ once
            std::vector<Term> once;
            for (Term term : side)
                if (std::find(once.begin(), once.end(), term) == once.end()) once.push_back(term);
            side = std::move(once);
        }
        tree_.nodes[i].resolved = true;
        std::size_t first = next_row_, longest = 0;
        std::vector<std::pair<std::string, std::optional<std::vector<std::size_t>>>> grown;
        for (const std::string& leaf : leaves) {
            open_.erase(std::find(open_.begin(), open_.end(), leaf));
            Rows on = std::move(on_leaf_[leaf]);
            on_leaf_.erase(leaf);
            done_at_[i].push_back(leaf);
            if (outputs.size() == 2) splits_.push_back({leaf, {}, {}});
            for (std::size_t side = 0; side < outputs.size(); ++side) {
                std::string branch = outputs.size() == 1 ? leaf : leaf + (side == 0 ? "L" : "R");
                Rows& below = on_leaf_[branch];
                below = side + 1 == outputs.size() ? std::move(on) : on;
                std::optional<std::vector<std::size_t>> closed;
                for (std::size_t k = 0; k < outputs[side].size(); ++k) {
                    if (outputs.size() == 2) (side == 0 ? splits_.back().left : splits_.back().right).push_back(tree_.nodes.size());
                    Add(branch, first + k, outputs[side][k], rule->names.front(), cited);
                    Write(below, outputs[side][k], first + k, closed);
                }
                longest = std::max(longest, outputs[side].size());
                grown.emplace_back(branch, std::move(closed));
            }
        }
        next_row_ = first + longest;
        for (auto& [branch, closed] : grown) {
            open_.push_back(branch);
            if (closed) CloseWith(branch, *closed);
        }
    }

    // A closed tree leaves out every split one of whose sides closes all its branches without
    // what the split wrote there: that side's branches stand where the split was, the other
    // side goes. Rows are numbered again from 1, and a sentence is ticked only where it is
    // still decomposed.
    void Prune() {
        std::vector<char> alive(tree_.nodes.size(), 1);
        std::vector<char> marked(tree_.marks.size(), 1);
        std::vector<char> pending(splits_.size(), 1);
        auto starts = [](const std::string& path, const std::string& prefix) { return path.compare(0, prefix.size(), prefix) == 0; };
        // The live node at a row on a branch's way down from the trunk, found among that row's.
        std::unordered_map<std::size_t, std::vector<std::size_t>> by_row;
        for (std::size_t n = 0; n < tree_.nodes.size(); ++n) by_row[tree_.nodes[n].row].push_back(n);
        auto at_row = [&](std::size_t row, const std::string& path) -> std::optional<std::size_t> {
            auto found = by_row.find(row);
            if (found == by_row.end()) return std::nullopt;
            for (std::size_t n : found->second)
                if (alive[n] && starts(path, tree_.nodes[n].path)) return n;
            return std::nullopt;
        };
        // What a split's outputs below `prefix` and the nodes made from them are.
        auto made_from = [&](const std::string& prefix, const std::vector<std::size_t>& outputs) {
            std::unordered_set<std::size_t> made(outputs.begin(), outputs.end());
            // What is made from them was written after them.
            const std::size_t first = outputs.empty() ? tree_.nodes.size() : *std::min_element(outputs.begin(), outputs.end());
            for (std::size_t n = first; n < tree_.nodes.size(); ++n) {
                if (!alive[n] || made.contains(n) || tree_.nodes[n].root || !starts(tree_.nodes[n].path, prefix)) continue;
                if (auto from = at_row(tree_.nodes[n].cited, tree_.nodes[n].path); from && made.contains(*from)) made.insert(n);
            }
            return made;
        };
        // Whether a branch below `prefix` closes through them.
        auto through = [&](const std::string& prefix, const std::unordered_set<std::size_t>& made) {
            for (std::size_t m = 0; m < tree_.marks.size(); ++m) {
                if (!marked[m] || !starts(tree_.marks[m].path, prefix)) continue;
                for (std::size_t row : tree_.marks[m].rows)
                    if (auto node = at_row(row, tree_.marks[m].path); node && made.contains(*node)) return true;
            }
            return false;
        };
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t e = 0; e < splits_.size() && !changed; ++e) {
                if (!pending[e]) continue;
                const Split split = splits_[e];
                for (int side = 0; side < 2 && !changed; ++side) {
                    const std::string kept = split.leaf + (side == 0 ? "L" : "R"), gone = split.leaf + (side == 0 ? "R" : "L");
                    const std::unordered_set<std::size_t> made = made_from(kept, side == 0 ? split.left : split.right);
                    if (through(kept, made)) continue;
                    pending[e] = 0;
                    for (std::size_t n : made) alive[n] = 0;
                    auto rename = [&](std::string& path) { path = split.leaf + path.substr(kept.size()); };
                    for (std::size_t n = 0; n < tree_.nodes.size(); ++n) {
                        if (!alive[n]) continue;
                        if (starts(tree_.nodes[n].path, gone)) alive[n] = 0;
                        else if (starts(tree_.nodes[n].path, kept)) rename(tree_.nodes[n].path);
                    }
                    for (std::size_t m = 0; m < tree_.marks.size(); ++m) {
                        if (!marked[m]) continue;
                        if (starts(tree_.marks[m].path, gone)) marked[m] = 0;
                        else if (starts(tree_.marks[m].path, kept)) rename(tree_.marks[m].path);
                    }
                    for (std::size_t other = 0; other < splits_.size(); ++other) {
                        if (!pending[other]) continue;
                        if (starts(splits_[other].leaf, gone)) pending[other] = 0;
                        else if (starts(splits_[other].leaf, kept)) rename(splits_[other].leaf);
                    }
                    changed = true;
                }
            }
        }
        std::vector<TreeNode> nodes;
        for (std::size_t n = 0; n < tree_.nodes.size(); ++n)
            if (alive[n]) nodes.push_back(std::move(tree_.nodes[n]));
        std::vector<TreeMark> marks;
        for (std::size_t m = 0; m < tree_.marks.size(); ++m)
            if (marked[m]) marks.push_back(std::move(tree_.marks[m]));
        std::vector<std::size_t> rows;
        for (const TreeNode& node : nodes) rows.push_back(node.row);
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        auto renumbered = [&](std::size_t row) { return std::size_t(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin()) + 1; };
        for (TreeNode& node : nodes) {
            node.row = renumbered(node.row);
            if (!node.root) node.cited = renumbered(node.cited);
            node.resolved = false;
        }
        for (TreeMark& mark : marks)
            for (std::size_t& row : mark.rows) row = renumbered(row);
        for (const TreeNode& made : nodes)
            if (!made.root)
                for (TreeNode& node : nodes)
                    if (node.row == made.cited && made.path.compare(0, node.path.size(), node.path) == 0) node.resolved = true;
        tree_.nodes = std::move(nodes);
        tree_.marks = std::move(marks);
    }

    void CloseWith(const std::string& leaf, const std::vector<std::size_t>& rows) {
        tree_.marks.push_back({0, leaf, true, rows, ""});
        open_.erase(std::find(open_.begin(), open_.end(), leaf));
        on_leaf_.erase(leaf);
    }

    TreeText& tree_;
    const TreeRuleSet& rules_;
    std::size_t limit_;
    std::size_t next_row_ = 1;
    std::vector<std::string> open_;  // the open branches' ends, in the order they grew
    std::unordered_map<std::string, Rows> on_leaf_;  // each open branch's formulas
    std::vector<std::size_t> waiting_;              // the nodes a rule decomposes, not yet done
    std::vector<const TreeRule*> rule_of_;          // each node's rule, or none
    std::unordered_map<std::size_t, std::vector<std::string>> done_at_;  // each sentence's branches where it was decomposed
    std::unordered_map<std::size_t, Outputs> outputs_;  // a waiting split's, by node
    // Each split made: the branch it split and what it wrote on each side, by node.
    struct Split {
        std::string leaf;
        std::vector<std::size_t> left, right;
    };
    std::vector<Split> splits_;
};

}  // namespace

TreeText GrowTree(std::string_view question, const TreeRuleSet& rules, std::size_t limit) {
    TreeText tree;
    tree.rules = rules.name;
    tree.question_text = std::string(question);
    TreeProblem problem;
    tree.question = ReadQuestion(question, tree.pool, problem);
    if (!tree.question) {
        tree.problems.push_back(problem);
        return tree;
    }
    Grower(tree, rules, limit).Grow();
    // Lines in the order a reader meets them: by row, the left branch first.
    std::stable_sort(tree.nodes.begin(), tree.nodes.end(), [](const TreeNode& a, const TreeNode& b) { return a.row < b.row; });
    std::sort(tree.marks.begin(), tree.marks.end(), [](const TreeMark& a, const TreeMark& b) { return a.path < b.path; });
    return tree;
}

}  // namespace trees
