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
        for (Term root : tree_.question->roots) {
            if (std::any_of(tree_.nodes.begin(), tree_.nodes.end(), [&](const TreeNode& node) { return node.formula == root; })) continue;
            Add("", next_row_++, root, "", 0).root = true;
            on_leaf_[""].insert(root);
        }
        open_.push_back("");
        Close("");
        while (!open_.empty()) {
            std::optional<std::size_t> next = Next();
            if (!next) break;
            Decompose(*next);
        }
        for (const std::string& leaf : open_) tree_.marks.push_back({0, leaf, false, {}, ""});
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
        on_path_[path].push_back(tree_.nodes.size() - 1);
        return tree_.nodes.back();
    }

    std::vector<std::size_t> OnBranch(std::string_view leaf) const {
        std::vector<std::size_t> nodes;
        for (std::size_t length = 0; length <= leaf.size(); ++length)
            if (auto at = on_path_.find(std::string(leaf.substr(0, length))); at != on_path_.end())
                nodes.insert(nodes.end(), at->second.begin(), at->second.end());
        return nodes;
    }

    std::vector<std::string> OpenBelow(std::string_view path) const {
        std::vector<std::string> leaves;
        for (const std::string& leaf : open_)
            if (Below(leaf, path)) leaves.push_back(leaf);
        return leaves;
    }

    // The first sentence left to decompose with a stacking rule; else the split that closes
    // the most new branches at once, the earliest of equals.
    std::optional<std::size_t> Next() {
        std::optional<std::size_t> best;
        int best_closes = -1;
        for (std::size_t i = 0; i < tree_.nodes.size(); ++i) {
            if (done_.contains(i)) continue;
            const TreeRule* rule = rules_.For(tree_.pool, *tree_.nodes[i].formula);
            std::vector<std::string> leaves = OpenBelow(tree_.nodes[i].path);
            if (!rule || leaves.empty()) continue;
            if (!rule->Splits()) return i;
            // A split's outputs are worked out once: Next asks of every waiting split at each step.
            auto [kept, fresh] = outputs_.try_emplace(i);
            if (fresh) kept->second = *rules_.Apply(*rule, tree_.pool, *tree_.nodes[i].formula);
            const Outputs& outputs = kept->second;
            int closes = 0;
            for (const std::string& leaf : leaves)
                for (const std::vector<Term>& side : outputs) closes += Closes(leaf, side);
            if (closes > best_closes) best = i, best_closes = closes;
        }
        return best;
    }

    // Two rows of a branch (with `more` formulas added below it) that contradict each other;
    // one row when it is ⊥. Rows past the branch's end are the added formulas, in order.
    std::optional<std::vector<std::size_t>> Contradiction(const std::string& leaf, const std::vector<Term>& more) const {
        std::unordered_map<Term, std::size_t> rows;
        std::vector<std::pair<Term, std::size_t>> all;
        for (std::size_t i : OnBranch(leaf)) all.emplace_back(*tree_.nodes[i].formula, tree_.nodes[i].row);
        for (std::size_t k = 0; k < more.size(); ++k) all.emplace_back(more[k], next_row_ + k);
        for (const auto& [term, row] : all) {
            const logic::Node node = tree_.pool[term];  // a copy: Make below may move the pool
            if (node.op == logic::Op::False || (node.op == logic::Op::Not && tree_.pool[node.left].op == logic::Op::True))
                return std::vector<std::size_t>{row};
            if (auto at = rows.find(tree_.pool.Make(logic::Op::Not, term)); at != rows.end()) return std::vector<std::size_t>{at->second, row};
            if (node.op == logic::Op::Not)
                if (auto at = rows.find(node.left); at != rows.end()) return std::vector<std::size_t>{at->second, row};
            rows.emplace(term, row);
        }
        return std::nullopt;
    }

    // Whether writing `side` below an open branch closes it: an output that is ⊥, or that
    // contradicts a formula on the branch or an output before it. An open branch holds no
    // contradiction of its own, so only the outputs need looking at, each in its branch's set.
    bool Closes(const std::string& leaf, const std::vector<Term>& side) const {
        const std::unordered_set<Term>& on = on_leaf_.at(leaf);
        std::unordered_set<Term> added;
        auto holds = [&](Term t) { return on.contains(t) || added.contains(t); };
        for (Term term : side) {
            const logic::Node node = tree_.pool[term];  // a copy: Make below may move the pool
            if (node.op == logic::Op::False || (node.op == logic::Op::Not && tree_.pool[node.left].op == logic::Op::True)) return true;
            if (holds(tree_.pool.Make(logic::Op::Not, term))) return true;
            if (node.op == logic::Op::Not && holds(node.left)) return true;
            added.insert(term);
        }
        return false;
    }

    void Decompose(std::size_t i) {
        done_.insert(i);
        Term formula = *tree_.nodes[i].formula;
        std::size_t cited = tree_.nodes[i].row;
        std::string path = tree_.nodes[i].path;
        const TreeRule* rule = rules_.For(tree_.pool, formula);
        Outputs outputs = *rules_.Apply(*rule, tree_.pool, formula);
        for (std::vector<Term>& side : outputs) {  // φ ∧ φ writes φ once
            std::vector<Term> once;
            for (Term term : side)
                if (std::find(once.begin(), once.end(), term) == once.end()) once.push_back(term);
            side = std::move(once);
        }
        tree_.nodes[i].resolved = true;
        std::size_t first = next_row_, longest = 0;
        std::vector<std::string> grown;
        for (const std::string& leaf : OpenBelow(path)) {
            open_.erase(std::find(open_.begin(), open_.end(), leaf));
            std::unordered_set<Term> on = std::move(on_leaf_[leaf]);
            on_leaf_.erase(leaf);
            for (std::size_t side = 0; side < outputs.size(); ++side) {
                std::string branch = outputs.size() == 1 ? leaf : leaf + (side == 0 ? "L" : "R");
                std::unordered_set<Term>& below = on_leaf_[branch];
                below = side + 1 == outputs.size() ? std::move(on) : on;
                below.insert(outputs[side].begin(), outputs[side].end());
                for (std::size_t k = 0; k < outputs[side].size(); ++k) Add(branch, first + k, outputs[side][k], rule->names.front(), cited);
                longest = std::max(longest, outputs[side].size());
                grown.push_back(branch);
            }
        }
        next_row_ = first + longest;
        for (const std::string& branch : grown) {
            open_.push_back(branch);
            Close(branch);
        }
    }

    void Close(const std::string& leaf) {
        std::optional<std::vector<std::size_t>> rows = Contradiction(leaf, {});
        if (!rows) return;
        tree_.marks.push_back({0, leaf, true, *rows, ""});
        open_.erase(std::find(open_.begin(), open_.end(), leaf));
    }

    TreeText& tree_;
    const TreeRuleSet& rules_;
    std::size_t limit_;
    std::size_t next_row_ = 1;
    std::vector<std::string> open_;  // the open branches' ends, in the order they grew
    std::unordered_map<std::string, std::vector<std::size_t>> on_path_;
    std::unordered_map<std::string, std::unordered_set<Term>> on_leaf_;  // each open branch's formulas
    std::unordered_set<std::size_t> done_;
    std::unordered_map<std::size_t, Outputs> outputs_;  // a waiting split's, by node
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
