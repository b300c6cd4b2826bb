#include <gtest/gtest.h>

#include <string>

#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/truth_table.h"
#include "logic/verdict.h"
#include "formula_oracle.h"

using logic::Assignment;
using logic::VerdictKind;

namespace {

// The value of a parsed formula under one assignment, read off its one-row-per-assignment table.
bool ValueAt(const std::string& text, const Assignment& a) {
    logic::Formula f = logic::Parse(text);
    std::uint64_t row = 0;
    for (bool bit : a) row = row * 2 + bit;
    logic::TruthTable table(f, false);
    bool premises = true;
    for (std::size_t k = 0; k < f.premises.size(); ++k) premises = premises && table.value(f.variables.size() + k, row);
    return premises && table.value(table.columns() - 1, row);
}

logic::Verdict ByTable(const std::string& text) { return logic::DecideByTable(logic::Parse(text)); }
logic::Verdict BySolver(const std::string& text) { return *logic::DecideBySolver(logic::Parse(text)); }

TEST(Verdict, ClassicLawsAndNonLawsByBothMethods) {
    const std::pair<std::string, VerdictKind> cases[] = {
        {"p V ~p", VerdictKind::Tautology},
        {"~(p & ~p)", VerdictKind::Tautology},
        {"((p->q)->p)->p", VerdictKind::Tautology},                      // Peirce
        {"~(p&q) <-> (~p V ~q)", VerdictKind::Tautology},                // De Morgan
        {"(p->q) <-> (~q->~p)", VerdictKind::Tautology},                 // contraposition
        {"(p->q)&(q->r) -> (p->r)", VerdictKind::Tautology},             // syllogism
        {"p&(qVr) <-> p&q V p&r", VerdictKind::Tautology},               // distribution
        {"1", VerdictKind::Tautology},
        {"p & ~p", VerdictKind::Contradiction},
        {"(p<->q) & (p<->~q)", VerdictKind::Contradiction},
        {"0", VerdictKind::Contradiction},
        {"(p->q)->(q->p)", VerdictKind::Contingent},                     // converse
        {"((p->q)&q)->p", VerdictKind::Contingent},                      // affirming the consequent
        {"((p->q)&~p)->~q", VerdictKind::Contingent},                    // denying the antecedent
        {"p", VerdictKind::Contingent},
        {"p->q, p |= q", VerdictKind::Valid},                            // modus ponens
        {"p->q, ~q |= ~p", VerdictKind::Valid},                          // modus tollens
        {"pVq, ~p |= q", VerdictKind::Valid},
        {"p, ~p |= q", VerdictKind::Valid},                              // from a contradiction
        {"|= p V ~p", VerdictKind::Valid},
        {"p->q, q |= p", VerdictKind::Invalid},
        {"p->q, ~p |= ~q", VerdictKind::Invalid},
        {"|= p", VerdictKind::Invalid},
    };
    for (const auto& [text, kind] : cases) {
        for (const logic::Verdict& v : {ByTable(text), BySolver(text)}) {
            EXPECT_EQ(v.kind, kind) << text;
            // Every assignment given must do what it claims.
            if (v.falsifying) {
                EXPECT_FALSE(ValueAt(text, *v.falsifying)) << text;
            }
            if (v.satisfying) {
                EXPECT_TRUE(ValueAt(text, *v.satisfying)) << text;
            }
            bool law = kind == VerdictKind::Tautology || kind == VerdictKind::Valid;
            EXPECT_EQ(v.falsifying.has_value(), !law) << text;
            if (kind != VerdictKind::Valid && kind != VerdictKind::Invalid) {
                EXPECT_EQ(v.satisfying.has_value(), kind != VerdictKind::Contradiction) << text;
            }
        }
    }
}

TEST(Verdict, TheTableGivesTheFirstFalseRowAsTheCounterexample) {
    logic::Formula f = logic::Parse("p->q, q |= p");
    logic::Verdict v = logic::DecideByTable(f);
    ASSERT_TRUE(v.falsifying);
    EXPECT_EQ(logic::Describe(f, *v.falsifying), "p=0 q=1");
    EXPECT_EQ(logic::Word(v.kind), "invalid");
}

// Table, solver and a plain recursive evaluation of the test's own tree agree on generated
// formulas; the printer's text reads back as the same formula.
TEST(Verdict, TableSolverAndRecursiveEvaluationAgreeOnGeneratedFormulas) {
    for (unsigned number = 1; number <= 1500; ++number) {
        int variables = 1 + number % 6;
        oracle::Generator generator(number, variables);
        auto tree = generator.Make(1 + static_cast<int>(number % 7));
        std::string text = generator.Write(*tree);
        SCOPED_TRACE("generated formula " + std::to_string(number) + ": " + text);
        logic::Formula f = logic::Parse(text);

        std::string printed = logic::ToText(f, f.conclusion);
        logic::Formula again = logic::Parse(printed);
        ASSERT_EQ(logic::ToText(again, again.conclusion), printed);
        ASSERT_EQ(again.nodes.size(), f.nodes.size());

        // The tree's variables v0.. that occur, in order: the formula's own.
        logic::TruthTable table(f, true);
        bool any_true = false, any_false = false;
        for (std::uint64_t r = 0; r < table.rows(); ++r) {
            std::vector<bool> values(variables);
            for (std::size_t i = 0; i < f.variables.size(); ++i) values[std::stoi(f.variables[i].substr(1))] = table.value(i, r);
            bool expected = oracle::Value(*tree, values);
            ASSERT_EQ(table.value(table.columns() - 1, r), expected) << "row " << r;
            (expected ? any_true : any_false) = true;
        }
        VerdictKind kind = !any_false ? VerdictKind::Tautology : !any_true ? VerdictKind::Contradiction : VerdictKind::Contingent;
        EXPECT_EQ(logic::DecideByTable(f).kind, kind);
        logic::Verdict solved = *logic::DecideBySolver(f);
        EXPECT_EQ(solved.kind, kind);
        if (solved.falsifying) {
            EXPECT_FALSE(ValueAt(printed, *solved.falsifying));
        }
        if (solved.satisfying) {
            EXPECT_TRUE(ValueAt(printed, *solved.satisfying));
        }
    }
}

std::string Chain(int n, bool law) {
    std::string text = "(";
    for (int i = 1; i < n; ++i) text += (i > 1 ? "&(p" : "(p") + std::to_string(i) + "->p" + std::to_string(i + 1) + ")";
    return text + (law ? ")->(p1->p" + std::to_string(n) + ")" : ")->(p" + std::to_string(n) + "->p1)");
}

TEST(Verdict, TheSolverDecidesChainsFarPastTheTable) {
    logic::Formula law = logic::Parse(Chain(10'000, true));
    EXPECT_EQ(law.variables.size(), 10'000u);
    EXPECT_EQ(logic::Decide(law)->kind, VerdictKind::Tautology);

    logic::Formula fallacy = logic::Parse(Chain(10'000, false));
    logic::Verdict v = *logic::Decide(fallacy);
    EXPECT_EQ(v.kind, VerdictKind::Contingent);
    // The only falsifying rows have p10000 true and p1 false with the chain holding between.
    ASSERT_TRUE(v.falsifying);
    EXPECT_TRUE(v.falsifying->back());
    EXPECT_FALSE(v.falsifying->front());
    bool chain_holds = true;
    for (std::size_t i = 0; i + 1 < v.falsifying->size(); ++i) chain_holds = chain_holds && (!(*v.falsifying)[i] || (*v.falsifying)[i + 1]);
    EXPECT_TRUE(chain_holds);
}

TEST(Verdict, AStopRequestEndsTheSolverWithNoVerdict) {
    std::atomic<bool> stop{true};
    EXPECT_FALSE(logic::DecideBySolver(logic::Parse(Chain(200, false)), &stop).has_value());
}

}  // namespace
