#include "trees/tree_hint.h"

#include <algorithm>
#include <unordered_map>

namespace trees {

namespace {

std::string Row(std::size_t row) { return "row " + std::to_string(row); }

// The line to mend first, the first wrong node, mark or problem, and what is wrong there.
std::pair<std::size_t, std::string> FirstFault(const TreeReport& report) {
    std::pair<std::size_t, std::string> first{0, ""};
    auto keep = [&](std::size_t line, const std::string& message) {
        if (line > 0 && (first.first == 0 || line < first.first)) first = {line, message};
    };
    for (const NodeFinding& node : report.nodes)
        if (node.status != NodeStatus::Ok) keep(node.line, node.message);
    for (const MarkFinding& mark : report.marks)
        if (!mark.right) keep(mark.line, mark.message);
    if (first.first == 0)  // a node's own fault before what concerns the whole
        for (const TreeProblem& problem : report.problems) keep(problem.line, problem.message);
    return first;
}

}  // namespace

std::string TreeHint(TreeText& tree, const TreeRuleSet& rules, const TreeReport& report) {
    if (!tree.question) return "write the question first: tree: P -> Q, Q |= P";
    if (tree.nodes.empty()) return "start with the root sentences, each on the trunk with :SM";
    if (auto [line, message] = FirstFault(report); line > 0) return "mend line " + std::to_string(line) + " first: " + message;
    if (!report.right) return "mend what the findings name first";
    const Pool& pool = tree.pool;
    auto on = [&](const std::string& leaf) {
        std::vector<const TreeNode*> nodes;
        for (const TreeNode& node : tree.nodes)
            if (node.formula && Below(leaf, node.path)) nodes.push_back(&node);
        return nodes;
    };
    auto decomposed = [&](const TreeNode& sentence, const std::string& leaf) {
        return std::any_of(tree.nodes.begin(), tree.nodes.end(), [&](const TreeNode& node) {
            return !node.root && node.cited == sentence.row && Below(leaf, node.path) && Below(node.path, sentence.path);
        });
    };
    for (const std::string& leaf : report.unfinished) {
        std::unordered_map<Term, std::size_t> rows;
        for (const TreeNode* node : on(leaf)) {
            Term term = *node->formula;
            for (const auto& [other, row] : rows)
                if (Contradict(pool, term, other))
                    return "close " + BranchName(leaf) + ": " + Row(row) + " and " + Row(node->row) + " are " + pool.Text(other) + " and " +
                           pool.Text(term) + " (write " + leaf + (leaf.empty() ? "" : " ") + "x " + std::to_string(row) + " " +
                           std::to_string(node->row) + ")";
            rows.emplace(term, node->row);
        }
    }
    for (bool splitting : {false, true}) {
        for (const std::string& leaf : report.unfinished) {
            for (const TreeNode* node : on(leaf)) {
                const TreeRule* rule = rules.For(pool, *node->formula);
                if (rule && rule->Splits() == splitting && !decomposed(*node, leaf))
                    return "decompose " + Row(node->row) + " (" + pool.Text(*node->formula) + ") with " + rule->names.front() + " on " +
                           BranchName(leaf) + (splitting ? ": it splits the branch in two" : ": its outputs stack on the branch");
            }
        }
    }
    if (!report.unfinished.empty()) return BranchName(report.unfinished.front()) + " is complete and open: mark it o";
    for (const TreeNode& node : tree.nodes)
        if (!node.resolved && rules.For(pool, *node.formula) &&
            std::any_of(tree.nodes.begin(), tree.nodes.end(), [&](const TreeNode& n) { return !n.root && n.cited == node.row; }))
            return "mark " + Row(node.row) + " resolved with ✓ (or *): it is decomposed";
    return "";
}

}  // namespace trees
