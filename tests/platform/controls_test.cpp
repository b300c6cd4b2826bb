/*
 * Drives the form's controls through real Qt events on a shown window and watches which handlers
 * run, in what order and what the widgets then show. The edit tests fix that a change handler runs
 * inside the call that sets the text, also when one handler sets another field, and that an error
 * thrown there ends in a single recorded dialog. The grid tests compare the grid's own cells with
 * the Qt model its view reads. The last test is about the order in which a form is taken down.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/exceptions.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/radio_group.h"
#include "platform/string_grid.h"
#include "support/dialog_recorder.h"

using namespace platform;

namespace {

class Controls : public testing::Test {
protected:
    void SetUp() override {
        form.SetClientBounds(0, 0, 400, 300);
        form.Show();
        // Mouse and key events go to the widgets on the window, so no test may begin before it is
        // really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }

    TEdit* MakeEdit(int top) {
        auto* edit = form.Add<TEdit>(&form);
        edit->SetBounds(10, top, 80, 23);
        edit->Show();
        return edit;
    }

    // Members are destroyed in reverse order, so the recorder, declared before the form, is still
    // there while the form goes.
    DialogRecorder dialogs;
    TForm form;
    std::vector<std::string> log;
};

TEST_F(Controls, EditRunsOnChangeInsideTheSetterAndOnlyOnARealChange) {
    TEdit* edit = MakeEdit(10);
    // This text is set before the handler is attached, so it leaves no entry in the log, and the
    // next call with the same text shows that setting an equal value is silent.
    edit->SetText("0");
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        log.push_back("change " + edit->Text());
    };

    edit->SetText("0");
    EXPECT_TRUE(log.empty());

    edit->SetText("1");
    log.push_back("setter returned");
    // The order is the point: the handler's entry comes before the setter's return, so the handler
    // ran within SetText and was not queued.
    EXPECT_EQ(log, (std::vector<std::string>{"change 1", "setter returned"}));
    EXPECT_EQ(edit->LineEdit()->text(), "1");
}

TEST_F(Controls, EditRunsOnChangeOncePerKeyTheUserTypes) {
    TEdit* edit = MakeEdit(10);
    edit->OnChange = [&](TObject*) { log.push_back(edit->Text()); };

    // Typing a, then b, then Backspace makes three changes, and the handler sees the text as it
    // stands after each key.
    QTest::keyClicks(edit->LineEdit(), "ab");
    QTest::keyClick(edit->LineEdit(), Qt::Key_Backspace);

    EXPECT_EQ(log, (std::vector<std::string>{"a", "ab", "a"}));
}

TEST_F(Controls, AHandlerThatSetsAnotherFieldRunsThatFieldsHandlerWithinItsOwnStep) {
    TEdit* first = MakeEdit(10);
    TEdit* second = MakeEdit(40);
    first->OnChange = [&](TObject*) {
        log.push_back("first begins");
        second->SetText("x");
        log.push_back("first ends");
    };
    second->OnChange = [&](TObject*) { log.push_back("second sees " + second->Text()); };

    QTest::keyClicks(first->LineEdit(), "1");

    EXPECT_EQ(log, (std::vector<std::string>{"first begins", "second sees x", "first ends"}));
}

TEST_F(Controls, AnErrorInANestedHandlerIsReportedOnceAndKeepsWhatWasWrittenBeforeIt) {
    TEdit* first = MakeEdit(10);
    TEdit* second = MakeEdit(40);
    TEdit* result = MakeEdit(70);
    first->OnChange = [&](TObject*) {
        result->SetText("written");
        second->SetText(first->Text());
        log.push_back("after the nested handler");
    };
    // The exception leaves the second field's setter, then the first field's handler, and is
    // reported only once it is out of both. That is why the log entry after the nested call is
    // never made and there is one dialog, not two.
    second->OnChange = [&](TObject*) { throw EConvertError("'" + second->Text() + "' is refused"); };

    QTest::keyClicks(first->LineEdit(), "1");

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].error);
    EXPECT_EQ(dialogs.boxes[0].caption, Application().Title());
    EXPECT_EQ(dialogs.boxes[0].text, "'1' is refused.");
    EXPECT_TRUE(log.empty());
    // Nothing is rolled back: the result was written before the throw, and the second field had
    // taken its new text before its handler refused it.
    EXPECT_EQ(result->Text(), "written");
    EXPECT_EQ(second->Text(), "1");
    EXPECT_EQ(first->LineEdit()->text(), "1");

    // The program goes on: the next key is handled, and reported, the same way.
    QTest::keyClicks(first->LineEdit(), "2");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, "'12' is refused.");
}

TEST_F(Controls, ButtonRunsOnClickForMouseAndSpaceKey) {
    auto* button = form.Add<TButton>(&form);
    button->SetBounds(10, 10, 100, 25);
    button->Show();
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };

    QTest::mouseClick(button->PushButton(), Qt::LeftButton);
    QTest::keyClick(button->PushButton(), Qt::Key_Space);

    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, RadioGroupRunsOnClickOnlyWhenTheCheckedItemChanges) {
    auto* group = form.Add<TRadioGroup>(&form);
    group->SetBounds(10, 10, 200, 110);
    group->SetItems({"one", "two", "three"});
    group->Show();
    group->OnClick = [&](TObject*) { log.push_back(std::to_string(group->ItemIndex())); };

    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    QTest::mouseClick(group->Button(1), Qt::LeftButton);  // already checked
    group->SetItemIndex(1);                               // the same, from code
    group->SetItemIndex(2);                               // another, from code
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(group->Button(2)->isChecked());
    EXPECT_FALSE(group->Button(1)->isChecked());

    // The key is meant for the button that has the focus, and Up moves the check from item 2 to
    // item 1.
    group->Button(2)->setFocus();
    QTest::keyClick(group->Button(2), Qt::Key_Up);  // the keyboard moves the check too
    EXPECT_EQ(log.back(), "1");
    EXPECT_EQ(group->ItemIndex(), 1);
}

// A shown grid of 4 columns and 9 rows, built after the base class has put the form on screen.
class Grid : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        grid = form.Add<TStringGrid>(&form);
        grid->SetBounds(10, 10, 264, 229);
        grid->SetColCount(4);
        grid->SetRowCount(9);
        grid->Show();
    }
    // Grid row 0 is the view's header, so grid row n is model row n-1: cell (2, 8) is read at
    // model row 7. The grid takes the column first, the Qt model the row.
    QString Shown(int col, int row) {
        QAbstractItemModel* model = grid->View()->model();
        if (row == 0) return model->headerData(col, Qt::Horizontal).toString();
        return model->index(row - 1, col).data().toString();
    }
    TStringGrid* grid = nullptr;
};

TEST_F(Grid, ShowsRowZeroAsTheHeadAndTheOtherRowsAsTheBody) {
    grid->SetCells(2, 0, "head");
    grid->SetCells(2, 8, "last");
    EXPECT_EQ(grid->View()->model()->columnCount(), 4);
    EXPECT_EQ(grid->View()->model()->rowCount(), 8);
    EXPECT_EQ(Shown(2, 0), "head");
    EXPECT_EQ(Shown(2, 8), "last");
    // No test sets these sizes, so they are the grid's defaults: columns 64 wide, and rows and
    // head 24 high.
    EXPECT_EQ(grid->View()->horizontalHeader()->sectionSize(0), 64);
    EXPECT_EQ(grid->View()->rowHeight(0), 24);
    EXPECT_EQ(grid->View()->horizontalHeader()->height(), 24);
}

TEST_F(Grid, KeepsCellsOutsideItsCountsHiddenUntilTheCountsGrow) {
    grid->SetCells(3, 8, "kept");
    grid->SetColCount(2);
    grid->SetRowCount(3);
    EXPECT_EQ(grid->View()->model()->columnCount(), 2);
    EXPECT_EQ(grid->View()->model()->rowCount(), 2);
    // The cell lies outside the 2 by 3 grid, yet it can be read, since lowering the counts narrows
    // what is shown and does not erase.
    EXPECT_EQ(grid->Cells(3, 8), "kept");

    grid->SetColCount(4);
    grid->SetRowCount(9);
    EXPECT_EQ(Shown(3, 8), "kept");
}

TEST_F(Grid, EmptyingAColumnEmptiesItsCurrentRowsHeadIncluded) {
    for (int row = 0; row < 9; ++row) grid->SetCells(1, row, "x");
    grid->SetCells(0, 1, "other column");
    grid->SetRowCount(3);

    // With three rows the column is emptied in rows 0 to 2, and the x in row 3 has to stay.
    grid->ClearColumn(1);

    EXPECT_EQ(grid->Cells(1, 0), "");
    EXPECT_EQ(grid->Cells(1, 2), "");
    EXPECT_EQ(grid->Cells(1, 3), "x");  // outside the rows: untouched
    EXPECT_EQ(grid->Cells(0, 1), "other column");
    EXPECT_EQ(Shown(1, 0), "");
}

TEST_F(Grid, SelectsARangeByShiftClickAndByDragging) {
    QTableView* view = grid->View();
    QWidget* body = view->viewport();
    // These are the model's row and column, counted without the head, and the row comes first.
    auto centre = [&](int row, int col) { return view->visualRect(view->model()->index(row, col)).center(); };

    QTest::mouseClick(body, Qt::LeftButton, {}, centre(0, 0));
    QTest::mouseClick(body, Qt::LeftButton, Qt::ShiftModifier, centre(1, 2));
    // From (0, 0) to (1, 2) is 2 rows by 3 columns, 6 cells. The drag below, from (2, 1) to (4,
    // 3), replaces it with 3 by 3, 9 cells.
    EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 6);

    QTest::mousePress(body, Qt::LeftButton, {}, centre(2, 1));
    QTest::mouseMove(body, centre(4, 3));
    QTest::mouseRelease(body, Qt::LeftButton, {}, centre(4, 3));
    EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 9);
}

TEST_F(Grid, NeverOpensAnEditorForTypingOrDoubleClick) {
    grid->SetCells(0, 1, "0");
    QTableView* view = grid->View();
    const QPoint cell = view->visualRect(view->model()->index(0, 0)).center();

    // Double click, F2 and plain typing are the usual ways to open a Qt cell editor, and Return
    // would commit what was typed into one.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClicks(view, "1");
    QTest::keyClick(view, Qt::Key_Return);

    // An open text editor would be a QLineEdit below the view, so none may be found there.
    EXPECT_TRUE(view->findChildren<QLineEdit*>().isEmpty()) << "an editor opened";
    EXPECT_EQ(grid->Cells(0, 1), "0");
    EXPECT_FALSE(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(Controls, ComboBoxSetFromCodeRunsNothing) {
    auto* box = form.Add<TComboBox>(&form);
    box->SetBounds(10, 10, 300, 26);
    box->SetItems({"a1) first", "a2) second"});
    box->Show();
    int changes = 0;
    box->OnChange = [&](TObject*) { ++changes; };

    // Text that is not one of the items is allowed and leaves no item chosen, so the index is -1.
    box->SetText("free text");
    EXPECT_EQ(box->Combo()->lineEdit()->text(), "free text");
    EXPECT_EQ(box->ItemIndex(), -1);
    box->SetItemIndex(1);
    EXPECT_EQ(box->Text(), "a2) second");
    EXPECT_EQ(box->Combo()->currentIndex(), 1);
    box->SetItemIndex(-1);

    // The handler was in place through all three setters, unlike an edit's, which runs when code
    // changes the text.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box->Combo()->currentIndex(), -1);
}

// A control that reports, as it is destroyed, what the rest of the form still shows.
struct LastWords : TLabel {
    using TLabel::TLabel;
    // The callback runs in the derived destructor's body, while the label and the callback itself
    // are still whole. It may be left empty.
    ~LastWords() override {
        if (said) said();
    }
    std::function<void()> said;
};

TEST(FormTeardown, HidesItsWindowBeforeItsControlsGoAndNoViewReadsAGoneGrid) {
    // Both flags begin with the value that fails, so a callback that never runs cannot pass for a
    // good result.
    bool windowShown = true;
    bool viewStillReadsTheGrid = true;
    {
        TForm form;
        form.SetClientBounds(0, 0, 300, 250);
        auto* probe = form.Add<LastWords>(&form);  // made first, so destroyed last
        auto* grid = form.Add<TStringGrid>(&form);
        grid->SetBounds(10, 10, 264, 229);
        grid->SetCells(2, 0, "head");
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        // A QPointer turns null when its view is deleted, so the callback can ask about the view
        // whether it is gone or only cut off from its model. It is captured by copy, because this
        // local is destroyed before the form is.
        QPointer<QTableView> view = grid->View();
        probe->said = [&form, &windowShown, &viewStillReadsTheGrid, view] {
            windowShown = form.Widget()->isVisible();
            viewStillReadsTheGrid = view && view->model() != nullptr;
        };
    }
    // A shown window hiding after its grids are gone would lay out their heads from freed cells.
    EXPECT_FALSE(windowShown);
    // Either a deleted view or one without a model will do, since neither can still ask the grid
    // for its cells.
    EXPECT_FALSE(viewStillReadsTheGrid);
}

}  // namespace
