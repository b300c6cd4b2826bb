#include <cadical.hpp>

#include <optional>

#include "logic/clause_shape.h"
#include "logic/verdict.h"

namespace logic {

namespace {

// Stops the solver when asked to, from another thread.
class StopFlag : public CaDiCaL::Terminator {
public:
    explicit StopFlag(const std::atomic<bool>* stop) : stop_(stop) {}
    bool terminate() override { return stop_ && stop_->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* stop_;
};

enum Polarity : std::uint8_t { kTrue = 1, kFalse = 2 };

// What an assignment must do: give these nodes these values.
struct Goals {
    std::vector<std::pair<NodeId, bool>> values;

    bool MetBy(const std::vector<bool>& value) const {
        for (auto [id, v] : values)
            if (value[id] != v) return false;
        return true;
    }
};

// Which ways each node is needed when the goals are to hold: a node needed true needs only the
// clauses from its variable to its definition, one needed false only those back (Plaisted and
// Greenbaum's half of Tseitin's encoding), which halves the clauses of most formulas.
std::vector<std::uint8_t> Polarities(const Formula& formula, const Goals& goals) {
    std::vector<std::uint8_t> polarity(formula.nodes.size());
    for (auto [id, value] : goals.values) polarity[id] |= value ? kTrue : kFalse;
    auto flip = [](std::uint8_t p) { return static_cast<std::uint8_t>(((p & kTrue) ? kFalse : 0) | ((p & kFalse) ? kTrue : 0)); };
    for (NodeId id = static_cast<NodeId>(formula.nodes.size()); id-- > 0;) {
        const Node& node = formula.nodes[id];
        std::uint8_t p = polarity[id];
        switch (node.op) {
            case Op::Not: polarity[node.left] |= flip(p); break;
            case Op::And:
            case Op::Or: polarity[node.left] |= p, polarity[node.right] |= p; break;
            case Op::Imp: polarity[node.left] |= flip(p), polarity[node.right] |= p; break;
            case Op::Nand:
            case Op::Nor: polarity[node.left] |= flip(p), polarity[node.right] |= flip(p); break;
            case Op::Eqv:
            case Op::Xor: if (p) polarity[node.left] = polarity[node.right] = kTrue | kFalse; break;
            default: break;
        }
    }
    return polarity;
}

// Asks the solver for an assignment under which every goal node has its value.
class Search {
public:
    Search(const Formula& formula, const Goals& goals)
        : formula_(formula), literal_(formula.nodes.size()), variable_literal_(formula.variables.size()) {
        solver_.set("quiet", 1);  // it would report to standard output what it finds while clauses come in
        // Goals that are already clauses over the letters go in as they are, the letters numbered
        // in their order: no variable for each clause, and the solver sees what it would in a CNF file.
        if (auto clauses = ClausesOf(formula, goals.values)) {
            solver_.reserve(static_cast<int>(formula.variables.size()));
            for (std::size_t i = 0; i < formula.variables.size(); ++i) variable_literal_[i] = static_cast<int>(i) + 1;
            for (int l : *clauses) solver_.add(l);
            return;
        }
        std::vector<std::uint8_t> polarity = Polarities(formula, goals);
        // Growing the solver one variable at a time reallocates its tables over and over.
        std::size_t negations = 0;
        for (const Node& node : formula.nodes) negations += node.op == Op::Not;
        solver_.reserve(static_cast<int>(formula.nodes.size() - negations));
        std::vector<bool> inlined = Inlined(formula, goals);
        int next = 0;
        for (NodeId id = 0; id < formula.nodes.size(); ++id) {
            const Node& node = formula.nodes[id];
            if (node.op == Op::Not) {
                literal_[id] = -literal_[node.left];
                continue;
            }
            if (inlined[id]) continue;
            int x = literal_[id] = ++next;
            bool t = polarity[id] & kTrue, f = polarity[id] & kFalse;
            if ((node.op == Op::And || node.op == Op::Or) && (inlined[node.left] || inlined[node.right])) {
                WideClauses(id, x, t, f, inlined);
                continue;
            }
            int a = node.op >= Op::And ? literal_[node.left] : 0, b = node.op >= Op::And ? literal_[node.right] : 0;
            switch (node.op) {
                case Op::Var: variable_literal_[node.left] = x; break;
                case Op::True: Clause({x}); break;
                case Op::False: Clause({-x}); break;
                case Op::And:
                    if (t) Clause({-x, a}), Clause({-x, b});
                    if (f) Clause({x, -a, -b});
                    break;
                case Op::Or:
                    if (t) Clause({-x, a, b});
                    if (f) Clause({x, -a}), Clause({x, -b});
                    break;
                case Op::Imp:
                    if (t) Clause({-x, -a, b});
                    if (f) Clause({x, a}), Clause({x, -b});
                    break;
                case Op::Eqv:
                    if (t) Clause({-x, -a, b}), Clause({-x, a, -b});
                    if (f) Clause({x, a, b}), Clause({x, -a, -b});
                    break;
                case Op::Xor:
                    if (t) Clause({-x, a, b}), Clause({-x, -a, -b});
                    if (f) Clause({x, -a, b}), Clause({x, a, -b});
                    break;
                case Op::Nand:
                    if (t) Clause({-x, -a, -b});
                    if (f) Clause({x, a}), Clause({x, b});
                    break;
                case Op::Nor:
                    if (t) Clause({-x, -a}), Clause({-x, -b});
                    if (f) Clause({x, a, b});
                    break;
                case Op::Not: break;
            }
        }
        for (auto [id, value] : goals.values) Clause({value ? literal_[id] : -literal_[id]});
    }

    // A conjunction or disjunction that is the only use of a child of its kind takes that
    // child's operands as its own, so that a long chain becomes one clause: the solver then
    // refutes a disjunction of thousands of cases without walking the chain for each.
    static std::vector<bool> Inlined(const Formula& formula, const Goals& goals) {
        std::vector<std::uint32_t> uses(formula.nodes.size());
        for (const Node& node : formula.nodes) {
            if (node.op == Op::Not) ++uses[node.left];
            if (node.op >= Op::And) ++uses[node.left], ++uses[node.right];
        }
        for (auto [id, value] : goals.values) uses[id] += 2;
        std::vector<bool> inlined(formula.nodes.size());
        for (const Node& node : formula.nodes) {
            if (node.op != Op::And && node.op != Op::Or) continue;
            for (NodeId child : {node.left, node.right})
                if (formula.nodes[child].op == node.op && uses[child] == 1) inlined[child] = true;
        }
        return inlined;
    }

    // x <-> l1 & ... & ln, or x <-> l1 V ... V ln, over the operands of the inlined children.
    void WideClauses(NodeId id, int x, bool t, bool f, const std::vector<bool>& inlined) {
        Op op = formula_.nodes[id].op;
        std::vector<int> leaves;
        std::vector<NodeId> pending{formula_.nodes[id].right, formula_.nodes[id].left};
        while (!pending.empty()) {
            NodeId n = pending.back();
            pending.pop_back();
            if (inlined[n]) {
                pending.push_back(formula_.nodes[n].right);
                pending.push_back(formula_.nodes[n].left);
            } else {
                leaves.push_back(literal_[n]);
            }
        }
        // For "and": each leaf when x holds, and x back from all of them; "or" the other way.
        int sign = op == Op::And ? 1 : -1;
        if (op == Op::And ? t : f)
            for (int l : leaves) WideClause({-sign * x, sign * l});
        if (op == Op::And ? f : t) {
            std::vector<int> clause{sign * x};
            for (int l : leaves) clause.push_back(-sign * l);
            WideClause(clause);
        }
    }

    void WideClause(const std::vector<int>& literals) {
        for (int l : literals) solver_.add(l);
        solver_.add(0);
    }

    // The assignment found; none when there is none, or when `stop` was set first.
    enum class Result { Found, None, Stopped };
    Result Run(const std::atomic<bool>* stop) {
        StopFlag flag(stop);
        solver_.connect_terminator(&flag);
        int result = solver_.solve();
        solver_.disconnect_terminator();
        return result == 10 ? Result::Found : result == 20 ? Result::None : Result::Stopped;
    }

    Assignment Model() {
        Assignment assignment(formula_.variables.size());
        for (std::size_t i = 0; i < assignment.size(); ++i) assignment[i] = solver_.val(variable_literal_[i]) > 0;
        return assignment;
    }

private:
    void Clause(std::initializer_list<int> literals) {
        for (int l : literals) solver_.add(l);
        solver_.add(0);
    }

    const Formula& formula_;
    std::vector<int> literal_;
    std::vector<int> variable_literal_;
    CaDiCaL::Solver solver_;
};

}  // namespace

std::optional<Verdict> DecideBySolver(const Formula& formula, const std::atomic<bool>* stop) {
    // An assignment that meets the goals; none when there is none; nothing when stopped.
    auto find = [&](const Goals& goals) -> std::optional<std::optional<Assignment>> {
        // All false and all true settle many formulas before the solver is needed.
        for (bool guess : {false, true}) {
            Assignment assignment(formula.variables.size(), guess);
            if (goals.MetBy(ValuesAt(formula, assignment))) return std::optional(assignment);
        }
        Search search(formula, goals);
        switch (search.Run(stop)) {
            case Search::Result::Found: return std::optional(search.Model());
            case Search::Result::None: return std::optional<Assignment>();
            case Search::Result::Stopped: return std::nullopt;
        }
        return std::nullopt;
    };
    Goals all_true;
    for (NodeId p : formula.premises) all_true.values.push_back({p, true});
    Verdict verdict;
    std::optional<std::optional<Assignment>> no, yes{std::optional<Assignment>()};
    switch (formula.question) {
        case Question::Formula:
            no = find({{{formula.conclusion, false}}});
            if (no) yes = find({{{formula.conclusion, true}}});
            break;
        case Question::Argument:
            all_true.values.push_back({formula.conclusion, false});
            no = find(all_true);
            break;
        case Question::Equivalence: {
            // One side true and the other false, each way in turn: two searches that need one
            // polarity each solve far faster than one that needs both.
            NodeId first = formula.premises.front(), second = formula.conclusion;
            no = find({{{first, true}, {second, false}}});
            if (no && !*no) no = find({{{first, false}, {second, true}}});
            break;
        }
        case Question::Consistency:
            all_true.values.push_back({formula.conclusion, true});
            no = std::optional<Assignment>();
            yes = find(all_true);
            break;
    }
    if (!no || !yes) return std::nullopt;  // stopped
    verdict.falsifying = *no;
    verdict.satisfying = *yes;
    verdict.kind = KindOf(formula.question, verdict.falsifying.has_value(), verdict.satisfying.has_value());
    return verdict;
}

}  // namespace logic
