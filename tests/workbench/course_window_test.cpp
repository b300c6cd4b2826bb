// The course as a student meets it: chapters and states, an exercise opened by keys and
// answered, the work kept when the windows close and found again when the course reopens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "support/box_answerer.h"
#include "workbench/course/course_window.h"
#include "workbench/practice/practice_window.h"

namespace {

class CourseTest : public testing::Test {
protected:
    void SetUp() override { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    static CourseWindow* Open() {
        auto* course = new CourseWindow;
        course->show();
        if (!QTest::qWaitForWindowExposed(course)) return nullptr;
        QApplication::setActiveWindow(course);
        return course;
    }
    static PracticeWindow* OpenPractice() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<PracticeWindow*>(w); p && p->isVisible()) return p;
        return nullptr;
    }
    static void Close(QWidget* window) {
        QPointer<QWidget> gone = window;
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull());
    }

    QTemporaryDir data;
};

TEST_F(CourseTest, AnExerciseAnsweredIsKeptAndFoundAgain) {
    CourseWindow* course = Open();
    ASSERT_NE(course, nullptr);
    QTreeWidget* chapters = course->Chapters();
    ASSERT_GE(chapters->topLevelItemCount(), 10);
    QTreeWidgetItem* first = chapters->topLevelItem(0);
    EXPECT_EQ(first->text(0).toStdString(), "Chapter 1 — the connectives");
    EXPECT_EQ(first->child(1)->text(1).toStdString(), "not started");
    EXPECT_EQ(course->Overall()->value(), 0);
    // By keys: into the first chapter, down to its second exercise, and Enter.
    EXPECT_EQ(QApplication::focusWidget(), chapters);
    QTest::keyClick(chapters, Qt::Key_Right);
    QTest::keyClick(chapters, Qt::Key_Down);
    QTest::keyClick(chapters, Qt::Key_Down);
    QTest::keyClick(chapters, Qt::Key_Return);
    PracticeWindow* practice = OpenPractice();
    ASSERT_NE(practice, nullptr);
    // The exercise 1.2, A ∧ B, answered rightly by keys: its column, then its verdict.
    auto* table = practice->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    for (int r = 0; r < 4; ++r) {
        bool both = table->model()->index(r, 0).data().toString() == "T" && table->model()->index(r, 1).data().toString() == "T";
        table->setCurrentIndex(table->model()->index(r, 2));
        QTest::keyClick(table, both ? Qt::Key_T : Qt::Key_F);
    }
    for (QRadioButton* b : practice->findChildren<QRadioButton*>())
        if (b->text().remove('&') == "Contingent") b->click();
    practice->Check();
    Close(practice);
    EXPECT_EQ(first->child(1)->text(1).toStdString(), "right");
    EXPECT_EQ(first->text(1).toStdString(), "1 of 18 right");
    EXPECT_EQ(course->Overall()->value(), 1);
    EXPECT_TRUE(QFileInfo::exists(data.path() + "/logic-tester/course/01-connectives.answers"));
    Close(course);

    // Reopened, the course remembers; the exercise opens where it was left.
    course = Open();
    first = course->Chapters()->topLevelItem(0);
    EXPECT_EQ(first->child(1)->text(1).toStdString(), "right");
    PracticeWindow* again = course->OpenExercise(0, 1);
    ASSERT_NE(again, nullptr);
    again->Check();
    EXPECT_EQ(first->child(1)->text(1).toStdString(), "right");
    // Export writes the chapter's answers to hand in; Reset asks, then forgets.
    QTemporaryDir out;
    QStringList written = course->ExportProgress(out.path());
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].endsWith("01-connectives.answers") || written[0].contains("01-connectives - "));
    {
        BoxAnswerer no(QMessageBox::No);
        EXPECT_FALSE(course->Reset(true));
    }
    EXPECT_EQ(first->child(1)->text(1).toStdString(), "right");
    {
        BoxAnswerer yes(QMessageBox::Yes);
        EXPECT_TRUE(course->Reset(true));
    }
    EXPECT_EQ(first->child(1)->text(1).toStdString(), "not started");
    EXPECT_EQ(course->Overall()->value(), 0);
    Close(course);
}

}  // namespace
