#include "logic/entailment.h"

#include <algorithm>
#include <unordered_map>

#include <cadical.hpp>

namespace logic {

namespace {
constexpr std::size_t kMostNodesToGuess = 20000;
}  // namespace

Entailment::Entailment(const Formula& formula) : formula_(formula), solver_(std::make_unique<CaDiCaL::Solver>()) {
    solver_->set("quiet", 1);
}

Entailment::~Entailment() = default;

int Entailment::Literal(NodeId node) {
    // The size test comes first because the formula may have gained nodes since the last Encode,
    // which is what extends the table.
    if (node >= literal_.size() || literal_[node] == 0) Encode(node);
    return literal_[node];
}

// Operands stand before what uses them, so the nodes still to encode are encoded in order of id.
// Each gets a full definition (both directions): a later question may need either polarity.
void Entailment::Encode(NodeId root) {
    // Growing keeps the literals already given out; only the new entries start at 0, meaning not
    // encoded.
    literal_.resize(formula_.nodes.size(), 0);
    variable_literal_.resize(formula_.variables.size(), 0);
    std::vector<NodeId> pending{root}, order;
    while (!pending.empty()) {
        NodeId id = pending.back();
        pending.pop_back();
        if (literal_[id] != 0) continue;
        // Any nonzero value stops a shared operand from being queued twice.
        literal_[id] = -1;  // seen; its literal comes below
        order.push_back(id);
        const Node& node = formula_.nodes[id];
        if (node.op == Op::Not) pending.push_back(node.left);
        else if (node.op >= Op::And) pending.insert(pending.end(), {node.left, node.right});
    }
    // Ascending id puts operands first, so the placeholder -1 of an operand is replaced before a
    // parent reads it.
    std::sort(order.begin(), order.end());
    auto clause = [this](std::initializer_list<int> literals) {
        for (int l : literals) solver_->add(l);
        solver_->add(0);
    };
    for (NodeId id : order) {
        const Node& node = formula_.nodes[id];
        if (node.op == Op::Not) {
            // Negation needs neither a solver variable nor clauses: if the operand is 5, this node
            // is -5.
            literal_[id] = -literal_[node.left];
            continue;
        }
        // A letter keeps one solver variable even if several nodes name it.
        if (node.op == Op::Var && variable_literal_[node.left] != 0) {
            literal_[id] = variable_literal_[node.left];
            continue;
        }
        int x = literal_[id] = ++next_;
        // Relies on the order of Op: everything from And onward is binary. For x = 3, a = 1, b =
        // 2, the And case adds (-3 1), (-3 2) and (3 -1 -2), so 3 is true exactly when both
        // operands are.
        int a = node.op >= Op::And ? literal_[node.left] : 0, b = node.op >= Op::And ? literal_[node.right] : 0;
        switch (node.op) {
            case Op::Var: variable_literal_[node.left] = x; break;
            case Op::True: clause({x}); break;
            case Op::False: clause({-x}); break;
            case Op::And: clause({-x, a}), clause({-x, b}), clause({x, -a, -b}); break;
            case Op::Or: clause({-x, a, b}), clause({x, -a}), clause({x, -b}); break;
            case Op::Imp: clause({-x, -a, b}), clause({x, a}), clause({x, -b}); break;
            case Op::Eqv: clause({-x, -a, b}), clause({-x, a, -b}), clause({x, a, b}), clause({x, -a, -b}); break;
            case Op::Xor: clause({-x, a, b}), clause({-x, -a, -b}), clause({x, -a, b}), clause({x, a, -b}); break;
            case Op::Nand: clause({-x, -a, -b}), clause({x, a}), clause({x, b}); break;
            case Op::Nor: clause({-x, -a}), clause({-x, -b}), clause({x, a, b}); break;
            case Op::Not: break;
        }
    }
}

std::optional<Assignment> Entailment::Countermodel(const std::vector<NodeId>& premises, NodeId conclusion) {
    // All false and all true settle most questions a proof asks before the solver is needed;
    // past a size, evaluating every node costs more than the solver's answer.
    for (bool guess : {false, true}) {
        if (formula_.nodes.size() > kMostNodesToGuess) break;
        Assignment assignment(formula_.variables.size(), guess);
        std::vector<bool> values = ValuesAt(formula_, assignment);
        bool fits = !values[conclusion];
        for (NodeId p : premises) fits = fits && values[p];
        if (fits) return assignment;
    }
    // The last model of the same premises is tried first: a long proof asks of one large ground
    // again and again, and where that model already makes the conclusion false, the solver,
    // which would walk the whole ground once more, is not needed.
    std::vector<NodeId> key = premises;
    std::sort(key.begin(), key.end());
    if (key == last_premises_ && !last_model_.empty()) {
        last_model_.resize(formula_.variables.size(), false);  // letters new since: false
        if (!ValueOf(conclusion, last_model_)) return last_model_;
    }
    std::vector<int> assumed;
    for (NodeId p : premises) assumed.push_back(Literal(p));
    assumed.push_back(-Literal(conclusion));
    for (int l : assumed) solver_->assume(l);
    if (solver_->solve() != 10) return std::nullopt;
    Assignment model(formula_.variables.size(), false);
    for (std::size_t v = 0; v < variable_literal_.size(); ++v)
        if (variable_literal_[v] != 0) model[v] = solver_->val(variable_literal_[v]) > 0;
    last_premises_ = std::move(key);
    last_model_ = model;
    return model;
}

bool Entailment::ValueOf(NodeId root, const Assignment& letters) const {
    std::unordered_map<NodeId, bool> value;
    std::vector<std::pair<NodeId, bool>> pending{{root, false}};
    while (!pending.empty()) {
        auto [id, ready] = pending.back();
        pending.pop_back();
        if (value.contains(id)) continue;
        const Node& node = formula_.nodes[id];
        bool binary = node.op >= Op::And;
        if (!ready && (node.op == Op::Not || binary)) {
            pending.push_back({id, true});
            pending.push_back({node.left, false});
            if (binary) pending.push_back({node.right, false});
            continue;
        }
        bool v = false;
        switch (node.op) {
            case Op::Var: v = letters[node.left]; break;
            case Op::True: v = true; break;
            case Op::False: v = false; break;
            case Op::Not: v = !value[node.left]; break;
            default: v = Apply(node.op, value[node.left], value[node.right]);
        }
        value[id] = v;
    }
    return value[root];
}

}  // namespace logic
