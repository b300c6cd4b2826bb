// Grading a student's table: each cell by its connective on the student's own operands.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "practice/grade_report.h"
#include "practice/variant.h"
#include "practice_fixture.h"

namespace {

using practice::CellFinding;
using practice::Choice;
using practice::RowFinding;
using practice::VerdictFinding;
using practice_test::Exercise;

constexpr bool T = true, F = false;

TEST(Grading, TheTrueTableScoresEveryPoint) {
    for (const char* line : {"1 table: (A -> B) V (B -> A)", "1 argument: A V B, B V C, ~B |= A & C",
                             "1 equivalent: ~(A & B) ; ~A V ~B", "1 consistent: A -> B ; B -> C ; A & ~C",
                             "1 argument: A -> B, A |= B"}) {
        Exercise e(line);
        e.FillTruly();
        practice::ExerciseGrade grade = e.Grade();
        EXPECT_EQ(grade.score, grade.max) << line;
        EXPECT_TRUE(grade.cells.empty()) << line;
        EXPECT_EQ(grade.verdict, VerdictFinding::Right) << line;
    }
}

// Rows true-first: A B = TT, TF, FT, FF.
TEST(Grading, AWrongCellIsAMistakeAndTheCellsAboveItAreCarriedOver) {
    Exercise e("1 table: ~(A & B) V A");
    e.FillTruly();
    // Row 1: A & B is T; the student writes F, then carries it on: ~(A & B) = T, and the
    // disjunction T. The first is a mistake, the second carried over, the third right.
    e.student.cells[0][e.Column("A & B")] = F;
    e.student.cells[0][e.Column("~(A & B)")] = T;
    practice::ExerciseGrade grade = e.Grade();
    EXPECT_EQ(e.At(grade, 0, "A & B"), CellFinding::Mistake);
    EXPECT_EQ(e.At(grade, 0, "~(A & B)"), CellFinding::CarriedOver);
    EXPECT_EQ(e.At(grade, 0, "~(A & B) | A"), CellFinding::Right);
    EXPECT_EQ(grade.score, grade.max - 1);
    // A cell that matches the true table but not the student's own operands is a mistake too.
    e.student.cells[0][e.Column("~(A & B)")] = F;
    grade = e.Grade();
    EXPECT_EQ(e.At(grade, 0, "~(A & B)"), CellFinding::Mistake);
    EXPECT_EQ(grade.cells[1].why(), "mistake: ¬F is T");
}

TEST(Grading, ABlankInASettledRowIsAllowedAndOtherwiseCostsItsPoint) {
    Exercise e("1 table: (A -> B) V (B -> A)");
    e.FillTruly();
    // Row 2 (A=T, B=F): B -> A is T, so the disjunction is T whatever A -> B holds.
    e.student.cells[1][e.Column("A -> B")] = std::nullopt;
    // Row 3 (A=F, B=T): A -> B is T; leaving it blank along with B -> A leaves the row open.
    e.student.cells[2][e.Column("A -> B")] = std::nullopt;
    e.student.cells[2][e.Column("B -> A")] = std::nullopt;
    // Row 4: the main column is never left blank.
    e.student.cells[3][e.Column("(A -> B) | (B -> A)")] = std::nullopt;
    practice::ExerciseGrade grade = e.Grade();
    EXPECT_EQ(e.At(grade, 1, "A -> B"), CellFinding::BlankAllowed);
    EXPECT_EQ(e.At(grade, 2, "A -> B"), CellFinding::Blank);
    EXPECT_EQ(e.At(grade, 2, "B -> A"), CellFinding::Blank);
    EXPECT_EQ(e.At(grade, 3, "(A -> B) | (B -> A)"), CellFinding::Blank);
    EXPECT_EQ(grade.score, grade.max - 3);
}

TEST(Grading, AFalseAntecedentSettlesTheRow) {
    Exercise e("1 table: A -> (B & C)");
    e.FillTruly();
    for (std::size_t r = 4; r < 8; ++r) e.student.cells[r][e.Column("B & C")] = std::nullopt;  // A = F
    e.student.cells[0][e.Column("B & C")] = std::nullopt;                                    // A = T
    practice::ExerciseGrade grade = e.Grade();
    for (std::size_t r = 4; r < 8; ++r) EXPECT_EQ(e.At(grade, r, "B & C"), CellFinding::BlankAllowed);
    EXPECT_EQ(e.At(grade, 0, "B & C"), CellFinding::Blank);
}

// The student's own wrong antecedent settles nothing: only a true value excuses a blank.
TEST(Grading, AWrongCellDoesNotExcuseTheBlanksItWouldSettle) {
    Exercise e("1 table: (A & B) -> (C | D)");
    e.FillTruly();
    std::size_t left = e.Column("A & B"), right = e.Column("C | D"), main = e.Column("A & B -> C | D");
    for (std::size_t r = 0; r < 16; ++r) {
        e.student.cells[r][left] = F;
        e.student.cells[r][right] = std::nullopt;
        e.student.cells[r][main] = T;
    }
    practice::ExerciseGrade grade = e.Grade();
    int allowed = 0, blank = 0;
    for (std::size_t r = 0; r < 16; ++r) {
        bool both = e.table->Value(r, 0) && e.table->Value(r, 1);
        EXPECT_EQ(e.At(grade, r, "A & B"), both ? CellFinding::Mistake : CellFinding::Right) << r;
        EXPECT_EQ(e.At(grade, r, "C | D"), both ? CellFinding::Blank : CellFinding::BlankAllowed) << r;
        allowed += e.At(grade, r, "C | D") == CellFinding::BlankAllowed;
        blank += e.At(grade, r, "C | D") == CellFinding::Blank;
    }
    EXPECT_EQ(allowed, 12);
    EXPECT_EQ(blank, 4);
    // 48 cells: 4 wrong antecedents, 4 blanks, and the main column's one false row written T.
    EXPECT_EQ(grade.score, grade.max - 9);
}

struct ConfusionCase {
    const char* formula;
    logic::Op computes;
    const char* shown;
};

class Confused : public ::testing::TestWithParam<ConfusionCase> {};

// A column filled as another connective computes it, on every row, is named once.
TEST_P(Confused, AColumnFilledAsAnotherConnectiveNamesIt) {
    Exercise e(std::string("1 table: ") + GetParam().formula);
    e.FillTruly();
    std::size_t main = e.table->columns() - 1;
    for (std::size_t r = 0; r < 4; ++r) {
        std::vector<bool> row = e.table->Assignment(r);
        e.student.cells[r][main] = logic::Apply(GetParam().computes, row[0], row[1]);
    }
    practice::ExerciseGrade grade = e.Grade();
    ASSERT_EQ(grade.confused.size(), 1u);
    EXPECT_EQ(grade.confused[0].computes, GetParam().computes);
    std::vector<std::string> lines = practice::DescribeFindings(grade);
    EXPECT_NE(std::find(lines.begin(), lines.end(), GetParam().shown), lines.end()) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Confused,
    ::testing::Values(ConfusionCase{"A -> B", logic::Op::Eqv, "the column A -> B computes ↔, not →"},
                      ConfusionCase{"A & B", logic::Op::Or, "the column A & B computes ∨, not ∧"},
                      ConfusionCase{"A | B", logic::Op::Xor, "the column A | B computes ⊕, not ∨"},
                      ConfusionCase{"A | B", logic::Op::And, "the column A | B computes ∧, not ∨"},
                      ConfusionCase{"A <-> B", logic::Op::Imp, "the column A <-> B computes →, not ↔"},
                      ConfusionCase{"A xor B", logic::Op::Eqv, "the column A xor B computes ↔, not ⊕"},
                      ConfusionCase{"A nand B", logic::Op::Nor, "the column A nand B computes ↓, not ↑"},
                      ConfusionCase{"A nor B", logic::Op::And, "the column A nor B computes ∧, not ↓"}));

TEST(Grading, WrongValuesThatNoConnectiveGivesAreNoConfusion) {
    // Columns of mistakes that are no connective of the operands: constant, a copy of an
    // operand, the negation of one, and values that differ on two rows alike.
    const std::vector<std::vector<bool>> columns = {{T, T, T, T}, {T, T, F, F}, {F, F, T, T}, {T, F, T, F}, {F, T, T, F}};
    for (const auto& column : columns) {
        Exercise e("1 table: (A -> B) & A");
        e.FillTruly();
        for (std::size_t r = 0; r < 4; ++r) e.student.cells[r][e.Column("A -> B")] = column[r];
        practice::ExerciseGrade grade = e.Grade();
        bool mistaken = false;
        for (const auto& cell : grade.cells) mistaken = mistaken || cell.finding == CellFinding::Mistake;
        EXPECT_TRUE(mistaken);
        if (column == std::vector<bool>{F, T, T, F}) {
            // ⊕ of the operands: that one is a confusion.
            ASSERT_EQ(grade.confused.size(), 1u);
            EXPECT_EQ(grade.confused[0].computes, logic::Op::Xor);
        } else {
            EXPECT_TRUE(grade.confused.empty());
        }
    }
}

TEST(Grading, TheVerdictIsRightWrongMissingOrFollowsTheStudentsOwnTable) {
    Exercise e("1 table: A -> (B -> A)");
    e.FillTruly();
    EXPECT_EQ(e.Grade().verdict, VerdictFinding::Right);
    e.student.verdict = std::nullopt;
    EXPECT_EQ(e.Grade().verdict, VerdictFinding::Missing);
    e.student.verdict = Choice::Contradiction;
    EXPECT_EQ(e.Grade().verdict, VerdictFinding::Wrong);
    // One main cell wrongly F: the student's own table says contingent.
    e.student.cells[1][e.table->columns() - 1] = F;
    e.student.verdict = Choice::Contingent;
    practice::ExerciseGrade grade = e.Grade();
    EXPECT_EQ(grade.verdict, VerdictFinding::FollowsOwnTable);
    EXPECT_EQ(grade.score, grade.max - 2);  // the mistake and the verdict
    // The true verdict still scores, whatever the table.
    e.student.verdict = Choice::Tautology;
    EXPECT_EQ(e.Grade().verdict, VerdictFinding::Right);
}

TEST(Grading, MarkedRowsAreJudgedAndInvalidNeedsOne) {
    Exercise e("1 argument: A | B, ~B |= B");  // counterexample: A=T B=F, row 2
    e.FillTruly();
    ASSERT_EQ(e.student.verdict, Choice::Invalid);
    ASSERT_TRUE(e.student.marked[1]);
    practice::ExerciseGrade grade = e.Grade();
    EXPECT_TRUE(grade.rows_scored);
    e.student.marked[0] = true;  // A=T B=T: the second premise is false
    grade = e.Grade();
    ASSERT_EQ(grade.rows.size(), 1u);
    EXPECT_EQ(grade.rows[0].finding, RowFinding::Wrong);
    EXPECT_EQ(grade.rows[0].why, "premise 2 is F on this row");
    EXPECT_FALSE(grade.rows_scored);
    e.student.marked = {false, false, false, false};
    grade = e.Grade();
    EXPECT_EQ(grade.verdict, VerdictFinding::Wrong);
    ASSERT_EQ(grade.rows.size(), 1u);
    EXPECT_EQ(grade.rows[0].finding, RowFinding::Missing);
    EXPECT_EQ(grade.rows[0].row, 1u);
}

TEST(Grading, APartialExerciseIsOneRowOrNoneProvedBySolver) {
    Exercise e("1 partial: (U & T) -> (S & W) = F");
    auto set = [&](std::vector<bool> values) {
        for (std::size_t v = 0; v < values.size(); ++v) e.student.cells[0][v] = values[v];
    };
    // Letters in order S, T, U, W.
    set({F, T, T, T});
    EXPECT_EQ(e.Grade().verdict, VerdictFinding::Right);
    EXPECT_EQ(e.Grade().score, 1);
    set({T, T, T, T});
    EXPECT_EQ(e.Grade().verdict, VerdictFinding::Wrong);
    e.student.verdict = Choice::None;
    EXPECT_EQ(e.Grade().verdict, VerdictFinding::Wrong);

    Exercise never("1 partial: A -> (B -> A) = F");
    never.student.verdict = Choice::None;
    EXPECT_EQ(never.Grade().verdict, VerdictFinding::Right);
    never.student.verdict = std::nullopt;
    EXPECT_EQ(never.Grade().verdict, VerdictFinding::Missing);
}

TEST(Grading, StudentAssignmentsOutOfOrderAreReportedAndTheRowJudgedAsWritten) {
    Exercise e("assignments: student\n1 table: A & B");
    e.FillTruly();
    // Rows 1 and 2 swapped, each filled rightly for the row the student wrote.
    std::swap(e.student.cells[0], e.student.cells[1]);
    practice::ExerciseGrade grade = e.Grade();
    EXPECT_EQ(grade.grid[0][1], CellFinding::Assignment);
    EXPECT_EQ(grade.grid[1][1], CellFinding::Assignment);
    EXPECT_EQ(grade.grid[0][0], CellFinding::Right);  // A is T on both
    EXPECT_EQ(grade.grid[0][2], CellFinding::Right);
    EXPECT_EQ(grade.grid[1][2], CellFinding::Right);
    EXPECT_EQ(grade.score, grade.max);
}

// Under `assignments: student` each assignment earns its cells once: a row written again is
// named, its cells lost, and the assignment it leaves out costs them.
TEST(Grading, ARowWrittenTwiceUnderStudentAssignmentsEarnsItsCellsOnce) {
    Exercise e("assignments: student\n1 table: A & B");
    e.FillTruly();
    e.student.cells[3] = e.student.cells[0];  // the row T T again, in place of F F
    practice::ExerciseGrade grade = e.Grade();
    EXPECT_EQ(grade.grid[3][2], CellFinding::Repeated);
    EXPECT_EQ(grade.grid[0][2], CellFinding::Right);
    EXPECT_EQ(grade.score, grade.max - 1);  // its one cell
    bool named = false;
    for (const practice::CellGrade& cell : grade.cells)
        if (cell.finding == CellFinding::Repeated) named = cell.why().starts_with("row 1 has the same letters' values");
    EXPECT_TRUE(named);
    // The same table with every row written once, in any order, keeps every point.
    std::swap(e.student.cells[3], e.student.cells[1]);
    e.student.cells[1] = {F, F, F};
    EXPECT_EQ(e.Grade().score, e.Grade().max);
}

// An exercise with nothing written is not answered: no point, and one line in every report,
// not a finding for each blank cell.
TEST(Grading, AnUntouchedExerciseIsNotAnsweredAndScoresNothing) {
    for (const char* sheet : {"1 table: (A -> B) V (B -> A)", "1 argument: A V B, ~B |= A", "1 partial: A & ~B = T",
                              "assignments: student\n1 table: A & B"}) {
        SCOPED_TRACE(sheet);
        Exercise e(sheet);
        practice::ExerciseGrade grade = e.Grade();
        EXPECT_FALSE(grade.answered);
        EXPECT_EQ(grade.score, 0);
        EXPECT_EQ(practice::DescribeFindings(grade), std::vector<std::string>{"not answered"});
        // One value written is an answer, graded cell by cell.
        e.student.cells[0][e.table->columns() - 1] = true;
        EXPECT_TRUE(e.Grade().answered);
    }
}

// What a student reads says what happened in words; the status names are for the JSON alone.
TEST(Grading, FindingsAreInWordsNotStatusNames) {
    std::mt19937_64 random(25);
    const std::vector<logic::Op> ops{logic::Op::Not, logic::Op::And, logic::Op::Or, logic::Op::Imp};
    const practice::ExerciseKind kinds[] = {practice::ExerciseKind::Table, practice::ExerciseKind::Argument,
                                            practice::ExerciseKind::Equivalent, practice::ExerciseKind::Consistent};
    for (int round = 0; round < 100; ++round) {
        Exercise e(practice::RandomSheet(kinds[round % 4], 2 + round % 3, ops, random()));
        e.FillTruly();
        for (auto& row : e.student.cells)
            for (std::size_t c = e.table->variables(); c < row.size(); ++c)
                if (random() % 4 == 0) row[c] = random() % 3 ? std::optional<bool>(random() % 2) : std::nullopt;
        for (std::size_t r = 0; r < e.student.marked.size(); ++r)
            if (random() % 3 == 0) e.student.marked[r] = !e.student.marked[r];
        for (const std::string& line : practice::DescribeFindings(e.Grade()))
            for (const char* status : {"follows-own-table", "carried-over", "blank-allowed", "not-equivalent", ": missing", "marked row"})
                EXPECT_EQ(line.find(status), std::string::npos) << line;
    }
    Exercise own("1 table: A & B");
    own.FillTruly();
    own.student.cells[0][2] = false;  // T ∧ T written F: the student's table now has no true row
    own.student.verdict = practice::Choice::Contradiction;
    EXPECT_EQ(practice::DescribeFindings(own.Grade()).back(),
              "verdict: it follows from your own table, but the table has mistakes; mend the table first");
    Exercise marks("1 argument: A |= B");
    marks.FillTruly();
    std::fill(marks.student.marked.begin(), marks.student.marked.end(), false);
    marks.student.marked[0] = true;  // A=T B=T: no counterexample
    std::vector<std::string> lines = practice::DescribeFindings(marks.Grade());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "row 1 is marked, but should not be: the conclusion is T on this row"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "row 2 should be marked: a counterexample, not marked"), lines.end());
}

// Under `assignments: student` one row written again and again, each filled rightly for itself,
// must not stand for the table: the verdict and the marks are judged against the true table.
TEST(Grading, ARowRepeatedUnderStudentAssignmentsEarnsNoVerdictOrMarks) {
    struct Case {
        const char* sheet;
        practice::Choice claimed;  // what one row alone would "show"
    };
    const Case cases[] = {
        {"assignments: student\n1 table: A | ~A & B", practice::Choice::Tautology},       // contingent in truth
        {"assignments: student\n1 argument: A |= B", practice::Choice::Valid},           // invalid in truth
        {"assignments: student\n1 equivalent: A ; A & B", practice::Choice::Equivalent},  // not equivalent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        Exercise e(c.sheet);
        e.FillTruly();
        // Every row made a copy of the row where both letters are true.
        std::size_t all_true = 0;
        for (std::size_t r = 0; r < e.table->rows(); ++r) {
            std::vector<bool> a = e.table->Assignment(r);
            if (std::all_of(a.begin(), a.end(), [](bool v) { return v; })) all_true = r;
        }
        for (std::size_t r = 0; r < e.table->rows(); ++r) e.student.cells[r] = e.student.cells[all_true];
        std::fill(e.student.marked.begin(), e.student.marked.end(), false);
        e.student.verdict = c.claimed;
        practice::ExerciseGrade grade = e.Grade();
        EXPECT_NE(grade.verdict, VerdictFinding::Right);
        if (practice::MarksRows(e.table->exercise().kind)) {
            EXPECT_FALSE(grade.rows_scored);
        }
        EXPECT_LE(grade.score, grade.max - 1);
        bool assignment_found = false;
        for (const auto& cell : grade.cells) assignment_found = assignment_found || cell.finding == CellFinding::Assignment;
        EXPECT_TRUE(assignment_found);
    }
}

// The same over generated exercises: a table of one row repeated earns its verdict and marks
// only when they are right for the true table, and no grade passes its maximum.
TEST(Grading, RepeatedRowsNeverEarnWhatTheTrueTableDenies) {
    std::mt19937_64 random(24);
    const practice::ExerciseKind kinds[] = {practice::ExerciseKind::Table, practice::ExerciseKind::Argument,
                                            practice::ExerciseKind::Equivalent, practice::ExerciseKind::Consistent};
    const std::vector<logic::Op> ops{logic::Op::Not, logic::Op::And, logic::Op::Or, logic::Op::Imp, logic::Op::Eqv};
    for (int round = 0; round < 200; ++round) {
        std::string text = "assignments: student\n" + practice::RandomSheet(kinds[round % 4], 2 + round % 3, ops, random());
        Exercise e(text);
        Exercise truth(text);
        truth.FillTruly();
        e.FillTruly();
        std::size_t copy = random() % e.table->rows();
        for (std::size_t r = 0; r < e.table->rows(); ++r) e.student.cells[r] = e.student.cells[copy];
        for (std::size_t r = 0; r < e.student.marked.size(); ++r) e.student.marked[r] = random() % 2;
        const practice::Choice choices[] = {practice::Choice::Tautology, practice::Choice::Contradiction, practice::Choice::Contingent,
                                            practice::Choice::Valid, practice::Choice::Invalid, practice::Choice::Equivalent,
                                            practice::Choice::NotEquivalent, practice::Choice::Consistent, practice::Choice::Inconsistent};
        e.student.verdict = choices[random() % 9];
        practice::ExerciseGrade grade = e.Grade();
        SCOPED_TRACE(text);
        EXPECT_LE(grade.score, grade.max);
        if (grade.verdict == VerdictFinding::Right) {
            EXPECT_EQ(e.student.verdict, truth.student.verdict);
        }
        if (grade.rows_scored && e.table->rows() > 1) {
            EXPECT_EQ(e.student.marked, truth.student.marked);
        }
    }
}

// Take the true table of a generated exercise, flip k cells: every flipped cell is reported,
// no cell that is right from its own row's operands is a mistake, and the score falls by
// exactly the number of mistakes.
TEST(Grading, FlippedCellsAreEveryOneReportedAndScoredExactly) {
    std::mt19937_64 random(2026);
    const practice::ExerciseKind kinds[] = {practice::ExerciseKind::Table, practice::ExerciseKind::Argument,
                                            practice::ExerciseKind::Equivalent, practice::ExerciseKind::Consistent};
    const std::vector<logic::Op> ops{logic::Op::Not, logic::Op::And, logic::Op::Or, logic::Op::Imp,
                                     logic::Op::Eqv, logic::Op::Xor, logic::Op::Nand, logic::Op::Nor};
    for (int round = 0; round < 300; ++round) {
        Exercise e(practice::RandomSheet(kinds[round % 4], 2 + round % 4, ops, random()));
        e.FillTruly();
        std::size_t first = e.table->variables(), columns = e.table->columns() - first;
        std::set<std::pair<std::size_t, std::size_t>> flipped;
        for (int k = random() % 6; k > 0; --k) {
            std::size_t r = random() % e.table->rows(), c = first + random() % columns;
            e.student.cells[r][c] = !*e.student.cells[r][c];
            if (!flipped.insert({r, c}).second) flipped.erase({r, c});
        }
        practice::ExerciseGrade grade = e.Grade();
        int mistakes = 0;
        for (std::size_t r = 0; r < e.table->rows(); ++r)
            for (std::size_t c = first; c < e.table->columns(); ++c) {
                CellFinding finding = grade.grid[r][c];
                if (flipped.count({r, c})) {
                    EXPECT_NE(finding, CellFinding::Right) << e.sheet.exercises[0].text;
                }
                if (finding != CellFinding::Mistake) continue;
                ++mistakes;
                // A mistake is never what the connective gives from the cell's own operands.
                const logic::Node& n = e.sheet.exercises[0].formula.nodes[e.table->node(c)];
                auto own = [&](logic::NodeId id) { return *e.student.cells[r][*e.table->ColumnOf(id)]; };
                bool a = n.op == logic::Op::Var ? own(e.table->node(c)) : own(n.left);
                bool b = n.op == logic::Op::Not || n.op == logic::Op::Var ? false : own(n.right);
                bool expected = n.op == logic::Op::Var ? a : logic::Apply(n.op, a, b);
                EXPECT_NE(*e.student.cells[r][c], expected) << e.sheet.exercises[0].text;
            }
        EXPECT_EQ(grade.score, grade.max - mistakes) << e.sheet.exercises[0].text;
        EXPECT_EQ(grade.verdict, VerdictFinding::Right);
        if (!flipped.empty()) {
            EXPECT_GT(mistakes, 0);
        }
    }
}

}  // namespace
