// First-order formulas written back in the program's notation, with the fewest brackets that
// read back as the same formula.
#include "models/first_order.h"

namespace models {

namespace {

// Turns a node back into text by recursion: Printer::Of writes a node and calls Operand for its
// parts, and Operand calls Of and then decides on brackets from the strengths in Binding. These
// rank the connectives as the parser does, with atoms, negations and quantifiers above them all,
// so the two have to change together. The functions at the end wrap a Printer for a single node,
// an instance or a whole question. ScopeWith also sends its text through ReadFirstOrder, and
// VacuousQuantifiers searches the nodes without printing.
int Binding(Kind kind) {
    switch (kind) {
        case Kind::And: return 4;
        case Kind::Or: return 3;
        case Kind::Imp: return 2;
        case Kind::Eqv: return 1;
        default: return 5;
    }
}

class Printer {
public:
    // Keeps a reference to the question, so a Printer must not outlive it. Without `things`,
    // variables print under their own names.
    Printer(const Question& q, bool ascii, std::vector<std::string> things = {}, bool compact = false)
        : q_(q), ascii_(ascii), compact_(compact), things_(std::move(things)) {}

    // A variable given a thing prints as the thing.
    std::string TermText(Term t) const {
        if (!IsVariable(t)) return q_.names[static_cast<std::size_t>(t)];
        std::size_t v = static_cast<std::size_t>(VariableOf(t));
        // The list may be shorter than the variables; those beyond its end keep their names.
        return v < things_.size() && !things_[v].empty() ? things_[v] : q_.variables[v];
    }

    std::string Of(int id) const {
        const Node& n = q_.nodes[static_cast<std::size_t>(id)];
        switch (n.kind) {
            case Kind::Letter: return q_.letters[static_cast<std::size_t>(n.symbol)];
            case Kind::True: return ascii_ ? "true" : "\u22A4";
            case Kind::False: return ascii_ ? "false" : "\u22A5";
            case Kind::Atom: {
                // Decided atom by atom, so one formula can hold both Fab and R2(a, b).
                if (compact_ && Compactable(n)) {
                    std::string text = q_.predicates[static_cast<std::size_t>(n.symbol)];
                    for (Term t : n.terms) text += TermText(t);
                    return text;
                }
                std::string text = q_.predicates[static_cast<std::size_t>(n.symbol)] + "(";
                for (std::size_t i = 0; i < n.terms.size(); ++i) text += (i ? ", " : "") + TermText(n.terms[i]);
                return text + ")";
            }
            case Kind::Equal: return TermText(n.terms[0]) + " = " + TermText(n.terms[1]);
            case Kind::Not: {
                const Node& inner = q_.nodes[static_cast<std::size_t>(n.left)];
                if (inner.kind == Kind::Equal) return TermText(inner.terms[0]) + (ascii_ ? " != " : " \u2260 ") + TermText(inner.terms[1]);
                // Strength 5 brackets any connective under the ¬ but leaves ¬¬P and ¬∀x F(x) bare.
                return (ascii_ ? "~" : "\u00AC") + Operand(n.left, 5, false);
            }
            case Kind::ForAll:
            case Kind::Exists: {
                std::string variable = q_.variables[static_cast<std::size_t>(n.symbol)];
                // The space after the variable is needed: without it ∀x x = a would run together
                // as "xx", which is no variable.
                std::string quantifier = ascii_ ? (n.kind == Kind::ForAll ? "forall " : "exists ") + variable + " "
                                                : (n.kind == Kind::ForAll ? "\u2200" : "\u2203") + variable + " ";
                // Inside its quantifier a variable is the variable again.
                std::string kept;
                std::size_t v = static_cast<std::size_t>(n.symbol);
                // The thing is taken out while the scope is printed and put back for what follows.
                // With 2 given for x, ∀x F(x) still prints as it stands and not as ∀x F(2).
                if (v < things_.size()) std::swap(kept, things_[v]);
                std::string body = Operand(n.left, 5, false);
                if (v < things_.size()) std::swap(kept, things_[v]);
                return quantifier + body;
            }
            default: {
                static const char* kSymbols[] = {"\u2227", "\u2228", "\u2192", "\u2194"};
                static const char* kAscii[] = {"&", "|", "->", "<->"};
                int k = n.kind == Kind::And ? 0 : n.kind == Kind::Or ? 1 : n.kind == Kind::Imp ? 2 : 3;
                int bind = Binding(n.kind);
                bool right_groups = n.kind == Kind::Imp;
                // Brackets at equal strength go on the side the parser does not group to: (P → Q)
                // → R keeps them and P → (Q → R) loses them, while for ∧, ∨ and ↔ it is the right
                // operand that keeps them.
                return Operand(n.left, bind, right_groups) + " " + (ascii_ ? kAscii[k] : kSymbols[k]) + " " + Operand(n.right, bind, !right_groups);
            }
        }
    }

private:
    // The textbook's compact form, Fab, reads back only where each term is a lowercase letter
    // and digits, and the predicate a capital alone (R2ab would read R2 against R applied to 2).
    bool Compactable(const Node& n) const {
        if (q_.predicates[static_cast<std::size_t>(n.symbol)].size() != 1) return false;
        for (Term t : n.terms) {
            // Looks at the text that will be printed, so a thing such as "2" put for a variable
            // also rules out the compact form.
            const std::string text = TermText(t);
            if (text.empty() || text[0] < 'a' || text[0] > 'z') return false;
            for (std::size_t i = 1; i < text.size(); ++i)
                if (text[i] < '0' || text[i] > '9') return false;
        }
        return true;
    }

    // An operand in brackets when it binds less tightly than its place asks, or as tightly on
    // the side its connective does not group to.
    std::string Operand(int id, int bind, bool strict) const {
        int own = Binding(q_.nodes[static_cast<std::size_t>(id)].kind);
        std::string text = Of(id);
        return own < bind || (own == bind && strict && own < 5) ? "(" + text + ")" : text;
    }

    const Question& q_;
    bool ascii_, compact_;
    // Mutable because Of is const and yet swaps entries out and back around a quantifier's scope.
    mutable std::vector<std::string> things_;
};

}  // namespace

std::vector<int> VacuousQuantifiers(const Question& q) {
    // Whether variable v occurs in node id, free of any quantifier over v inside it.
    auto occurs = [&q](auto& self, int id, int v) -> bool {
        const Node& n = q.nodes[static_cast<std::size_t>(id)];
        for (Term t : n.terms)
            if (IsVariable(t) && VariableOf(t) == v) return true;
        if ((n.kind == Kind::ForAll || n.kind == Kind::Exists) && n.symbol == v) return false;
        return (n.left >= 0 && self(self, n.left, v)) || (n.right >= 0 && self(self, n.right, v));
    };
    std::vector<int> vacuous;
    // The parser adds a scope before its quantifier, so for ∀x ∃y P the inner ∃y is listed first.
    for (std::size_t id = 0; id < q.nodes.size(); ++id) {
        const Node& n = q.nodes[id];
        if ((n.kind == Kind::ForAll || n.kind == Kind::Exists) && !occurs(occurs, n.left, n.symbol)) vacuous.push_back(static_cast<int>(id));
    }
    return vacuous;
}

std::string Print(const Question& question, int node, bool ascii, bool compact) { return Printer(question, ascii, {}, compact).Of(node); }

std::string PrintInstance(const Question& question, int node, const std::vector<std::string>& things) {
    return Printer(question, false, things).Of(node);
}

std::string ScopeWith(const Question& question, int quantifier, const std::string& name) {
    const Node& n = question.nodes[static_cast<std::size_t>(quantifier)];
    // Blank for all variables but the quantifier's own; `quantifier` must be a quantifier node, as
    // its symbol is used as a variable's index.
    std::vector<std::string> things(question.variables.size());
    things[static_cast<std::size_t>(n.symbol)] = name;
    const std::string text = PrintInstance(question, n.left, things);
    Question read;
    try {
        // `always` is needed for a scope like P, with nothing first-order in it: the reader would
        // return false and leave the conclusion at -1, which Print would use as an index.
        ReadFirstOrder(text, read, true);
    } catch (const FirstOrderError&) {
        // Reached when the scope is no sentence by itself: for the ∃y in ∀x ∃y R(x, y) and the
        // name a, R(x, a) has an unbound x and is returned as printed.
        return text;
    }
    return read.question == logic::Question::Formula ? Print(read, read.conclusion) : text;
}

std::string PrintQuestion(const Question& q, bool ascii, bool compact) {
    std::string text;
    const char* between = q.question == logic::Question::Consistency ? "; " : ", ";
    for (std::size_t i = 0; i < q.premises.size(); ++i) text += (i ? between : "") + Print(q, q.premises[i], ascii, compact);
    if (q.question == logic::Question::Argument) return text + (ascii ? " |= " : " \u22A8 ") + Print(q, q.conclusion, ascii, compact);
    // The conclusion holds the set's last sentence, so it follows the same separator; a set of one
    // has no premises and needs none.
    if (q.question == logic::Question::Consistency) return text + (q.premises.empty() ? "" : between) + Print(q, q.conclusion, ascii, compact);
    return Print(q, q.conclusion, ascii, compact);
}

}  // namespace models
