/*
 * Turns a report on a typed tree into one sentence saying what to do next. TreeHint tries its
 * answers in order and returns the first that fits: a missing question or root, a faulty line, a
 * step on an unfinished branch, a missing tick. For a faulty line, FirstFault picks the line and
 * Remedy works out what to write there; when Remedy comes back empty, the finding's own message is
 * used. The later steps read the tree as sound, so they depend on the fault checks before them.
 */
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

std::string Rows(const std::vector<std::size_t>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) text += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + std::to_string(rows[i]);
    return text;
}

// The earlier readable nodes on the branch a node stands on.
std::vector<const TreeNode*> Above(const TreeText& tree, std::size_t k) {
    // Only nodes written before `k` count, even when a later one is on the same branch. The
    // formula check lets callers dereference `formula` freely.
    std::vector<const TreeNode*> above;
    for (std::size_t j = 0; j < k; ++j)
        if (tree.nodes[j].formula && tree.nodes[j].row > 0 && Below(tree.nodes[k].path, tree.nodes[j].path)) above.push_back(&tree.nodes[j]);
    return above;
}

// What the rule gives from `sentence` where `node` stands: "→ writes ¬P and Q …" in words.
std::string Gives(TreeText& tree, const TreeRuleSet& rules, const TreeRule& rule, const TreeNode& sentence, const TreeNode& node) {
    std::optional<Outputs> outputs = rules.Apply(rule, tree.pool, *sentence.formula);
    if (!outputs || outputs->empty()) return {};
    const std::string& name = rule.names.front();
    if (rule.Splits() && outputs->size() == 2) {
        // A node deeper than the sentence already stands on one side of the split, so its last
        // letter is dropped: for a sentence on L and a node on LR, `base` is L and the outputs go
        // on LL and LR. A node on the sentence's own branch has yet to open the split, so its path
        // is kept whole.
        std::string base = node.path.size() > sentence.path.size() ? node.path.substr(0, node.path.size() - 1) : node.path;
        return name + " splits " + BranchName(base) + ": write " + Listed(tree.pool, (*outputs)[0]) + " on " + BranchName(base + "L") + " and " +
               Listed(tree.pool, (*outputs)[1]) + " on " + BranchName(base + "R") + ", each :" + name + " " + std::to_string(sentence.row);
    }
    return name + " writes " + Listed(tree.pool, (*outputs)[0]) + " on this branch: write " + ((*outputs)[0].size() == 1 ? "it" : "each") +
           " with :" + name + " " + std::to_string(sentence.row);
}

// For a wrong node, what to write in its place: more than its finding, which says only what is
// wrong. Empty where that cannot be told.
std::string Remedy(TreeText& tree, const TreeRuleSet& rules, const TreeReport& report, std::size_t line) {
    // Findings are matched to nodes by index, so report.nodes must follow the order of tree.nodes.
    // The checks run from the basic to the particular, as the later ones need the row, rule and
    // cited sentence that the earlier ones settle.
    for (std::size_t k = 0; k < report.nodes.size() && k < tree.nodes.size(); ++k) {
        const NodeFinding& finding = report.nodes[k];
        if (finding.line != line || finding.status == NodeStatus::Ok) continue;
        const TreeNode& node = tree.nodes[k];
        if (!node.fault.empty())
            return finding.message + "; a node is written ROW BRANCH FORMULA :RULE ROW, as \"4 L ~P :-> 1\" (F1 tells more)";
        const std::vector<const TreeNode*> above = Above(tree, k);
        std::size_t last = 0;
        for (const TreeNode* earlier : above) last = std::max(last, earlier->row);
        // With rows 1, 2 and 4 above it, a node numbered 4 or less is told to become 5.
        if (node.row <= last) return "number it " + std::to_string(last + 1) + ": rows increase down a branch, and row " + std::to_string(last) + " is above it";
        if (node.root) {
            if (!tree.question || !node.formula) return {};
            return finding.message + "; write a root sentence here, or the rule and row this formula comes from in place of :SM";
        }
        const TreeRule* rule = rules.Named(node.rule);
        if (!rule) {
            std::vector<std::string> names;
            for (const TreeRule& each : rules.rules)
                if (std::find(names.begin(), names.end(), each.names.front()) == names.end()) names.push_back(each.names.front());
            std::string list;
            for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : ", ") + names[i];
            return finding.message + "; the rules are " + list + " (a rule's ASCII name, as ->, works too)";
        }
        const TreeNode* sentence = nullptr;
        for (const TreeNode* earlier : above)
            if (earlier->row == node.cited) sentence = earlier;
        // No readable node above has the cited row, so the rows offered instead are those whose
        // formula some rule decomposes.
        if (!sentence) {
            std::vector<std::size_t> rows;
            for (const TreeNode* earlier : above)
                if (rules.For(tree.pool, *earlier->formula)) rows.push_back(earlier->row);
            if (rows.empty()) return {};
            return "cite the row it comes from: above it, " + Rows(rows) + (rows.size() == 1 ? " is" : " are") + " what a rule decomposes";
        }
        if (!rules.Apply(*rule, tree.pool, *sentence->formula)) {
            // The cited sentence exists but the named rule does not apply to it, so the rule that
            // does is looked up and its outputs are spelled out.
            const TreeRule* fits = rules.For(tree.pool, *sentence->formula);
            return fits ? finding.message + ": " + Gives(tree, rules, *fits, *sentence, node) : std::string{};
        }
        if (rule->Splits() && node.path.empty()) return Gives(tree, rules, *rule, *sentence, node);
        if (finding.status == NodeStatus::NotTheOutput) {
            std::optional<Outputs> outputs = rules.Apply(*rule, tree.pool, *sentence->formula);
            // The last letter of the path picks the output list: a split's node on LR is held to
            // list 1, one on L to list 0. A stacking rule reads list 0 whatever the branch.
            std::size_t side = rule->Splits() && !node.path.empty() && node.path.back() == 'R' ? 1 : 0;
            if (!outputs || outputs->size() <= side || (*outputs)[side].empty()) return {};
            return "on this branch " + rule->names.front() + " writes " + Listed(tree.pool, (*outputs)[side]) + " from row " +
                   std::to_string(node.cited) + ": write " + ((*outputs)[side].size() == 1 ? "it" : "one of them") + " here in place of " +
                   tree.pool.Quote(*node.formula);
        }
        return {};
    }
    for (const TreeMark& mark : tree.marks) {
        // An open mark gets no remedy here, so its hint is the finding's message.
        if (mark.line != line || !mark.closed) continue;
        const Pool& pool = tree.pool;
        std::unordered_map<Term, std::size_t> rows;
        std::vector<const TreeNode*> branch;
        for (const TreeNode& node : tree.nodes)
            if (node.formula && node.row > 0 && node.line < line && Below(mark.path, node.path)) {
                // The rows are gathered in full before the search, so a negation finds its operand
                // whether that stands above or below it. A formula written twice keeps its first
                // row, since emplace does not overwrite.
                rows.emplace(*node.formula, node.row);
                branch.push_back(&node);
            }
        for (const TreeNode* node : branch) {
            Term term = *node->formula;
            auto at = pool[term].op == logic::Op::Not ? rows.find(pool[term].left) : rows.end();
            if (at == rows.end()) continue;
            // The smaller row goes first whichever of the two is the negation: ~P on row 2 and P
            // on row 5 of branch L give "write L x 2 5".
            std::size_t first = std::min(at->second, node->row), second = std::max(at->second, node->row);
            return "rows " + std::to_string(first) + " and " + std::to_string(second) + " contradict: write " + mark.path +
                   (mark.path.empty() ? "" : " ") + "x " + std::to_string(first) + " " + std::to_string(second);
        }
        return "no two rows on " + BranchName(mark.path) + " are a formula and its negation yet: decompose what is left on it, and mark it o if "
               "nothing is";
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
        std::string fix = Remedy(tree, rules, report, line);
        return "mend " + (by_place ? PlaceOf(tree, line) : "line " + std::to_string(line)) + " first: " + (fix.empty() ? message : fix);
    }
    bool only_unticked = std::all_of(report.marks.begin(), report.marks.end(),
                                     [](const MarkFinding& m) { return m.right || m.kind == MarkFinding::Kind::Unticked; });
    // A tree that is wrong only for missing ticks goes on to the steps below, which end with the
    // tick itself. Anything else still wrong at this point had no line to name, so the hint stays
    // general.
    if (!report.right && !(only_unticked && report.problems.empty())) return "mend what the findings name first";
    const Pool& pool = tree.pool;
    // Each path's nodes, and each row's decompositions: a tree of thousands of branches is
    // hinted in the time its text takes to read.
    std::unordered_map<std::string, std::vector<const TreeNode*>> on_path;
    // Keyed by row alone, though a row number can recur on separate branches; `decomposed`
    // therefore checks the paths as well.
    std::unordered_map<std::size_t, std::vector<const TreeNode*>> citing;
    for (const TreeNode& node : tree.nodes) {
        if (node.formula) on_path[node.path].push_back(&node);
        if (!node.root) citing[node.cited].push_back(&node);
    }
    // Walks the prefixes of the leaf's path from the trunk down: for LR it looks up the empty
    // path, L and LR. The searches below thus meet the upper branches' nodes first.
    auto on = [&](const std::string& leaf) {
        std::vector<const TreeNode*> nodes;
        for (std::size_t length = 0; length <= leaf.size(); ++length)
            if (auto at = on_path.find(leaf.substr(0, length)); at != on_path.end()) nodes.insert(nodes.end(), at->second.begin(), at->second.end());
        return nodes;
    };
    // Answers for one leaf at a time: a citing node must lie between the sentence and that leaf.
    // For a trunk sentence with leaves L and R, outputs written on L alone leave it still to do on
    // R.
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
            // A negation is looked up both ways, since ~P contradicts an earlier P and also an
            // earlier ~~P. With ~P on row 2 and P on row 5, `negated` maps P to row 2, so row 5
            // finds its partner here.
            if (auto at = negated.find(term); !partner && at != negated.end()) partner = at->second;
            if (partner)
                return "close " + BranchName(leaf) + ": " + Row(partner->first) + " and " + Row(node->row) + " are " + pool.Quote(partner->second) +
                       " and " + pool.Quote(term) + " (write " + leaf + (leaf.empty() ? "" : " ") + "x " + std::to_string(partner->first) + " " +
                       std::to_string(node->row) + ")";
            rows.emplace(term, node->row);
            if (negation) negated.emplace(pool[term].left, std::pair{node->row, term});
        }
    }
    // Two passes over the unfinished branches, so a split is suggested only when none of them has
    // a stacking step left. Contradictions were looked for first, which spares work on a branch
    // that can already be closed.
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
    // Reached once no branch is unfinished. The formula is dereferenced unchecked, which relies on
    // unreadable nodes having been reported as faults above.
    for (const TreeNode& node : tree.nodes)
        if (!node.resolved && rules.For(pool, *node.formula) &&
            std::any_of(tree.nodes.begin(), tree.nodes.end(), [&](const TreeNode& n) { return !n.root && n.cited == node.row; }))
            return "mark " + Row(node.row) + " resolved with ✓ (or *): it is decomposed";
    return "";
}

}  // namespace trees
