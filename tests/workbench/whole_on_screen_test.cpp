// Every window of the workbench whole on its screen, frame included, with its largest content
// (the forms and the map of six letters, a sheet, a proof, a tree): run on a screen of 1280 × 1024 at
// the scales 1, 1.5 and 2, where 2 leaves 640 × 512.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <memory>

#include "support/box_answerer.h"
#include "workbench/course/course_window.h"
#include "workbench/formula/forms_panel.h"
#include "workbench/formula/formula_window.h"
#include "workbench/formula/karnaugh_map.h"
#include "workbench/practice/practice_window.h"
#include "workbench/proof/proof_window.h"
#include "workbench/tree/question_tree.h"
#include "workbench/tree/tree_window.h"

namespace {

// The tests share the usable area of the primary screen and one check that shows a window and
// compares it with that area.
class WholeOnScreen : public testing::Test {
protected:
    void SetUp() override {
        // The available area leaves out panels and docks, so it can be smaller than the screen.
        // 1280 × 1024 at scale 2 gives 640 × 512, the least room the windows are held to; below
        // that, the skip in SetUp keeps the test body from running.
        room = QGuiApplication::primaryScreen()->availableGeometry();
        if (room.width() < 640 || room.height() < 512)
            GTEST_SKIP() << "a screen smaller than 1280 x 1024 at twice the scale";
    }

    void ExpectWhole(QWidget* window) {
        window->show();
        // A failed assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The window system may report the frame's borders a little after exposure, and
        // frameGeometry counts them.
        QTest::qWait(20);
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(room.contains(window->frameGeometry()))
            << "frame at " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " size "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " on " << room.width() << "x"
            << room.height();
        // The smallest size the layout accepts must fit too, not just the size the window happened
        // to open with.
        EXPECT_LE(window->minimumSizeHint().height(), room.height());
        EXPECT_LE(window->minimumSizeHint().width(), room.width());
    }

    QRect room;
};

TEST_F(WholeOnScreen, TheFormulaWindowWithTheMapOfSixLetters) {
    FormulaWindow window;
    QTest::keyClicks(window.Field(), "A & B | C & D | E & F");
    window.SetFormsShown(true);
    ExpectWhole(&window);
    // The map is reached by scrolling the forms, not by a window taller than the screen.
    KarnaughMap* map = window.Forms()->Map();
    ASSERT_TRUE(map->isVisible());
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(map);
    QRect seen = scroll->viewport()->rect();
    // The map's rectangle in the viewport's coordinates. Overlapping the visible part is enough,
    // since the map may be larger than the viewport.
    QRect at(map->mapTo(scroll->viewport(), QPoint(0, 0)), map->size());
    EXPECT_TRUE(seen.intersects(at));
    window.SetFormsShown(false);
}

TEST_F(WholeOnScreen, ThePracticeWindowWithASheet) {
    auto* window = new PracticeWindow;
    window->LoadSheet("title: Week\n1.1 table: (A -> B) V (B -> A) V (C & D)\n1.2 argument: A V B, ~B |= B\n", "week.sheet");
    ExpectWhole(window);
    // Made before close(), since a modal box opened inside close() would hold the test there until
    // it was answered.
    BoxAnswerer discard(QMessageBox::Discard);
    window->close();
}

TEST_F(WholeOnScreen, TheProofWindow) {
    auto* window = new ProofWindow;
    ExpectWhole(window);
    window->close();
}

TEST_F(WholeOnScreen, TheTreeWindowWithAGrownTree) {
    auto* window = new TreeWindow;
    window->SetText("tree: (P V Q) & (R V S) & (T V U) |= P\n1 (P V Q) & (R V S) & (T V U) :SM\n2 ~P :SM\n");
    ExpectWhole(window);
    // Clears the unsaved state, so that close() has no unsaved work to ask about.
    window->setWindowModified(false);
    window->close();
}

TEST_F(WholeOnScreen, TheCourse) {
    auto* window = new CourseWindow;
    ExpectWhole(window);
    window->close();
}

TEST_F(WholeOnScreen, TheFormulaWindowsDrawnTree) {
    FormulaWindow window;
    QTest::keyClicks(window.Field(), "(P V Q) & (R V S) & (T V U) |= P");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window is made active first, because Qt delivers a shortcut such as Ctrl+T only in an
    // active window.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.Field(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(window.Tree(), nullptr);
    ExpectWhole(window.Tree());
}

}  // namespace
