#include "logic/clause_shape.h"

namespace logic {

namespace {

// How a node with a value splits: into parts that must all hold (a conjunction), into parts one
// of which must hold (a disjunction), or not at all. The parts' nodes and values are pushed.
enum class Split { All, Any, Leaf, Other };

Split SplitOf(const Formula& formula, NodeId id, bool value, std::vector<std::pair<NodeId, bool>>& parts) {
    const Node& n = formula.nodes[id];
    auto both = [&](bool left, bool right) {
        parts.push_back({n.right, right});
        parts.push_back({n.left, left});
    };
    switch (n.op) {
        case Op::Not: parts.push_back({n.left, !value}); return Split::All;
        case Op::And: both(value, value); return value ? Split::All : Split::Any;
        case Op::Or: both(value, value); return value ? Split::Any : Split::All;
        case Op::Imp: both(!value, value); return value ? Split::Any : Split::All;
        case Op::Nand: both(!value, !value); return value ? Split::Any : Split::All;
        case Op::Nor: both(!value, !value); return value ? Split::All : Split::Any;
        case Op::Var:
        case Op::True:
        case Op::False: return Split::Leaf;
        default: return Split::Other;
    }
}

}  // namespace

std::optional<std::vector<int>> ClausesOf(const Formula& formula, const std::vector<std::pair<NodeId, bool>>& goals) {
    std::vector<int> clauses;
    std::vector<std::pair<NodeId, bool>> conjuncts(goals.rbegin(), goals.rend()), disjuncts, parts;
    while (!conjuncts.empty()) {
        auto [id, value] = conjuncts.back();
        conjuncts.pop_back();
        parts.clear();
        Split split = SplitOf(formula, id, value, parts);
        if (split == Split::Other) return std::nullopt;
        if (split == Split::All) {
            conjuncts.insert(conjuncts.end(), parts.begin(), parts.end());
            continue;
        }
        // One clause: its literals, or nothing when a constant makes it true.
        const std::size_t start = clauses.size();
        bool satisfied = false;
        disjuncts.assign(1, {id, value});
        while (!disjuncts.empty() && !satisfied) {
            auto [d, v] = disjuncts.back();
            disjuncts.pop_back();
            const Node& n = formula.nodes[d];
            if (n.op == Op::Var) {
                clauses.push_back(v ? static_cast<int>(n.left) + 1 : -static_cast<int>(n.left) - 1);
                continue;
            }
            if (n.op == Op::True || n.op == Op::False) {
                satisfied = (n.op == Op::True) == v;
                continue;
            }
            parts.clear();
            split = SplitOf(formula, d, v, parts);
            // A negation inside a clause is a literal's sign; anything else that must all hold is
            // not a clause.
            if (split == Split::Other || (split == Split::All && n.op != Op::Not)) return std::nullopt;
            disjuncts.insert(disjuncts.end(), parts.begin(), parts.end());
        }
        if (satisfied) clauses.resize(start);
        else clauses.push_back(0);
    }
    return clauses;
}

}  // namespace logic
