#include "trees/tree_hint.h"

#include <algorithm>
#include <optional>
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
    // A forgotten ✓ is the last thing to mend: the hint names it when nothing else is wrong.
    for (const MarkFinding& mark : report.marks)
        if (!mark.right && mark.kind != MarkFinding::Kind::Unticked) keep(mark.line, mark.message);
    if (first.first == 0)  // a node's own fault before what concerns the whole
        for (const TreeProblem& problem : report.problems) keep(problem.line, problem.message);
    return first;
}

// For a node that is not its rule's output, what to write in its place: more than its finding,
// which says only what is wrong. Empty where that cannot be told.
std::string WhatToWrite(TreeText& tree, const TreeRuleSet& rules, const TreeReport& report, std::size_t line) {
    for (std::size_t k = 0; k < report.nodes.size() && k < tree.nodes.size(); ++k) {
        if (report.nodes[k].line != line || report.nodes[k].status != NodeStatus::NotTheOutput) continue;
        const TreeNode& node = tree.nodes[k];
        const TreeRule* rule = rules.Named(node.rule);
        if (!rule) return {};
        for (std::size_t j = 0; j < k; ++j) {
            const TreeNode& sentence = tree.nodes[j];
            if (sentence.row != node.cited || !sentence.formula || !Below(node.path, sentence.path)) continue;
            std::optional<Outputs> outputs = rules.Apply(*rule, tree.pool, *sentence.formula);
            std::size_t side = rule->Splits() && !node.path.empty() && node.path.back() == 'R' ? 1 : 0;
            if (!outputs || outputs->size() <= side || (*outputs)[side].empty()) return {};
            std::string wanted;
            for (std::size_t i = 0; i < (*outputs)[side].size(); ++i)
                wanted += (i == 0 ? "" : i + 1 == (*outputs)[side].size() ? " and " : ", ") + tree.pool.Quote((*outputs)[side][i]);
            return "on this branch " + rule->names.front() + " writes " + wanted + " from row " + std::to_string(node.cited) + ": write " +
                   ((*outputs)[side].size() == 1 ? "it" : "one of them") + " here in place of " + tree.pool.Quote(*node.formula);
        }
    }
    return {};
}

}  // namespace

std::string PlaceOf(const TreeText& tree, std::size_t line) {
    for (const TreeNode& node : tree.nodes)
        if (node.line == line && node.row > 0) return Row(node.row) + (node.path.empty() ? "" : " on branch " + node.path);
    for (const TreeMark& mark : tree.marks)
        if (mark.line == line) return mark.path.empty() ? "the trunk's end" : "the end of branch " + mark.path;
    if (tree.question_line > 0 && tree.question_line == line) return "the question";
    return "line " + std::to_string(line);
}

std::string TreeHint(TreeText& tree, const TreeRuleSet& rules, const TreeReport& report, bool by_place) {
    if (!tree.question) return "write the question first: tree: P -> Q, Q |= P";
    if (tree.nodes.empty()) return "start with the root sentences, each on the trunk with :SM";
    if (auto [line, message] = FirstFault(report); line > 0) {
        std::string fix = WhatToWrite(tree, rules, report, line);
        return "mend " + (by_place ? PlaceOf(tree, line) : "line " + std::to_string(line)) + " first: " + (fix.empty() ? message : fix);
    }
    bool only_unticked = std::all_of(report.marks.begin(), report.marks.end(),
                                     [](const MarkFinding& m) { return m.right || m.kind == MarkFinding::Kind::Unticked; });
    if (!report.right && !(only_unticked && report.problems.empty())) return "mend what the findings name first";
    const Pool& pool = tree.pool;
    // Each path's nodes, and each row's decompositions: a tree of thousands of branches is
    // hinted in the time its text takes to read.
    std::unordered_map<std::string, std::vector<const TreeNode*>> on_path;
    std::unordered_map<std::size_t, std::vector<const TreeNode*>> citing;
    for (const TreeNode& node : tree.nodes) {
        if (node.formula) on_path[node.path].push_back(&node);
        if (!node.root) citing[node.cited].push_back(&node);
    }
    auto on = [&](const std::string& leaf) {
        std::vector<const TreeNode*> nodes;
        for (std::size_t length = 0; length <= leaf.size(); ++length)
            if (auto at = on_path.find(leaf.substr(0, length)); at != on_path.end()) nodes.insert(nodes.end(), at->second.begin(), at->second.end());
        return nodes;
    };
    auto decomposed = [&](const TreeNode& sentence, const std::string& leaf) {
        auto at = citing.find(sentence.row);
        return at != citing.end() && std::any_of(at->second.begin(), at->second.end(), [&](const TreeNode* node) {
                   return Below(leaf, node->path) && Below(node->path, sentence.path);
               });
    };
    for (const std::string& leaf : report.unfinished) {
        // A formula's row, and for a negation's operand the row and term of the negation.
        std::unordered_map<Term, std::size_t> rows;
        std::unordered_map<Term, std::pair<std::size_t, Term>> negated;
        for (const TreeNode* node : on(leaf)) {
            Term term = *node->formula;
            bool negation = pool[term].op == logic::Op::Not;
            std::optional<std::pair<std::size_t, Term>> partner;  // an earlier row that contradicts this one
            if (auto at = negation ? rows.find(pool[term].left) : rows.end(); at != rows.end()) partner = {{at->second, at->first}};
            if (auto at = negated.find(term); !partner && at != negated.end()) partner = at->second;
            if (partner)
                return "close " + BranchName(leaf) + ": " + Row(partner->first) + " and " + Row(node->row) + " are " + pool.Quote(partner->second) +
                       " and " + pool.Quote(term) + " (write " + leaf + (leaf.empty() ? "" : " ") + "x " + std::to_string(partner->first) + " " +
                       std::to_string(node->row) + ")";
            rows.emplace(term, node->row);
            if (negation) negated.emplace(pool[term].left, std::pair{node->row, term});
        }
    }
    for (bool splitting : {false, true}) {
        for (const std::string& leaf : report.unfinished) {
            for (const TreeNode* node : on(leaf)) {
                const TreeRule* rule = rules.For(pool, *node->formula);
                if (rule && rule->Splits() == splitting && !decomposed(*node, leaf))
                    return "decompose " + Row(node->row) + " (" + pool.Quote(*node->formula) + ") with " + rule->names.front() + " on " +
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
