#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/formulas.h"

using logic::FormulaCatalogue;
using logic::Formulas;

namespace {

// Each formula's value for every assignment, counted in base two from all false, p first;
// worked out by hand from the formulas, not from the code.
struct Expected {
    std::string text;
    int variables;
    std::vector<bool> values;
};

const Expected expected[] = {
    {"a1) p->(q->p)", 2, {true, true, true, true}},
    {"a2) (p->(q->r))->((p->q)->(p->r))", 3, {true, true, true, true, true, true, true, true}},
    {"a3) (\u00ACp->\u00AC q)->(q->p)", 2, {true, true, true, true}},
    {"a4) p->\u00AC\u00ACp", 1, {true, true}},
    {"a5) \u00AC\u00ACp->p", 1, {true, true}},
    {"a6) p->p", 1, {true, true}},
    {"a7) ((p->q)&\u00ACp)->\u00ACq", 2, {true, false, true, true}},
    {"a8)(p&(pVq))<->p", 2, {true, true, true, true}},
};

TEST(FormulaCatalogue, ListsTheEightFormulasInOrderWithTheirVariables) {
    ASSERT_EQ(FormulaCatalogue.size(), std::size(expected));
    for (size_t k = 0; k < FormulaCatalogue.size(); ++k) {
        EXPECT_EQ(FormulaCatalogue[k].text, expected[k].text) << k;
        EXPECT_EQ(FormulaCatalogue[k].variables, expected[k].variables) << k;
    }
}

TEST(FormulaCatalogue, EveryFormulaHasItsValueForEveryAssignment) {
    for (size_t k = 0; k < FormulaCatalogue.size(); ++k) {
        const int v = expected[k].variables;
        for (int row = 0; row < (1 << v); ++row) {
            const bool p = (row >> (v - 1)) & 1;
            const bool q = v >= 2 && ((row >> (v - 2)) & 1);
            const bool r = v >= 3 && (row & 1);
            EXPECT_EQ(FormulaCatalogue[k].value(p, q, r), expected[k].values[row])
                << expected[k].text << " at p=" << p << " q=" << q << " r=" << r;
        }
    }
}

// The evaluators called directly, where they are not constant: a7 is the one formula that
// can be false, and only at p false, q true.
TEST(Formulas, A7IsFalseOnlyForPFalseQTrue) {
    EXPECT_TRUE(Formulas::a7(false, false));
    EXPECT_FALSE(Formulas::a7(false, true));
    EXPECT_TRUE(Formulas::a7(true, false));
    EXPECT_TRUE(Formulas::a7(true, true));
}

}  // namespace
