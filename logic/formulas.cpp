/*
 * Evaluates eight fixed propositional formulas and pairs each with its display text. The
 * evaluators nest TruthFunctions calls from the inside out, with no parsing and no stored state.
 * The catalogue wraps them in function pointers of one signature, so a caller can run an entry by
 * index whatever its number of variables.
 */
#include "logic/formulas.h"

namespace logic {

namespace {
using T = TruthFunctions;
}

bool Formulas::a1(bool p, bool q) { return T::Imp(p, T::Imp(q, p)); }

bool Formulas::a2(bool p, bool q, bool r) {
    return T::Imp(T::Imp(p, T::Imp(q, r)), T::Imp(T::Imp(p, q), T::Imp(p, r)));
}

bool Formulas::a3(bool p, bool q) { return T::Imp(T::Imp(T::Neg(p), T::Neg(q)), T::Imp(q, p)); }
bool Formulas::a4(bool p) { return T::Imp(p, T::Neg(T::Neg(p))); }
bool Formulas::a5(bool p) { return T::Imp(T::Neg(T::Neg(p)), p); }
bool Formulas::a6(bool p) { return T::Imp(p, p); }
bool Formulas::a7(bool p, bool q) { return T::Imp(T::Con(T::Imp(p, q), T::Neg(p)), T::Neg(q)); }
bool Formulas::a8(bool p, bool q) { return T::Eqv(T::Con(p, T::Dis(p, q)), p); }

// Nothing checks a text against its evaluator, so a formula must be changed in both. The lambdas
// capture nothing, which lets them convert to plain function pointers.
const std::array<CatalogueEntry, 8> FormulaCatalogue{{
    {"a1) p->(q->p)", 2, [](bool p, bool q, bool) { return Formulas::a1(p, q); }},
    {"a2) (p->(q->r))->((p->q)->(p->r))", 3, [](bool p, bool q, bool r) { return Formulas::a2(p, q, r); }},
    {"a3) (\u00ACp->\u00AC q)->(q->p)", 2, [](bool p, bool q, bool) { return Formulas::a3(p, q); }},
    {"a4) p->\u00AC\u00ACp", 1, [](bool p, bool, bool) { return Formulas::a4(p); }},
    {"a5) \u00AC\u00ACp->p", 1, [](bool p, bool, bool) { return Formulas::a5(p); }},
    {"a6) p->p", 1, [](bool p, bool, bool) { return Formulas::a6(p); }},
    {"a7) ((p->q)&\u00ACp)->\u00ACq", 2, [](bool p, bool q, bool) { return Formulas::a7(p, q); }},
    {"a8)(p&(pVq))<->p", 2, [](bool p, bool q, bool) { return Formulas::a8(p, q); }},
}};

}  // namespace logic
