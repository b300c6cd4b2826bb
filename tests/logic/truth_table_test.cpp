/*
 * Checks the layout and values of truth tables built from parsed formulas: which columns there
 * are, in what order, and what each row holds. Heads and Column turn a table into plain strings so
 * that a whole table can be compared at a glance. The later tests go to the limits, where a table
 * with too many variables or too many step columns must be refused by an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/formula_parser.h"
#include "logic/truth_table.h"

namespace {

std::vector<std::string> Heads(const logic::TruthTable& t) {
    std::vector<std::string> heads;
    for (std::size_t c = 0; c < t.columns(); ++c) heads.push_back(t.head(c));
    return heads;
}

// Character r of the result is the value in row r, so the string reads down the column from the
// top.
std::string Column(const logic::TruthTable& t, std::size_t c) {
    std::string bits;
    for (std::uint64_t r = 0; r < t.rows(); ++r) bits += t.value(c, r) ? '1' : '0';
    return bits;
}

TEST(TruthTable, RowsCountInBaseTwoWithTheFirstVariableMostSignificant) {
    logic::TruthTable t(logic::Parse("r & (q V p)"), false);
    // The variables stand as p, q, r although r is written first. In column 3 the ones fall at
    // rows 3, 5 and 7, where r is 1 and p or q is too.
    EXPECT_EQ(Heads(t), (std::vector<std::string>{"p", "q", "r", "r&(qVp)"}));
    EXPECT_EQ(Column(t, 0), "00001111");
    EXPECT_EQ(Column(t, 1), "00110011");
    EXPECT_EQ(Column(t, 2), "01010101");
    EXPECT_EQ(Column(t, 3), "00010101");
}

TEST(TruthTable, StepColumnsShowEachDistinctSubformulaInnerBeforeOuter) {
    logic::TruthTable t(logic::Parse("((p->q)&~p)->~q"), true);
    EXPECT_EQ(Heads(t), (std::vector<std::string>{"p", "q", "p->q", "\u00ACp", "(p->q)&\u00ACp", "\u00ACq",
                                                  "(p->q)&\u00ACp->\u00ACq"}));
    EXPECT_EQ(Column(t, 4), "1100");
    // The one zero is row 1, p=0 q=1: there (p->q)&¬p is true and ¬q is false.
    EXPECT_EQ(Column(t, 6), "1011");
    // Written twice, shown once.
    EXPECT_EQ(logic::TruthTable(logic::Parse("(p&q) V ~(p&q)"), true).columns(), 5u);
}

TEST(TruthTable, AnArgumentEndsWithAColumnForEachPremiseAndTheConclusion) {
    // Steps are off, yet each premise keeps a column of its own, because an argument has no single
    // formula to show.
    logic::TruthTable t(logic::Parse("p->q, ~q |= ~p"), false);
    EXPECT_EQ(Heads(t), (std::vector<std::string>{"p", "q", "p->q", "\u00ACq", "\u00ACp"}));
    EXPECT_EQ(Column(t, 2), "1101");
    EXPECT_EQ(Column(t, 4), "1100");
}

TEST(TruthTable, WordsAcrossSixtyFourRowsAndTheTwentyVariableLimit) {
    // p1 is the top bit of a 2^20-row table; x&~x is false everywhere, its negation true.
    std::string text = "p1";
    for (int i = 2; i <= 20; ++i) text += " & p" + std::to_string(i);
    // The formula is true where all twenty variables are, or where p1 is true and p20 false. The
    // rows below probe each side of that and both ends of the table.
    logic::TruthTable t(logic::Parse("(" + text + ") V p1 & ~p20"), false);
    ASSERT_EQ(t.rows(), std::uint64_t{1} << 20);
    std::size_t last = t.columns() - 1;
    EXPECT_FALSE(t.value(last, 0));
    EXPECT_FALSE(t.value(last, (1u << 19) - 1));
    EXPECT_TRUE(t.value(last, 1u << 19));           // p1=1, all else 0
    EXPECT_FALSE(t.value(last, (1u << 19) + 1));    // p20=1 too
    EXPECT_TRUE(t.value(last, (1u << 20) - 1));     // all true
    EXPECT_TRUE(t.value(0, 1u << 19));
    // Column 19 is p20, the lowest bit of the row number, so it is true in odd rows. Row 64 is the
    // first one past a full word of 64 rows.
    EXPECT_TRUE(t.value(19, 1));
    EXPECT_FALSE(t.value(19, 64));

    EXPECT_THROW(logic::TruthTable(logic::Parse(text + " & p21"), false), logic::TableTooLarge);
    // EXPECT_THROW cannot look at the message, so the table is built again to read it. That
    // something is thrown at all is settled by the check above.
    try {
        logic::TruthTable(logic::Parse(text + " & p21"), false);
    } catch (const logic::TableTooLarge& e) {
        EXPECT_STREQ(e.what(), "the table is too large: 21 variables, at most 20 have a table");
    }
}

TEST(TruthTable, TooManyStepColumnsAreRefusedNotComputed) {
    // With one variable the table has only two rows, but its steps would take 1101 columns: p and
    // each of the 1100 negations. Without steps there are two columns, and the same formula is
    // accepted.
    std::string text = "p";
    for (int i = 0; i < 1100; ++i) text = "~" + text;
    EXPECT_NO_THROW(logic::TruthTable(logic::Parse(text), false));
    EXPECT_THROW(logic::TruthTable(logic::Parse(text), true), logic::TableTooLarge);
}

}  // namespace
