/*
 * Drives the main window's menu commands and shortcuts, then checks what a user would see: the
 * bar's place, an opened window, a message box, the clipboard or the closed program. The tests
 * work on the form held by their fixture, either clicking a menu item directly or sending key
 * events to a widget. Qt matches a shortcut against the active window, so tests that send one
 * activate the intended window first. The proof and practice windows are found by title among the
 * application's top-level widgets.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include "window_fixture.h"
#include "workbench/formula/formula_window.h"

namespace {

using Menu = WindowTest;

// The bar adds to the window's height instead of taking from the client area: the form's widget
// stays 643 by 425 and moves down by the bar's height, while Panel1 keeps its place because its
// geometry is relative to that widget.
TEST_F(Menu, SitsAboveTheClientAreaWhichKeepsItsSizeAndPlaces) {
    QWidget* window = form.Window();
    QMenuBar* bar = form.MainMenu1->Bar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(form.Widget()->size(), QSize(643, 425));
    EXPECT_EQ(form.Widget()->pos(), QPoint(0, bar->height()));
    EXPECT_EQ(window->height(), 425 + bar->height());
    EXPECT_EQ(form.Panel1->Widget()->geometry(), QRect(8, 8, 161, 145));
    std::vector<std::string> captions;
    for (QAction* a : bar->actions()) captions.push_back(a->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"&File", "&Edit", "F&ormula", "&Help"}));
    EXPECT_EQ(form.Quit1->Action()->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(form.Copy1->Action()->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(form.OwnFormula1->Action()->shortcut(), QKeySequence("Ctrl+F"));
}

TEST_F(Menu, ShiftF10AndTheMenuKeyOpenAGridsMenu) {
    QApplication::setActiveWindow(form.Window());
    QTableView* grid = form.StringGrid1->View();
    grid->setFocus();
    for (auto [key, modifiers] : {std::pair(Qt::Key_F10, Qt::ShiftModifier), std::pair(Qt::Key_Menu, Qt::NoModifier)}) {
        // The last menu gone and the grid focused again, as a user finds it before the next key.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QApplication::setActiveWindow(form.Window());
        grid->setFocus();
        // The menu runs its own loop: it is read, and closed, from inside it.
        std::vector<std::string> items;
        QTimer watch;
        // A tick can come before the popup exists, so the check repeats every 5 ms until it finds
        // one. The first popup found stops the timer, so its items are collected once per key.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (QAction* a : popup->actions()) items.push_back(a->text().toStdString());
                popup->close();
                watch.stop();
            }
        });
        watch.start();
        QTest::keyClick(grid, key, modifiers);
        // The menu may open a moment after the key on a busy machine: wait for it, not a fixed time.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !items.empty(); }, 5000));
        // If no menu opened, the timer is still running here and has to stop before the next key
        // is tried.
        watch.stop();
        EXPECT_EQ(items, std::vector<std::string>{"&Copy"}) << key;
    }
}

TEST_F(Menu, CtrlCOnAGridCopiesItsSelectionOrAllOfItWithTheHeadRow) {
    QApplication::setActiveWindow(form.Window());
    QTableView* grid = form.StringGrid1->View();
    grid->setFocus();
    // With nothing selected, Ctrl+C takes the whole table: the head row first, cells parted by
    // tabs, and a newline after each row, the last included.
    ASSERT_TRUE(form.StringGrid1->Focused());
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "A\tB\tA & B\n0\t0\tFalse\n0\t1\tFalse\n1\t0\tFalse\n1\t1\tTrue\n");

    // A dragged range: rows 3 and 4 of columns B and the result.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
    // Shift extends the selection from the cell clicked before, model row 2 column 1, to row 3
    // column 2. That gives two rows of two cells, copied under the heads of just those columns.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid->visualRect(grid->model()->index(3, 2)).center());
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "B\tA & B\n0\tFalse\n1\tTrue\n");
    // Copying changes nothing in the grid.
    EXPECT_EQ(form.StringGrid1->Cells(2, 4), "True");

    // The formula grid, through the grid's own context menu action.
    form.ListOfFormulaes->Combo()->lineEdit()->selectAll();
    QTest::keyClicks(form.ListOfFormulaes->Combo(), "a");  // completes to a1
    QTableView* formulas = form.StringGrid2->View();
    // A selection left here would narrow the copy, and the expected text is the whole table.
    formulas->clearSelection();
    ASSERT_FALSE(formulas->actions().isEmpty());
    formulas->actions().front()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "p\tq\ta1\n0\t0\tTrue\n0\t1\tTrue\n1\t0\tTrue\n1\t1\tTrue\n");
}

// Closing the formula window only hides it: the second click must show the same object again,
// which the pointer comparison checks.
TEST_F(Menu, OwnFormulaOpensTheFormulaWindowOnceAndRaisesItAfter) {
    ASSERT_EQ(form.OwnFormulaWindow, nullptr);
    form.OwnFormula1->Click();
    QWidget* window = form.OwnFormulaWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->close();
    form.OwnFormula1->Click();
    EXPECT_EQ(form.OwnFormulaWindow, window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Menu, ProofOpensAProofWindowThatQuittingClosesToo) {
    EXPECT_EQ(form.Proof1->Action()->shortcut(), QKeySequence("Ctrl+Shift+P"));
    form.Proof1->Click();
    QWidget* proof = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith("Proof")) proof = w;
    ASSERT_NE(proof, nullptr);
    // The new proof window may have become the active one, and Ctrl+Q is meant to go to the main
    // window.
    QApplication::setActiveWindow(form.Window());
    QTest::keyClick(form.arg1->Widget(), Qt::Key_Q, Qt::ControlModifier);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
}

// Where a student starts: Formula → Practice… opens a practice window, Open sheet at hand.
TEST_F(Menu, PracticeOpensAPracticeWindow) {
    EXPECT_EQ(form.Practice1->Action()->shortcut(), QKeySequence("Ctrl+Shift+R"));
    QApplication::setActiveWindow(form.Window());
    QTest::keyClick(form.arg1->Widget(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* practice = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith("Practice")) practice = w;
    ASSERT_NE(practice, nullptr);
    // Other tests here look through all top-level widgets of the process, so a practice window
    // left visible could show up in their checks.
    practice->close();
}

TEST_F(Menu, AboutNamesTheProgramItsVersionAndLicence) {
    form.About1->Click();
    // The count is asserted, not just expected, because the lines below index the first box.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "About logic-tester");
    EXPECT_NE(dialogs.boxes[0].text.find("logic-tester " LOGIC_TESTER_VERSION), std::string::npos);
    EXPECT_NE(dialogs.boxes[0].text.find("MIT licence"), std::string::npos);
}

TEST_F(Menu, QuitByItsShortcutClosesBothWindowsAndEndsTheProgram) {
    form.OwnFormula1->Click();
    ASSERT_TRUE(form.OwnFormulaWindow->isVisible());
    // Opening the formula window can take activation away from the main window, whose shortcut is
    // under test.
    QApplication::setActiveWindow(form.Window());
    QTest::keyClick(form.arg1->Widget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.Window()->isVisible());
    EXPECT_FALSE(form.OwnFormulaWindow->isVisible());
    // No window is left open: Qt ends the event loop with the last.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
}

TEST_F(Menu, CtrlFOpensTheFormulaWindowAndCtrlQThereEndsTheProgram) {
    QApplication::setActiveWindow(form.Window());
    QTest::keyClick(form.arg1->Widget(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(form.OwnFormulaWindow, nullptr);
    ASSERT_TRUE(form.OwnFormulaWindow->isVisible());
    QApplication::setActiveWindow(form.OwnFormulaWindow);
    // The form holds the window as a plain QWidget, hence the cast to reach its field. The key
    // goes to that text field to show that quitting works while the user is typing there.
    QTest::keyClick(static_cast<FormulaWindow*>(form.OwnFormulaWindow)->Field(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.Window()->isVisible());
    EXPECT_FALSE(form.OwnFormulaWindow->isVisible());
}

}  // namespace
