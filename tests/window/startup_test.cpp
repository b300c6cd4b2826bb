/*
 * Checks the state the main window starts in: texts, places, fonts, tab order and what a screen
 * reader is told. The first test builds a TForm1 of its own and does not show it; the others take
 * theirs from the WindowTest fixture, which shows the form and waits for its exposure before the
 * test body runs, so visibility, focus and geometry come from a live window. Several values are
 * read both from the form's controls and from the Qt widgets beneath them, so a mismatch between
 * the two fails.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include "window_fixture.h"

namespace {

// A plain TEST, because the fixture's SetUp would already have shown the form. Cells takes the
// column first and then the row, head row included: (2, 4) is the third column of the row A=1 B=1.
TEST(StartUp, FillsTheConjunctionTableBeforeTheWindowIsFirstShown) {
    TForm1 form;
    // Must hold first: on a form already visible the two checks below would say nothing about when
    // the table was filled.
    ASSERT_FALSE(form.Widget()->isVisible());
    EXPECT_EQ(form.StringGrid1->Cells(2, 0), "A & B");
    EXPECT_EQ(form.StringGrid1->Cells(2, 4), "True");
}

using StartUpState = WindowTest;

TEST_F(StartUpState, IsExactlyTheInitialStateOfEveryTester) {
    EXPECT_EQ(form.Caption(), "Testing of formulaes");
    EXPECT_EQ(form.Widget()->size(), QSize(643, 425));

    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(form.RadioGroup1->Button(0)->isChecked());
    EXPECT_EQ(form.arg1->Text(), "0");
    EXPECT_EQ(form.arg1->LineEdit()->text(), "0");
    EXPECT_FALSE(form.arg2->Visible());
    // The fixture has shown the form, so false here does not come merely from a window not yet on
    // the screen.
    EXPECT_FALSE(form.arg2->Widget()->isVisible());
    EXPECT_EQ(form.arg2->Text(), "0");
    EXPECT_EQ(form.Funkcia->Text(), "");
    // The caption ends in the name of the radio button checked at the start, Neg.
    EXPECT_EQ(form.Testing->Caption(), "Test funcion Neg");

    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);
    EXPECT_TRUE(form.RadioGroup2->Button(0)->isChecked());
    // Table reads the full extent of the grid, so this also fixes its size at three columns and
    // five rows.
    EXPECT_EQ(Table(*form.StringGrid1), (Rows{{"A", "B", "A & B"},
                                              {"0", "0", "False"},
                                              {"0", "1", "False"},
                                              {"1", "0", "False"},
                                              {"1", "1", "True"}}));

    EXPECT_EQ(form.ListOfFormulaes->Text(), "Select a formulae for testing");
    EXPECT_EQ(form.ListOfFormulaes->Combo()->lineEdit()->text(), "Select a formulae for testing");
    // No entry is chosen: the prompt is only text in the edit line, not one of the eight entries
    // counted below.
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), -1);
    EXPECT_EQ(form.ListOfFormulaes->Combo()->count(), 8);
    EXPECT_EQ(form.StringGrid2->ColCount(), 4);
    EXPECT_EQ(form.StringGrid2->RowCount(), 9);
    EXPECT_EQ(Table(*form.StringGrid2), Rows(9, std::vector<std::string>(4, "")));
    EXPECT_FALSE(form.Label3->Widget()->isVisible());
    EXPECT_EQ(form.Label3->Caption(), "Answer");

    // The fixture declares the recorder before the form, so it is already in place when the form's
    // constructor runs.
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(StartUpState, PlacesEveryControlAsTheLayoutSays) {
    struct Place {
        platform::TControl* control;
        QRect bounds;
    };
    // Each place is x, y, width, height within the control's parent: arg1 at (81, 57) inside
    // Panel1 at (8, 8) stands at (89, 65) in the window.
    const Place places[] = {
        {form.Panel1, {8, 8, 161, 145}},       {form.arg1, {81, 57, 33, 23}},
        {form.Testing, {9, 113, 145, 25}},     {form.arg2, {122, 57, 31, 23}},
        {form.Funkcia, {81, 84, 73, 23}},      {form.RadioGroup1, {9, 51, 65, 57}},
        {form.Panel2, {200, 8, 433, 145}},     {form.StringGrid1, {233, 2, 198, 141}},
        {form.RadioGroup2, {16, 24, 201, 113}}, {form.Panel3, {8, 168, 625, 242}},
        {form.ListOfFormulaes, {7, 35, 342, 26}}, {form.StringGrid2, {355, 8, 264, 229}},
    };
    for (const Place& p : places) EXPECT_EQ(p.control->Widget()->geometry(), p.bounds) << p.control->Name();

    // Labels keep their place; a word-wrapped one keeps its width and takes the height it needs.
    EXPECT_EQ(form.Label1->Widget()->geometry().topLeft(), QPoint(13, 16));
    EXPECT_EQ(form.Label1->Widget()->width(), 140);
    EXPECT_EQ(form.Label4->Widget()->geometry().topLeft(), QPoint(9, 12));
    // QRect's bottom is y + height - 1, so with the label at y 12 and the box at y 35 a label
    // height of up to 24 passes.
    EXPECT_LE(form.Label4->Widget()->geometry().bottom(), form.ListOfFormulaes->Widget()->y())
        << "the label runs into the formula box";
    EXPECT_EQ(form.Label3->Widget()->geometry().topLeft(), QPoint(8, 75));

    // The positions above are relative to the parent, so they fix the layout only together with
    // these parents.
    for (auto* panel : {form.Panel1, form.Panel2, form.Panel3})
        EXPECT_EQ(panel->Widget()->parentWidget(), form.Widget());
    EXPECT_EQ(form.arg1->Widget()->parentWidget(), form.Panel1->Widget());
    EXPECT_EQ(form.StringGrid1->Widget()->parentWidget(), form.Panel2->Widget());
    EXPECT_EQ(form.StringGrid2->Widget()->parentWidget(), form.Panel3->Widget());
}

TEST_F(StartUpState, ShowsNoGroupTitlesAndWholeGrids) {
    // The cast is not checked at run time: it relies on a radio group's widget being a QGroupBox.
    for (auto* group : {form.RadioGroup1, form.RadioGroup2})
        EXPECT_TRUE(static_cast<QGroupBox*>(group->Widget())->title().isEmpty());
    for (auto* grid : {form.StringGrid1, form.StringGrid2}) {
        EXPECT_FALSE(grid->View()->horizontalScrollBar()->isVisible()) << grid->Name();
        EXPECT_FALSE(grid->View()->verticalScrollBar()->isVisible()) << grid->Name();
    }
}

TEST_F(StartUpState, UsesTheNamedFontsOrTheirStandIns) {
    // QFontInfo describes the font Qt really found, not the one asked for, so the checks hold for
    // a substitute too; that is why no family name is compared.
    const QFontInfo georgia(form.arg1->Widget()->font());
    EXPECT_TRUE(georgia.bold());
    EXPECT_EQ(georgia.pixelSize(), 12);
    EXPECT_EQ(form.arg1->Widget()->palette().color(QPalette::Text), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(form.Label1->Widget()->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));

    const QFontInfo courier(form.ListOfFormulaes->Widget()->font());
    EXPECT_TRUE(courier.fixedPitch()) << courier.family().toStdString();
    EXPECT_TRUE(courier.bold());
    EXPECT_EQ(courier.pixelSize(), 16);

    EXPECT_EQ(QFontInfo(form.Panel1->Widget()->font()).pixelSize(), 11);
}

TEST_F(StartUpState, TabKeyVisitsTheControlsInTheirTabOrder) {
    // Without an active window Qt reports no focus widget, and the key clicks below would have no
    // target.
    QApplication::setActiveWindow(form.Widget());
    form.arg1->Widget()->setFocus();
    // The round starts after arg1 and must end on it again after eight Tabs. The hidden arg2 is
    // skipped, and each radio group is entered at its checked button.
    const std::vector<QWidget*> expected = {
        form.Testing->Widget(), form.Funkcia->Widget(), form.RadioGroup1->Button(0), form.StringGrid1->Widget(),
        form.RadioGroup2->Button(0), form.ListOfFormulaes->Widget(), form.StringGrid2->Widget(), form.arg1->Widget()};
    for (QWidget* next : expected) {
        // The key goes to whatever has the focus now, so one wrong step also shifts the steps
        // after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(StartUpState, ExposesItsControlsToScreenReaders) {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.StringGrid1->Widget());
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 3);
    // The accessible table leaves the head row out and takes the row first: cellAt(3, 2) is
    // Cells(2, 4) of the grid.
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->cellAt(3, 2)->text(QAccessible::Name), "True");
    QAccessibleTableCellInterface* cell = table->cellAt(0, 2)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    // Qt hands out header cells with no owner: registering one gives it to Qt's cache to delete.
    const QList<QAccessibleInterface*> heads = cell->columnHeaderCells();
    // Done before the count is checked, since a failing ASSERT leaves the test at once and the
    // heads would stay without an owner.
    for (QAccessibleInterface* head : heads) QAccessible::registerAccessibleInterface(head);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads[0]->text(QAccessible::Name), "A & B");

    QAccessibleInterface* neg = QAccessible::queryAccessibleInterface(form.RadioGroup1->Button(0));
    EXPECT_EQ(neg->text(QAccessible::Name), "Neg");
    EXPECT_TRUE(neg->state().checked);

    QAccessibleInterface* arg1 = QAccessible::queryAccessibleInterface(form.arg1->Widget());
    EXPECT_EQ(arg1->text(QAccessible::Name), "First argument");
    EXPECT_EQ(arg1->text(QAccessible::Value), "0");

    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form.Testing->Widget());
    EXPECT_EQ(button->text(QAccessible::Name), "Test funcion Neg");

    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form.Label4->Widget());
    EXPECT_EQ(label->text(QAccessible::Name), "Testing of formulaes a1 - a8");

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form.ListOfFormulaes->Widget());
    EXPECT_EQ(box->text(QAccessible::Value), "Select a formulae for testing");
    const auto labels = box->relations(QAccessible::Label);  // who labels the box
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Testing of formulaes a1 - a8");
    // The list is found by its role, so the order of the combo box's accessible children does not
    // matter.
    QAccessibleInterface* list = nullptr;
    for (int i = 0; i < box->childCount(); ++i)
        if (box->child(i)->role() == QAccessible::List) list = box->child(i);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 8);
    EXPECT_EQ(list->child(7)->text(QAccessible::Name), "a8)(p&(pVq))<->p");

    EXPECT_EQ(form.arg1->Widget()->toolTip(), "Argument");
}

}  // namespace
