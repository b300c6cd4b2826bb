#include "forms/normal_forms.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "forms/form_error.h"
#include "forms/formula_builder.h"
#include "forms/term_writer.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"

namespace forms {

namespace {

using logic::NodeId;
using logic::Op;

// Conjunction and disjunction that fold constants and a repeated operand.
NodeId And(FormulaBuilder& b, NodeId x, NodeId y) {
    Op ox = b.node(x).op, oy = b.node(y).op;
    if (ox == Op::False || oy == Op::False) return b.Constant(false);
    if (ox == Op::True) return y;
    if (oy == Op::True || x == y) return x;
    return b.Binary(Op::And, x, y);
}

NodeId Or(FormulaBuilder& b, NodeId x, NodeId y) {
    Op ox = b.node(x).op, oy = b.node(y).op;
    if (ox == Op::True || oy == Op::True) return b.Constant(true);
    if (ox == Op::False) return y;
    if (oy == Op::False || x == y) return x;
    return b.Binary(Op::Or, x, y);
}

struct Polarities {
    NodeId positive, negative;
};

// Negation normal form of every node, both ways round, in one pass: linear in the formula.
std::vector<Polarities> NegationNormalForms(const logic::Formula& f, FormulaBuilder& b) {
    std::vector<Polarities> nnf(f.nodes.size());
    for (NodeId id = 0; id < f.nodes.size(); ++id) {
        const logic::Node& n = f.nodes[id];
        const Polarities a = n.op >= Op::Not ? nnf[n.left] : Polarities{}, c = n.op >= Op::And ? nnf[n.right] : Polarities{};
        auto& out = nnf[id];
        switch (n.op) {
            case Op::Var: out = {b.Var(n.left), b.Not(b.Var(n.left))}; break;
            case Op::True: out = {b.Constant(true), b.Constant(false)}; break;
            case Op::False: out = {b.Constant(false), b.Constant(true)}; break;
            case Op::Not: out = {a.negative, a.positive}; break;
            case Op::And: out = {And(b, a.positive, c.positive), Or(b, a.negative, c.negative)}; break;
            case Op::Or: out = {Or(b, a.positive, c.positive), And(b, a.negative, c.negative)}; break;
            case Op::Imp: out = {Or(b, a.negative, c.positive), And(b, a.positive, c.negative)}; break;
            case Op::Nand: out = {Or(b, a.negative, c.negative), And(b, a.positive, c.positive)}; break;
            case Op::Nor: out = {And(b, a.negative, c.negative), Or(b, a.positive, c.positive)}; break;
            case Op::Eqv:
            case Op::Xor: {
                NodeId same = Or(b, And(b, a.positive, c.positive), And(b, a.negative, c.negative));
                NodeId differ = Or(b, And(b, a.positive, c.negative), And(b, a.negative, c.positive));
                out = n.op == Op::Eqv ? Polarities{same, differ} : Polarities{differ, same};
                break;
            }
        }
    }
    return nnf;
}

// Connectives and literals of a formula written out, shared parts counted each time they are written.
std::pair<std::size_t, std::size_t> TreeCost(const logic::Formula& f) {
    constexpr std::size_t kCap = std::numeric_limits<std::size_t>::max() / 4;  // two of them still add up
    std::vector<std::pair<std::size_t, std::size_t>> cost(f.nodes.size());
    for (NodeId id = 0; id < f.nodes.size(); ++id) {
        const logic::Node& n = f.nodes[id];
        auto& c = cost[id];
        if (n.op == Op::Var) c = {0, 1};
        else if (n.op == Op::Not) c = f.nodes[n.left].op == Op::Var ? cost[n.left] : std::pair{cost[n.left].first + 1, cost[n.left].second};
        else if (n.op >= Op::And)
            c = {std::min(kCap, cost[n.left].first + cost[n.right].first + 1), std::min(kCap, cost[n.left].second + cost[n.right].second)};
    }
    return cost[f.conclusion];
}

Form WrittenTree(const logic::Formula& f, logic::Symbols symbols, const char* what) {
    auto refuse = [&](std::uint64_t length) {
        throw FormError(std::string("the ") + what + " would take " + std::to_string(length) + " characters, more than " +
                        std::to_string(kMaxFormCharacters));
    };
    // The lengths found in one pass may count a few blanks too many: far past the limit is
    // refused unwritten, near it the text itself is counted.
    std::uint64_t bound = logic::TextLengths(f, symbols)[f.conclusion];
    if (bound > 2 * kMaxFormCharacters) refuse(bound);
    Form form;
    form.text = logic::ToText(f, f.conclusion, symbols);
    if (std::size_t length = logic::CharacterCount(form.text); length > kMaxFormCharacters) refuse(length);
    std::tie(form.parts, form.literals) = TreeCost(f);
    return form;
}

// Terms of a DNF by distribution over a negation normal form, memoised on its shared nodes.
class Distribution {
public:
    explicit Distribution(FormulaBuilder& b) : b_(b) {}

    const std::vector<Term>& Of(NodeId id) {
        if (auto it = memo_.find(id); it != memo_.end()) return it->second;
        const logic::Node n = b_.node(id);
        std::vector<Term> terms;
        switch (n.op) {
            case Op::Var: terms = {{{n.left, false}}}; break;
            case Op::Not: terms = {{{b_.node(n.left).left, true}}}; break;
            case Op::True: terms = {Term{}}; break;
            case Op::False: break;
            case Op::Or: {
                terms = Of(n.left);
                const std::vector<Term>& right = Of(n.right);
                terms.insert(terms.end(), right.begin(), right.end());
                Simplify(terms);
                break;
            }
            case Op::And: {
                const std::vector<Term> left = Of(n.left);
                const std::vector<Term>& right = Of(n.right);
                if (left.size() * right.size() > 4 * kMaxTerms) TooMany(left.size() * right.size());
                for (const Term& x : left)
                    for (const Term& y : right) {
                        Term t;
                        std::set_union(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(t));
                        bool complementary = false;
                        for (std::size_t i = 1; i < t.size() && !complementary; ++i) complementary = t[i].variable == t[i - 1].variable;
                        if (!complementary) terms.push_back(std::move(t));
                    }
                Simplify(terms);
                break;
            }
            default: break;  // a negation normal form has no other nodes
        }
        if (terms.size() > kMaxTerms) TooMany(terms.size());
        return memo_[id] = std::move(terms);
    }

private:
    [[noreturn]] static void TooMany(std::size_t count) {
        throw FormError("the form would have " + std::to_string(count) + " terms or more, past the limit of " +
                        std::to_string(kMaxTerms));
    }

    // Each term once, and none that holds another (absorbed), while the terms are few enough
    // to compare two by two.
    static void Simplify(std::vector<Term>& terms) {
        std::sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
        if (terms.size() > 4000) return;
        std::vector<Term> kept;
        for (Term& t : terms) {
            bool absorbed = std::any_of(kept.begin(), kept.end(), [&](const Term& s) {
                return std::includes(t.begin(), t.end(), s.begin(), s.end());
            });
            if (!absorbed) kept.push_back(std::move(t));
        }
        terms = std::move(kept);
    }

    FormulaBuilder& b_;
    std::unordered_map<NodeId, std::vector<Term>> memo_;
};

Form WrittenTerms(TwoLevel kind, std::vector<Term> terms, const std::vector<std::string>& variables, logic::Symbols symbols) {
    Form form;
    form.two_level = true;
    bool constant = terms.empty() || std::any_of(terms.begin(), terms.end(), [](const Term& t) { return t.empty(); });
    if (!constant) {
        form.parts = terms.size();
        for (const Term& t : terms) form.literals += t.size();
    }
    std::ostringstream out;
    WriteTerms(out, kind, terms, variables, symbols);
    form.text = out.str();
    if (form.text.size() > 4 * kMaxFormCharacters * 25)
        throw FormError("the form would take " + std::to_string(form.text.size()) + " bytes");
    return form;
}

// Negated, each literal of each term: a DNF of the negation read as a CNF.
std::vector<Term> Negated(std::vector<Term> terms) {
    for (Term& t : terms)
        for (Literal& l : t) l.negated = !l.negated;
    return terms;
}

// NAND-only (or NOR-only) forms of every node, both ways round, built on the formula's own
// shape. A node gives one polarity at no cost; the other costs the node written twice.
class GateOnly {
public:
    GateOnly(const logic::Formula& f, FormulaBuilder& b, Op gate) : f_(f), b_(b), gate_(gate), memo_(f.nodes.size()) {}

    NodeId Of(NodeId id, bool positive) {
        auto& slot = positive ? memo_[id].first : memo_[id].second;
        if (slot) return *slot;
        const logic::Node& n = f_.nodes[id];
        NodeId result;
        auto g = [&](NodeId x, NodeId y) { return b_.Binary(gate_, x, y); };
        auto negate = [&](NodeId x) { return Negate(x); };
        auto other = [&] { return negate(Of(id, !positive)); };
        // With NAND: g(x, y) = ¬(x ∧ y); with NOR the dual, g(x, y) = ¬(x ∨ y).
        const bool nand = gate_ == Op::Nand;
        switch (n.op) {
            case Op::Var: result = positive ? b_.Var(n.left) : negate(b_.Var(n.left)); break;
            case Op::Not: result = Of(n.left, !positive); break;
            case Op::And:
            case Op::Or: {
                // A chain of one connective is taken whole and built as a balanced tree.
                std::vector<NodeId> items, pending{n.right, n.left};
                while (!pending.empty()) {
                    NodeId x = pending.back();
                    pending.pop_back();
                    if (f_.nodes[x].op == n.op) pending.push_back(f_.nodes[x].right), pending.push_back(f_.nodes[x].left);
                    else items.push_back(x);
                }
                // With NAND a conjunction is cheap negated, ¬(a ∧ b) = g(a, b), and a disjunction
                // cheap as it is, a ∨ b = g(¬a, ¬b); NOR the other way round.
                bool cheap = (n.op == Op::And) == nand ? false : true;
                result = Chain(items, 0, items.size(), positive == cheap, cheap);
                break;
            }
            case Op::Imp:  // ¬a ∨ b
                if (nand ? positive : !positive) result = g(Of(n.left, nand), Of(n.right, !nand));
                else result = other();
                break;
            case Op::Nand:
            case Op::Nor:
                // The gate itself; the other one is the gate of the negated operands, negated:
                // with NAND, a ∨ b = g(¬a, ¬b) is the negation of a NOR; dually with NOR.
                if (n.op == gate_) result = positive ? g(Of(n.left, true), Of(n.right, true)) : other();
                else result = positive ? other() : g(Of(n.left, false), Of(n.right, false));
                break;
            case Op::Eqv:
            case Op::Xor: {
                // Two of the four combinations, each a gate of the operands in both polarities.
                bool differ = (n.op == Op::Xor) == positive;
                NodeId a = Of(n.left, true), na = Of(n.left, false), c = Of(n.right, true), nc = Of(n.right, false);
                if (nand)  // (a ∧ ¬c) ∨ (¬a ∧ c), or (a ∧ c) ∨ (¬a ∧ ¬c)
                    result = differ ? g(g(a, nc), g(na, c)) : g(g(a, c), g(na, nc));
                else  // (a ∨ c) ∧ (¬a ∨ ¬c), or (a ∨ ¬c) ∧ (¬a ∨ c)
                    result = differ ? g(g(a, c), g(na, nc)) : g(g(a, nc), g(na, c));
                break;
            }
            default: result = b_.Constant(positive == (n.op == Op::True)); break;
        }
        slot = result;
        return result;
    }

private:
    // The negation of a part: a variable written twice, x↑x; anything larger beside a part that is
    // true everywhere with NAND (false with NOR), v↑(v↑v), so that it is written once: a
    // negation then costs two connectives, and no form grows past a constant factor by it.
    NodeId Negate(NodeId x) {
        const logic::Node& n = b_.node(x);
        bool small = n.op == Op::Var || (n.op == gate_ && b_.node(n.left).op == Op::Var && b_.node(n.right).op == Op::Var);
        if (small) return b_.Binary(gate_, x, x);
        if (!neutral_) {
            NodeId v = b_.Var(0);
            neutral_ = b_.Binary(gate_, v, b_.Binary(gate_, v, v));
        }
        return b_.Binary(gate_, x, *neutral_);
    }

    // The items [from, to) of a chain: in the chain's cheap polarity when `want_cheap`.
    NodeId Chain(const std::vector<NodeId>& items, std::size_t from, std::size_t to, bool want_cheap, bool cheap) {
        if (to - from == 1) return Of(items[from], want_cheap == cheap);
        std::size_t middle = from + (to - from) / 2;
        NodeId both = b_.Binary(gate_, Chain(items, from, middle, false, cheap), Chain(items, middle, to, false, cheap));
        return want_cheap ? both : Negate(both);
    }

    const logic::Formula& f_;
    FormulaBuilder& b_;
    Op gate_;
    std::optional<NodeId> neutral_;
    std::vector<std::pair<std::optional<NodeId>, std::optional<NodeId>>> memo_;
};

// The formula with its constants folded away: a constant is left only where the whole is one.
logic::Formula WithoutConstants(const logic::Formula& f) {
    FormulaBuilder b(f.variables);
    std::vector<NodeId> map(f.nodes.size());
    for (NodeId id = 0; id < f.nodes.size(); ++id) {
        const logic::Node& n = f.nodes[id];
        if (n.op == Op::Var) { map[id] = b.Var(n.left); continue; }
        if (n.op == Op::True || n.op == Op::False) { map[id] = b.Constant(n.op == Op::True); continue; }
        NodeId x = map[n.left], y = n.op >= Op::And ? map[n.right] : 0;
        auto constant = [&](NodeId v) -> std::optional<bool> {
            Op o = b.node(v).op;
            return o == Op::True ? std::optional(true) : o == Op::False ? std::optional(false) : std::nullopt;
        };
        std::optional<bool> cx = constant(x), cy = n.op >= Op::And ? constant(y) : std::nullopt;
        if (n.op == Op::Not) { map[id] = cx ? b.Constant(!*cx) : b.Not(x); continue; }
        if (cx && cy) { map[id] = b.Constant(logic::Apply(n.op, *cx, *cy)); continue; }
        if (!cx && !cy) { map[id] = b.Binary(n.op, x, y); continue; }
        // One side constant: the node is a constant, the other side, or its negation.
        bool value = cx ? *cx : *cy;
        NodeId rest = cx ? y : x;
        bool when_true = logic::Apply(n.op, cx ? value : true, cx ? true : value);
        bool when_false = logic::Apply(n.op, cx ? value : false, cx ? false : value);
        map[id] = when_true == when_false ? b.Constant(when_true) : when_true ? rest : b.Not(rest);
    }
    return b.Finish(map[f.conclusion]);
}

void RequireFormula(const logic::Formula& formula) {
    if (formula.question != logic::Question::Formula)
        throw FormError("a normal form is of one formula, not of an argument or of several formulas");
}

}  // namespace

std::optional<FormKind> FormNamed(std::string_view name) {
    static const std::pair<std::string_view, FormKind> kinds[] = {
        {"nnf", FormKind::Nnf},         {"dnf", FormKind::Dnf},         {"cnf", FormKind::Cnf},
        {"full-dnf", FormKind::FullDnf}, {"full-cnf", FormKind::FullCnf}, {"min-dnf", FormKind::MinDnf},
        {"min-cnf", FormKind::MinCnf},   {"nand", FormKind::Nand},       {"nor", FormKind::Nor}};
    for (const auto& [n, k] : kinds)
        if (n == name) return k;
    return std::nullopt;
}

Form NormalForm(const TruthFunction& function, FormKind kind, logic::Symbols symbols, const CoverOptions& options) {
    const std::size_t n = function.size();
    auto rows_as_terms = [&](std::uint8_t wanted, bool negate) {
        std::vector<Term> terms;
        const std::uint32_t full = static_cast<std::uint32_t>(function.rows.size() - 1);
        for (std::uint32_t r = 0; r <= full; ++r)
            if ((function.rows[r] == 1) == (wanted == 1)) terms.push_back(TermOf(Cube{full, r}, n, negate));
        return terms;
    };
    switch (kind) {
        case FormKind::FullDnf: return WrittenTerms(TwoLevel::Dnf, rows_as_terms(1, false), function.variables, symbols);
        case FormKind::FullCnf: return WrittenTerms(TwoLevel::Cnf, rows_as_terms(0, true), function.variables, symbols);
        case FormKind::MinDnf:
        case FormKind::MinCnf: {
            bool dnf = kind == FormKind::MinDnf;
            auto cover = MinimalCover(dnf ? function : function.Complement(), options);
            if (!cover) throw FormError("no minimal form found");
            std::vector<Term> terms;
            for (const Cube& c : cover->cubes) terms.push_back(TermOf(c, n, !dnf));
            Form form = WrittenTerms(dnf ? TwoLevel::Dnf : TwoLevel::Cnf, terms, function.variables, symbols);
            form.proven_minimal = cover->proven_minimal;
            form.out_of_time = cover->out_of_time;
            return form;
        }
        default: {
            // The other kinds work on a formula: the full DNF, don't cares as 0.
            TruthFunction definite = function;
            for (std::uint8_t& r : definite.rows)
                if (r == kDontCare) r = 0;
            Form full = NormalForm(definite, FormKind::FullDnf, logic::Symbols::Ascii, options);
            return NormalForm(logic::Parse(full.text), kind, symbols, options);
        }
    }
}

Form NormalForm(const logic::Formula& formula, FormKind kind, logic::Symbols symbols, const CoverOptions& options) {
    RequireFormula(formula);
    switch (kind) {
        case FormKind::FullDnf:
        case FormKind::FullCnf:
        case FormKind::MinDnf:
        case FormKind::MinCnf: return NormalForm(FunctionOf(formula), kind, symbols, options);
        case FormKind::Nnf: {
            FormulaBuilder b(formula.variables);
            NodeId root = NegationNormalForms(formula, b)[formula.conclusion].positive;
            return WrittenTree(b.Finish(root), symbols, "negation normal form");
        }
        case FormKind::Dnf:
        case FormKind::Cnf: {
            FormulaBuilder b(formula.variables);
            Polarities root = NegationNormalForms(formula, b)[formula.conclusion];
            Distribution distribution(b);
            bool dnf = kind == FormKind::Dnf;
            std::vector<Term> terms = distribution.Of(dnf ? root.positive : root.negative);
            return WrittenTerms(dnf ? TwoLevel::Dnf : TwoLevel::Cnf, dnf ? terms : Negated(terms), formula.variables, symbols);
        }
        case FormKind::Nand:
        case FormKind::Nor: {
            logic::Formula plain = WithoutConstants(formula);
            if (plain.nodes[plain.conclusion].op == Op::True || plain.nodes[plain.conclusion].op == Op::False)
                return WrittenTree(plain, symbols, "form");
            FormulaBuilder b(formula.variables);
            GateOnly gates(plain, b, kind == FormKind::Nand ? Op::Nand : Op::Nor);
            NodeId root = gates.Of(plain.conclusion, true);
            return WrittenTree(b.Finish(root), symbols, kind == FormKind::Nand ? "NAND form" : "NOR form");
        }
    }
    return {};
}

}  // namespace forms
