// Formulas that are conjunctions of clauses, however they are written, go to the solver as those
// clauses: the clauses are checked against the formula row by row, and the solver's verdicts on
// generated 3-SAT formulas against the truth table's.
#include <gtest/gtest.h>

#include <random>

#include "logic/clause_shape.h"
#include "logic/formula_parser.h"
#include "logic/verdict.h"

namespace {

// A random 3-SAT formula, each clause written one of several ways, the whole a conjunction or a
// negated disjunction of negations.
std::string RandomCnf(std::mt19937& random, int letters, int clauses) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto letter = [&](int i) { return "x" + std::to_string(i); };
    const bool negated_form = pick(3) == 0;
    std::string text = negated_form ? "~(" : "";
    for (int c = 0; c < clauses; ++c) {
        std::string l[3], neg[3];
        for (int k = 0; k < 3; ++k) {
            std::string v = letter(1 + pick(letters));
            bool sign = pick(2);
            l[k] = sign ? v : "~" + v;
            neg[k] = sign ? "~" + v : v;
        }
        std::string clause;
        switch (pick(5)) {
            case 0: clause = l[0] + " | " + l[1] + " | " + l[2]; break;
            case 1: clause = neg[0] + " & " + neg[1] + " -> " + l[2]; break;
            case 2: clause = "~(" + neg[0] + " & " + neg[1] + " & " + neg[2] + ")"; break;
            case 3: clause = "(" + neg[0] + " nand " + neg[1] + ") | ~~" + l[2]; break;
            default: clause = "~((" + l[0] + " nor " + l[1] + ") & " + neg[2] + ") | 0"; break;
        }
        if (c > 0) text += negated_form ? " | " : " & ";
        text += negated_form ? "~(" + clause + ")" : "(" + clause + ")";
    }
    return text + (negated_form ? ")" : "");
}

bool Satisfies(const std::vector<int>& clauses, const logic::Assignment& a) {
    bool clause_true = false;
    for (int l : clauses) {
        if (l == 0) {
            if (!clause_true) return false;
            clause_true = false;
        } else {
            clause_true = clause_true || a[static_cast<std::size_t>(std::abs(l) - 1)] == (l > 0);
        }
    }
    return true;
}

TEST(ClauseShape, TheClausesHoldExactlyWhereTheFormulaDoes) {
    std::mt19937 random(11);
    for (int k = 0; k < 60; ++k) {
        const int letters = 3 + k % 6;
        std::string text = RandomCnf(random, letters, 1 + k % 9);
        logic::Formula f = logic::Parse(text);
        auto clauses = logic::ClausesOf(f, {{f.conclusion, true}});
        ASSERT_TRUE(clauses) << text;
        for (std::uint32_t row = 0; row < (1u << f.variables.size()); ++row) {
            logic::Assignment a(f.variables.size());
            for (std::size_t i = 0; i < a.size(); ++i) a[i] = (row >> i) & 1;
            ASSERT_EQ(Satisfies(*clauses, a), logic::ValuesAt(f, a)[f.conclusion]) << text << " row " << row;
        }
    }
}

TEST(ClauseShape, OtherShapesAreLeftToTheEncoding) {
    for (const char* text : {"p <-> q", "(p & q) | r", "p xor q", "~(p | q) | r", "(p -> q) -> r"}) {
        logic::Formula f = logic::Parse(text);
        EXPECT_FALSE(logic::ClausesOf(f, {{f.conclusion, true}})) << text;
    }
    // Constants: a true clause drops out, a false one is the empty clause.
    logic::Formula f = logic::Parse("(p | 1) & (q | 0) & ~0");
    EXPECT_EQ(logic::ClausesOf(f, {{f.conclusion, true}}), (std::vector<int>{2, 0}));
    f = logic::Parse("p & 0");
    EXPECT_EQ(logic::ClausesOf(f, {{f.conclusion, true}}), (std::vector<int>{1, 0, 0}));
}

// Random 3-SAT at the ratio where half are satisfiable, so both answers come up.
TEST(ClauseShape, TheSolverOnClausesAgreesWithTheTable) {
    std::mt19937 random(5);
    int satisfiable = 0;
    for (int k = 0; k < 80; ++k) {
        const int letters = 8 + k % 10;
        std::string text = "~(" + RandomCnf(random, letters, letters * 426 / 100) + ")";
        logic::Formula f = logic::Parse(text);
        logic::Verdict table = logic::DecideByTable(f);
        auto solver = logic::DecideBySolver(f);
        ASSERT_TRUE(solver);
        ASSERT_EQ(solver->kind, table.kind) << text;
        if (solver->falsifying) {
            ++satisfiable;
            EXPECT_FALSE(logic::ValuesAt(f, *solver->falsifying)[f.conclusion]) << text;
        }
    }
    EXPECT_GT(satisfiable, 10);
    EXPECT_LT(satisfiable, 70);
}

}  // namespace
