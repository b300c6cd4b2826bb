/*
 * Checks the verdicts on formulas, arguments, equivalence and consistency by setting independent
 * methods against each other. Each question is parsed and decided by the truth table, by the
 * solver or by both, and the kinds must agree. An assignment that comes with a verdict is not
 * taken on trust: it is put back into the formula to see that it does what it claims. Small cases
 * are listed by hand, middling ones are generated and compared with a recursive evaluator, and
 * large ones, which no table could hold, go to the solver alone.
 */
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
    // The first variable is the highest bit, as in the table's own rows: p=1 q=0 gives 0*2+1=1 and
    // then 1*2+0=2, the third row.
    for (bool bit : a) row = row * 2 + bit;
    logic::TruthTable table(f, false);
    // Premise columns follow the variables and the conclusion is last. A formula without premises
    // skips the loop and is judged by its last column; an argument counts as true here only where
    // its premises and conclusion all hold.
    bool premises = true;
    for (std::size_t k = 0; k < f.premises.size(); ++k) premises = premises && table.value(f.variables.size() + k, row);
    return premises && table.value(table.columns() - 1, row);
}

logic::Verdict ByTable(const std::string& text) { return logic::DecideByTable(logic::Parse(text)); }
// The solver's result is empty when it is told to stop. No stop flag is passed here, so the result
// is taken without a check.
logic::Verdict BySolver(const std::string& text) { return *logic::DecideBySolver(logic::Parse(text)); }

TEST(Verdict, ClassicLawsAndNonLawsByBothMethods) {
    // An argument with nothing before |= has no premises and is valid just when its conclusion is
    // a tautology. From p and ~p anything follows, because no row makes both premises true.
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
            // A law has no falsifying row, and everything else must come with one, a contradiction
            // included, since there any row will do.
            bool law = kind == VerdictKind::Tautology || kind == VerdictKind::Valid;
            EXPECT_EQ(v.falsifying.has_value(), !law) << text;
            // For a single formula a satisfying row is due unless it is a contradiction. Arguments
            // are left out, so nothing is asked here of their satisfying row.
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
    // Row p=0 q=0 makes the premise q false and so refutes nothing. The next row, p=0 q=1, makes
    // both premises true and p false.
    EXPECT_EQ(logic::Describe(f, *v.falsifying), "p=0 q=1");
    EXPECT_EQ(logic::Word(v.kind), "invalid");
}

// Table, solver and a plain recursive evaluation of the test's own tree agree on generated
// formulas; the printer's text reads back as the same formula.
TEST(Verdict, TableSolverAndRecursiveEvaluationAgreeOnGeneratedFormulas) {
    for (unsigned number = 1; number <= 1500; ++number) {
        // The two remainders run with periods 6 and 7, so every pairing of one to six variables
        // with an argument of one to seven comes up once in 42 numbers.
        int variables = 1 + number % 6;
        oracle::Generator generator(number, variables);
        auto tree = generator.Make(1 + static_cast<int>(number % 7));
        std::string text = generator.Write(*tree);
        SCOPED_TRACE("generated formula " + std::to_string(number) + ": " + text);
        logic::Formula f = logic::Parse(text);

        // The generated text may hold brackets that the printer leaves out, so it is the printed
        // text that must come back unchanged when parsed and printed again. The node count must
        // also stay the same.
        std::string printed = logic::ToText(f, f.conclusion);
        logic::Formula again = logic::Parse(printed);
        ASSERT_EQ(logic::ToText(again, again.conclusion), printed);
        ASSERT_EQ(again.nodes.size(), f.nodes.size());

        // The tree's variables v0.. that occur, in order: the formula's own.
        logic::TruthTable table(f, true);
        // The expected kind comes from the tree's values alone: no false row means a tautology, no
        // true row a contradiction, and both sorts a contingent formula.
        bool any_true = false, any_false = false;
        for (std::uint64_t r = 0; r < table.rows(); ++r) {
            std::vector<bool> values(variables);
            // A variable the formula does not use has no column, so a column's place is not its
            // variable's number. The number is read from the name: v3 fills values[3]. Variables
            // that do not occur stay false, which cannot change the result.
            for (std::size_t i = 0; i < f.variables.size(); ++i) values[std::stoi(f.variables[i].substr(1))] = table.value(i, r);
            bool expected = oracle::Value(*tree, values);
            ASSERT_EQ(table.value(table.columns() - 1, r), expected) << "row " << r;
            (expected ? any_true : any_false) = true;
        }
        VerdictKind kind = !any_false ? VerdictKind::Tautology : !any_true ? VerdictKind::Contradiction : VerdictKind::Contingent;
        EXPECT_EQ(logic::DecideByTable(f).kind, kind);
        logic::Verdict solved = *logic::DecideBySolver(f);
        EXPECT_EQ(solved.kind, kind);
        // The row goes back into the printed text, not the generated one, so this also relies on
        // printing to keep the variables and their order.
        if (solved.falsifying) {
            EXPECT_FALSE(ValueAt(printed, *solved.falsifying));
        }
        if (solved.satisfying) {
            EXPECT_TRUE(ValueAt(printed, *solved.satisfying));
        }
    }
}

// Pairs and triples of generated formulas asked whether they are equivalent and whether they
// are consistent: the table and the solver agree, and the rows they name do what they claim.
TEST(Verdict, TableAndSolverAgreeOnEquivalenceAndConsistencyOfGeneratedFormulas) {
    for (unsigned number = 1; number <= 600; ++number) {
        oracle::Generator generator(number, 1 + number % 4);
        std::vector<std::string> texts;
        for (int k = 0; k < 2 + static_cast<int>(number % 2); ++k) texts.push_back(generator.Write(*generator.Make(1 + number % 4)));
        SCOPED_TRACE("generated question " + std::to_string(number));
        // The views point into texts, which must not change while they are in use.
        std::vector<std::string_view> views(texts.begin(), texts.end());
        for (auto question : {logic::Question::Equivalence, logic::Question::Consistency}) {
            if (question == logic::Question::Equivalence) views.resize(2);
            logic::Formula f = logic::ParseTogether(views, question);
            logic::Verdict by_table = logic::DecideByTable(f), by_solver = *logic::DecideBySolver(f);
            ASSERT_EQ(by_table.kind, by_solver.kind);
            // Results gives the node of each formula asked about, in the order given, and those
            // node numbers index the values from ValuesAt.
            std::vector<logic::NodeId> parts = f.Results();
            // Table and solver may name different rows, and both can be right, so each row is
            // tested by itself and the two are not compared.
            for (const auto& row : {by_table.falsifying, by_solver.falsifying}) {
                if (!row) continue;
                std::vector<bool> values = logic::ValuesAt(f, *row);
                EXPECT_NE(values[parts[0]], values[parts[1]]) << "the formulas do not differ where it is said";
            }
            for (const auto& row : {by_table.satisfying, by_solver.satisfying}) {
                if (!row) continue;
                std::vector<bool> values = logic::ValuesAt(f, *row);
                for (logic::NodeId p : parts) EXPECT_TRUE(values[p]) << "a formula is false in the model";
            }
            // Verdict and row go together: a differing row is there unless the formulas are
            // equivalent, and a model is there exactly when they are consistent.
            if (question == logic::Question::Equivalence)
                EXPECT_EQ(by_table.kind == VerdictKind::Equivalent, !by_table.falsifying.has_value());
            else
                EXPECT_EQ(by_table.kind == VerdictKind::Consistent, by_table.satisfying.has_value());
        }
    }
}

// The order settles which of several rows is named. p V q is true at 01, 10 and 11, so counting up
// names 01 and counting down names 11.
TEST(Verdict, TrueFirstOrderNamesTheFirstRowFromTheTop) {
    logic::Formula f = logic::Parse("p & q -> r");  // false only at p=1 q=1 r=0
    EXPECT_EQ(logic::Describe(f, *logic::DecideByTable(f, logic::RowOrder::TrueFirst).falsifying, logic::ValueStyle::Letters),
              "p=T q=T r=F");
    logic::Formula g = logic::Parse("p V q");  // false at 00 only; true first at 11 from the top
    EXPECT_EQ(logic::Describe(g, *logic::DecideByTable(g, logic::RowOrder::TrueFirst).satisfying), "p=1 q=1");
    EXPECT_EQ(logic::Describe(g, *logic::DecideByTable(g).satisfying), "p=0 q=1");
}

// Chain(3, true) is ((p1->p2)&(p2->p3))->(p1->p3), a law by transitivity. With false the end is
// turned round to (p3->p1), which fails where p3 is true and p1 false.
std::string Chain(int n, bool law) {
    std::string text = "(";
    for (int i = 1; i < n; ++i) text += (i > 1 ? "&(p" : "(p") + std::to_string(i) + "->p" + std::to_string(i + 1) + ")";
    return text + (law ? ")->(p1->p" + std::to_string(n) + ")" : ")->(p" + std::to_string(n) + "->p1)");
}

TEST(Verdict, TheSolverDecidesChainsFarPastTheTable) {
    // A table would need 2 to the power of 10000 rows, so Decide can answer this only through the
    // solver.
    logic::Formula law = logic::Parse(Chain(10'000, true));
    EXPECT_EQ(law.variables.size(), 10'000u);
    EXPECT_EQ(logic::Decide(law)->kind, VerdictKind::Tautology);

    logic::Formula fallacy = logic::Parse(Chain(10'000, false));
    logic::Verdict v = *logic::Decide(fallacy);
    EXPECT_EQ(v.kind, VerdictKind::Contingent);
    // The only falsifying rows have p10000 true and p1 false with the chain holding between.
    ASSERT_TRUE(v.falsifying);
    // The assignment follows the order of the variables, so front is p1 and back is p10000.
    EXPECT_TRUE(v.falsifying->back());
    EXPECT_FALSE(v.falsifying->front());
    bool chain_holds = true;
    // The link from one variable to the next holds when the first is false or the second true. One
    // broken link would make the whole left side false, and the formula true.
    for (std::size_t i = 0; i + 1 < v.falsifying->size(); ++i) chain_holds = chain_holds && (!(*v.falsifying)[i] || (*v.falsifying)[i + 1]);
    EXPECT_TRUE(chain_holds);
}

// Far past any table: thirty or thousands of variables, through the solver.
TEST(Verdict, EquivalenceAndConsistencyAreDecidedAtAnySize) {
    std::string forward, backward, sentences;
    for (int i = 1; i < 40; ++i) {
        // Each link of backward is the contrapositive of the same link in forward, so the two say
        // the same thing link by link. The sentences are those links again, set apart by
        // semicolons as formulas to be true together.
        std::string a = "A" + std::to_string(i), b = "A" + std::to_string(i + 1);
        forward += (i > 1 ? "&(" : "(") + a + "->" + b + ")";
        backward += (i > 1 ? "&(~" : "(~") + b + "->~" + a + ")";
        sentences += a + "->" + b + ";";
    }
    logic::Formula same = logic::ParseTogether({forward, backward}, logic::Question::Equivalence);
    EXPECT_EQ(same.variables.size(), 40u);
    EXPECT_EQ(logic::Decide(same)->kind, VerdictKind::Equivalent);
    logic::Formula other = logic::ParseTogether({forward, backward + "&A1"}, logic::Question::Equivalence);
    logic::Verdict differ = *logic::Decide(other);
    ASSERT_EQ(differ.kind, VerdictKind::NotEquivalent);
    EXPECT_FALSE(differ.falsifying->front());  // only A1 false tells them apart

    // A1 runs along the links and forces A40 to be true, against ~A40. With ~A1 and A40 instead,
    // the links can all hold, and the model must show both ends.
    EXPECT_EQ(logic::Decide(logic::Parse(sentences + "A1;~A40"))->kind, VerdictKind::Inconsistent);
    logic::Verdict model = *logic::Decide(logic::Parse(sentences + "~A1;A40"));
    ASSERT_EQ(model.kind, VerdictKind::Consistent);
    EXPECT_FALSE(model.satisfying->front());
    EXPECT_TRUE(model.satisfying->back());
}

TEST(Verdict, AStopRequestEndsTheSolverWithNoVerdict) {
    // The flag is raised before the solver starts, so the outcome does not hang on timing. With
    // 200 variables the question is also beyond any table.
    std::atomic<bool> stop{true};
    EXPECT_FALSE(logic::DecideBySolver(logic::Parse(Chain(200, false)), &stop).has_value());
}

}  // namespace
