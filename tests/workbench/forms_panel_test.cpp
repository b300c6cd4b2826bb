// The formula window's normal forms and Karnaugh map, driven by keys and clicks.
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include "formula_window_fixture.h"
#include "workbench/formula/forms_panel.h"
#include "workbench/formula/karnaugh_map.h"

namespace {

using FormsInTheWindow = FormulaWindowTest;

std::string Text(QLineEdit* field) { return field->text().toStdString(); }

TEST_F(FormsInTheWindow, CtrlKShowsEachFormWithItsCostAndItFollowsTheFormula) {
    FormsPanel* panel = window.Forms();
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClick(window.Field(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(panel->isVisible());
    // Typed with the panel already open, so its fields have to follow each edit, the unfinished
    // formulas on the way included.
    QTest::keyClicks(window.Field(), "A -> B");
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::Nnf)), "\u00ACA \u2228 B");
    // One term for each true row, in table order: A -> B is true at 00, 01 and 11, which gives
    // three terms.
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::FullDnf)), "\u00ACA \u2227 \u00ACB \u2228 \u00ACA \u2227 B \u2228 A \u2227 B");
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::MinDnf)), "\u00ACA \u2228 B");
    // Two terms of one literal each, ¬A and B.
    EXPECT_EQ(panel->CostLabel(forms::FormKind::MinDnf)->text().toStdString(), "2 terms, 2 literals, proven minimal");
    EXPECT_EQ(panel->FormField(forms::FormKind::MinCnf)->accessibleName().toStdString(), "Minimal CNF");
    // The symbols follow the View menu, and Copy copies.
    window.SetSymbols(logic::Symbols::Ascii);
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::MinDnf)), "~A | B");
    // The fourth push button in the order of the panel's children. Its click must copy the minimal
    // DNF, so a button added before it shifts this index.
    auto* copy = panel->findChildren<QPushButton*>().at(3);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "~A | B");
    // An argument has no normal form, and says so.
    Type("A, B |= A");
    // The field is emptied, so the form of the formula before cannot be taken for the argument's.
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::Nnf)), "");
    EXPECT_NE(panel->Status()->text().indexOf("one formula"), -1);
    QTest::keyClick(window.Field(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(FormsInTheWindow, TheMapShowsTheGroupsOfTheMinimalFormsAndAClickPicksTheRow) {
    window.SetFormsShown(true);
    QTest::keyClicks(window.Field(), "~B & ~D | A & B & C");
    KarnaughMap* map = window.Forms()->Map();
    ASSERT_TRUE(map->isVisible());
    ASSERT_EQ(map->model()->rowCount(), 4);
    ASSERT_EQ(map->model()->columnCount(), 4);
    // One group is the four corners, ¬B ∧ ¬D; the other is the pair A ∧ B ∧ C with either value of
    // D.
    EXPECT_EQ(map->GroupCount(), 2u);
    // Heads run in Gray code, 00, 01, 11, 10, so neighbours differ in one variable and the last
    // index is 10, not 11.
    EXPECT_EQ(map->model()->headerData(3, Qt::Horizontal).toString().toStdString(), "C=1 D=0");
    EXPECT_EQ(map->model()->headerData(3, Qt::Vertical).toString().toStdString(), "A=1 B=0");
    // The bottom right corner: A=1 B=0 C=1 D=0, row 11, one of the four corners of ¬B ∧ ¬D.
    QModelIndex corner = map->model()->index(3, 3);
    EXPECT_EQ(corner.data().toString().toStdString(), "1");
    EXPECT_EQ(corner.data(Qt::AccessibleTextRole).toString().toStdString(), "row 11, value 1, in the group \u00ACB \u2227 \u00ACD");
    // Column 2 is C=1 D=1, so the cell is 0011, or 3, and row 4 counted from one. A zero belongs
    // to no group of the DNF, so the text ends with the value.
    EXPECT_EQ(map->model()->index(0, 2).data(Qt::AccessibleTextRole).toString().toStdString(), "row 4, value 0");

    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, map->visualRect(corner).center());
    // Row 11 counted from one is index 10 in the table.
    EXPECT_EQ(window.Table()->currentIndex().row(), 10);
    window.SetOrder(logic::RowOrder::TrueFirst);
    // The map does not turn round with the table: this cell is still 1010, or 10, which the
    // reversed table holds at 15 - 10 = 5.
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, map->visualRect(map->model()->index(3, 3)).center());
    EXPECT_EQ(window.Table()->currentIndex().row(), 5);  // 16 - 11 from the top

    // The zeros of the minimal CNF instead: (B ∨ D) ∧ (¬B ∨ A) ∧ (¬B ∨ C) has three clauses.
    window.Forms()->ZerosBox()->setChecked(true);
    EXPECT_EQ(map->GroupCount(), 3u);
    // The cell that had no group above has one now, because the zeros are grouped.
    EXPECT_NE(map->model()->index(0, 2).data(Qt::AccessibleTextRole).toString().indexOf("in the group"), -1);
}

TEST_F(FormsInTheWindow, AColumnWithDontCaresTakesThePlaceOfTheFormula) {
    window.SetFormsShown(true);
    QTest::keyClicks(window.Field(), "p & q");
    FormsPanel* panel = window.Forms();
    QTest::keyClicks(panel->ColumnVariablesField(), "A,B,C,D");
    QTest::keyClicks(panel->ColumnField(), "1-10");
    // Four variables need 16 values and only 4 are typed.
    EXPECT_NE(panel->Status()->text().indexOf("The column: the column has 4 values"), -1) << panel->Status()->text().toStdString();
    // A column that cannot be used leaves the forms empty; it does not fall back to p & q.
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::MinDnf)), "");
    // Twelve more keys after "1-10" complete the 16 values: rows 1 and 3 are true, row 4 is false
    // and the other thirteen are open.
    QTest::keyClicks(panel->ColumnField(), "------------");
    EXPECT_EQ(panel->Status()->text().toStdString(), "");
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::MinDnf)), "\u00ACD");  // the don't cares used
    // The full form lists the rows given as 1 and no others: 0000 and 0010.
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::FullDnf)),
              "\u00ACA \u2227 \u00ACB \u2227 \u00ACC \u2227 \u00ACD \u2228 \u00ACA \u2227 \u00ACB \u2227 C \u2227 \u00ACD");
    QModelIndex outside = panel->Map()->model()->index(0, 1);  // A=0 B=0 C=0 D=1: row 2
    EXPECT_EQ(outside.data().toString().toStdString(), "-");
    EXPECT_EQ(outside.data(Qt::AccessibleTextRole).toString().toStdString(), "row 2, value does not matter");
    QModelIndex used = panel->Map()->model()->index(1, 0);  // A=0 B=1 C=0 D=0: row 5, taken into ¬D
    EXPECT_EQ(used.data(Qt::AccessibleTextRole).toString().toStdString(), "row 5, value does not matter, in the group \u00ACD");
    // Once the column is empty, the formula in the window's field takes its place back.
    panel->ColumnField()->clear();
    EXPECT_EQ(Text(panel->FormField(forms::FormKind::MinDnf)), "p \u2227 q");
}

TEST_F(FormsInTheWindow, LargerFormulasAreWorkedOutOffTheWindowsThreadAndTheNewestWins) {
    window.SetFormsShown(true);
    window.Field()->setText("(a1 & a2 | a3 & a4 | a5 & a6 | a7 & a8) xor (a9 | a10)");
    // Set without waiting for the first formula, so an answer to that one may still come in and
    // has to be dropped.
    window.Field()->setText("(a1 & a2 | a3 & a4 | a5 & a6 | a7 & a8) -> (a9 | a10)");
    EXPECT_TRUE(window.Forms()->Working());
    // qWaitFor keeps the event loop running, which the finished work needs to reach the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Forms()->Working(); }, 20000));
    QTest::qWait(50);  // a stale answer, if any, would arrive now
    // The 16 terms have four literals each and a9 and a10 one each: 64 + 2 = 66.
    EXPECT_EQ(window.Forms()->CostLabel(forms::FormKind::MinDnf)->text().toStdString(), "18 terms, 66 literals, proven minimal");  // 2^4 choices of one negated variable a pair, a9, a10
    EXPECT_FALSE(window.Forms()->Map()->isVisible());  // ten variables: no map
    window.Field()->setText("p1&p2&p3&p4&p5&p6&p7&p8&p9&p10&p11&p12&p13");
    // Read without any wait: with thirteen variables the status line has to name the option as
    // soon as the text is set.
    EXPECT_NE(window.Forms()->Status()->text().indexOf("--normal-form"), -1);
}

}  // namespace
