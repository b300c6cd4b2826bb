/*
 * Turns first-order text into terms of a propositional pool and keeps the way back. A line is read
 * and checked to be one formula, then Abstract walks its tree, making connectives into pool nodes
 * and everything else into letters. Each term made is also entered in lines_, from which Of
 * answers. Terms are only ids, so one FirstOrderLines must be used with one pool throughout.
 */
#include "proofs/first_order_lines.h"

#include "logic/formula_error.h"
#include "logic/line_text.h"

namespace proofs {

using models::Kind;

FirstOrderLine ReadFirstOrderLine(std::string_view text) {
    if (logic::TrimLine(text).empty()) throw logic::FormulaError(0, "a formula is missing");
    auto question = std::make_shared<models::Question>();
    try {
        models::ReadFirstOrder(text, *question, true);
    } catch (const models::FirstOrderError& error) {
        throw logic::FormulaError(error.column(), error.reason());
    }
    if (question->question != logic::Question::Formula)
        throw logic::FormulaError(0, "one formula is expected here, not an argument or several sentences");
    return {question, question->conclusion, models::Print(*question, question->conclusion)};
}

Term FirstOrderLines::Add(std::string_view text, Pool& pool) {
    const FirstOrderLine line = ReadFirstOrderLine(text);
    return Abstract(line.question, line.root, pool);
}

// For ∀x F(x) ∧ G(a) this makes the letters "∀x F(x)" and "G(a)" and a conjunction of them, and
// enters all three in lines_.
Term FirstOrderLines::Abstract(const std::shared_ptr<const models::Question>& question, int node, Pool& pool) {
    const models::Node& n = question->nodes[static_cast<std::size_t>(node)];
    Term term = 0;
    switch (n.kind) {
        case Kind::True: term = pool.Make(logic::Op::True); break;
        case Kind::False: term = pool.Make(logic::Op::False); break;
        case Kind::Not: term = pool.Make(logic::Op::Not, Abstract(question, n.left, pool)); break;
        case Kind::And:
        case Kind::Or:
        case Kind::Imp:
        case Kind::Eqv: {
            const logic::Op op = n.kind == Kind::And ? logic::Op::And : n.kind == Kind::Or ? logic::Op::Or : n.kind == Kind::Imp ? logic::Op::Imp : logic::Op::Eqv;
            // The left part is made in its own statement because C++ leaves the order of
            // evaluating arguments open.
            Term left = Abstract(question, n.left, pool);
            term = pool.Make(op, left, Abstract(question, n.right, pool));
            break;
        }
        default: term = pool.Letter(models::Print(*question, node)); break;
    }
    // A term met again keeps its first reading.
    lines_.try_emplace(term, FirstOrderLine{question, node, models::Print(*question, node)});
    return term;
}

// The pointer stays good while more lines are added, since an unordered_map does not move its
// elements.
const FirstOrderLine* FirstOrderLines::Of(Term term) const {
    auto found = lines_.find(term);
    return found == lines_.end() ? nullptr : &found->second;
}

bool IsFirstOrderText(std::string_view text) {
    models::Question question;
    try {
        return models::ReadFirstOrder(text, question);
    } catch (const models::FirstOrderError&) {
        // Text that fails to read counts as first-order, so true does not promise a readable
        // formula.
        return true;
    }
}

}  // namespace proofs
