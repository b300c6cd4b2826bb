/*
 * Checks negation, implication, conjunction, disjunction and equivalence against tables written by
 * hand. Each Row holds one pair of inputs with its five results and runs as a test of its own, so
 * a failure names the pair that broke.
 */
#include <gtest/gtest.h>

#include "logic/truth_functions.h"

using logic::TruthFunctions;

// The classical tables, written out row by row.
struct Row {
    // neg depends on p alone and so repeats for both values of q.
    bool p, q, neg, imp, con, dis, eqv;
};

class TruthFunctionsTable : public testing::TestWithParam<Row> {};

TEST_P(TruthFunctionsTable, AgreeWithTheClassicalTables) {
    const Row r = GetParam();
    EXPECT_EQ(TruthFunctions::Neg(r.p), r.neg);
    EXPECT_EQ(TruthFunctions::Imp(r.p, r.q), r.imp);
    EXPECT_EQ(TruthFunctions::Con(r.p, r.q), r.con);
    EXPECT_EQ(TruthFunctions::Dis(r.p, r.q), r.dis);
    EXPECT_EQ(TruthFunctions::Eqv(r.p, r.q), r.eqv);
}

// Two truth values make four pairs, so these rows cover the whole domain.
INSTANTIATE_TEST_SUITE_P(AllPairs, TruthFunctionsTable,
                         testing::Values(
                             //  p      q      neg    imp    con    dis    eqv
                             Row{false, false, true, true, false, false, true},
                             Row{false, true, true, true, false, true, false},
                             Row{true, false, false, false, false, true, false},
                             Row{true, true, false, true, true, true, true}));
