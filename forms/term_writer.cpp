#include "forms/term_writer.h"

namespace forms {

Term TermOf(const Cube& cube, std::size_t variables, bool negate_all) {
    Term term;
    for (std::size_t i = 0; i < variables; ++i) {
        std::uint32_t bit = std::uint32_t{1} << (variables - 1 - i);
        if (cube.mask & bit) term.push_back({static_cast<std::uint32_t>(i), ((cube.value & bit) == 0) != negate_all});
    }
    return term;
}

void WriteTerms(std::ostream& out, TwoLevel kind, const std::vector<Term>& terms,
                const std::vector<std::string>& variables, logic::Symbols symbols) {
    using logic::Op;
    const Op inner = kind == TwoLevel::Dnf ? Op::And : Op::Or, outer = kind == TwoLevel::Dnf ? Op::Or : Op::And;
    const Op empty_form = kind == TwoLevel::Dnf ? Op::False : Op::True, empty_term = kind == TwoLevel::Dnf ? Op::True : Op::False;
    if (terms.empty()) {
        out << logic::Symbol(empty_form, symbols);
        return;
    }
    for (const Term& t : terms)
        if (t.empty()) {  // a term true everywhere, or a clause false everywhere, decides the whole
            out << logic::Symbol(empty_term, symbols);
            return;
        }
    // Only a CNF's clauses of two or more literals need brackets, and only beside another clause.
    const bool brackets = kind == TwoLevel::Cnf && terms.size() > 1;
    const bool compact = symbols == logic::Symbols::Compact;
    std::string text;  // the current piece, flushed now and then
    std::string_view last;  // what the text ends with: a variable's name, or ")"
    auto emit_symbol = [&](Op op) {
        std::string_view symbol = logic::Symbol(op, symbols);
        if (compact && op == Op::Or && logic::EndsWithCapitalName(last)) text += ' ';
        text += symbol;
    };
    for (std::size_t k = 0; k < terms.size(); ++k) {
        if (k > 0) emit_symbol(outer);
        const Term& term = terms[k];
        bool wrap = brackets && term.size() > 1;
        if (wrap) text += '(';
        for (std::size_t i = 0; i < term.size(); ++i) {
            if (i > 0) emit_symbol(inner);
            if (term[i].negated) text += logic::Symbol(Op::Not, symbols);
            text += variables[term[i].variable];
            last = variables[term[i].variable];
        }
        if (wrap) text += ')', last = ")";
        if (text.size() > (1 << 16)) {
            out << text;
            text.clear();
        }
    }
    out << text;
}

}  // namespace forms
