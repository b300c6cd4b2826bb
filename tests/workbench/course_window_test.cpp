// The course as a student meets it: chapters and states, an exercise opened by keys and
// answered, the work kept when the windows close and found again when the course reopens.
#include <gtest/gtest.h>

#include <QAccessible>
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
#include "workbench/formula/formula_window.h"
#include "workbench/workbench_entry.h"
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
    // Each chapter's progress is read with its value in its cell, as a screen reader finds it.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(chapters);
    ASSERT_NE(view->tableInterface(), nullptr);
    QAccessibleInterface* cell = view->tableInterface()->cellAt(0, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "progress: 1 of 18 right");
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

// Practice → Course… (Ctrl+Shift+C) opens the course from a practice window, with a sheet or
// without one, as the same key does from the formula window.
TEST_F(CourseTest, CtrlShiftCOpensTheCourseFromEveryWindowThatOffersIt) {
    logic_tester_workbench_entry();  // as the program starts its windows' module
    auto courses = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<CourseWindow*>(w) && w->isVisible();
        return n;
    };
    auto press = [](QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    };
    auto* bare = new PracticeWindow;
    press(bare);
    EXPECT_EQ(courses(), 1);
    CourseWindow* course = Open();
    PracticeWindow* chapter = course->OpenExercise(0, 0);  // a practice window with a sheet
    ASSERT_NE(chapter, nullptr);
    press(chapter);
    EXPECT_EQ(courses(), 3);
    auto* formula = new FormulaWindow;
    press(formula);
    EXPECT_EQ(courses(), 4);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<CourseWindow*>(w) || dynamic_cast<PracticeWindow*>(w) || dynamic_cast<FormulaWindow*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The course resumes where the student stopped: on the chapter last worked in, and Enter on
// a chapter opens the exercise last worked on there.
TEST_F(CourseTest, TheCourseResumesAtTheChapterAndExerciseLastWorked) {
    CourseWindow* course = Open();
    PracticeWindow* practice = course->OpenExercise(1, 3);
    ASSERT_NE(practice, nullptr);
    auto* table = practice->findChild<QTableView*>();
    table->setCurrentIndex(table->model()->index(0, table->model()->columnCount() - 1));
    QTest::keyClick(table, Qt::Key_T);
    Close(practice);
    Close(course);
    course = Open();
    QTreeWidget* chapters = course->Chapters();
    EXPECT_EQ(chapters->currentItem(), chapters->topLevelItem(1));
    QTest::keyClick(chapters, Qt::Key_Return);
    practice = OpenPractice();
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->CurrentExercise(), 3);
    Close(practice);
    Close(course);
}

// A chapter is written by one window at a time: a second course, in this program or another,
// is told where the chapter is open and opens nothing, until the first lets it go.
TEST_F(CourseTest, AChapterOpenInOneWindowIsNotOpenedInASecond) {
    CourseWindow* one = Open();
    CourseWindow* two = Open();
    ASSERT_TRUE(one && two);
    PracticeWindow* first = one->OpenExercise(0, 0);
    ASSERT_NE(first, nullptr);
    {
        BoxAnswerer ok(QMessageBox::Ok);
        EXPECT_EQ(two->OpenExercise(0, 0), nullptr);
        ASSERT_EQ(ok.Seen().size(), 1u);
        EXPECT_NE(ok.Seen()[0].find("is open in another window of this logic-tester"), std::string::npos) << ok.Seen()[0];
    }
    PracticeWindow* other_chapter = two->OpenExercise(1, 0);  // another chapter is free
    EXPECT_NE(other_chapter, nullptr);
    Close(first);
    EXPECT_NE(two->OpenExercise(0, 0), nullptr);
    Close(one);
    Close(two);
}

// Kept answers that cannot be read are said, moved aside whole, and never written over; a
// file with one stale answer opens with the rest.
TEST_F(CourseTest, DamagedKeptAnswersAreSetAsideAndWhatReadsOpens) {
    QDir().mkpath(data.path() + "/logic-tester/course");
    QString kept = data.path() + "/logic-tester/course/01-connectives.answers";
    const QByteArray cut = R"({"sheet": "01-connectives.sheet", "answers": [{"id": "1.1", "columns": ["A", "~A"], "rows": [["T", "F"], )";
    const QByteArray stale = R"({"sheet": "01-connectives.sheet", "answers": [{"id": "1.1", "columns": ["A", "~A"], "rows": [["T", "F"], ["F", "T"]], "verdict": "contingent"}, {"id": "1.2", "columns": ["A", "C"], "rows": []}]})";
    for (const QByteArray& text : {cut, stale}) {
        SCOPED_TRACE(text.toStdString());
        QDir(data.path() + "/logic-tester/course").removeRecursively();
        QDir().mkpath(data.path() + "/logic-tester/course");
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        CourseWindow* course = Open();
        QTreeWidgetItem* first = course->Chapters()->topLevelItem(0);
        if (text == cut) {
            EXPECT_EQ(first->text(1).toStdString(), "its kept answers cannot be read; open the chapter to set them aside");
        }
        BoxAnswerer ok(QMessageBox::Ok);
        PracticeWindow* practice = course->OpenExercise(0, 0);
        ASSERT_NE(practice, nullptr);
        ASSERT_EQ(ok.Seen().size(), 1u);
        EXPECT_NE(ok.Seen()[0].find("could not all be read"), std::string::npos) << ok.Seen()[0];
        QFile aside(data.path() + "/logic-tester/course/01-connectives.damaged.answers");
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), text);  // moved aside whole
        Close(practice);
        // What could be read stays: the stale file's first answer is kept anew and is right.
        EXPECT_EQ(first->child(0)->text(1).toStdString(), text == stale ? "right" : "not started");
        EXPECT_EQ(first->child(1)->text(1).toStdString(), "not started");
        Close(course);
    }
}

// Steady typing is kept too: the course's file holds the first key well before the typing stops.
TEST_F(CourseTest, SteadyTypingIsKeptWhileItGoesOn) {
    CourseWindow* course = Open();
    PracticeWindow* practice = course->OpenExercise(0, 0);
    ASSERT_NE(practice, nullptr);
    auto* table = practice->findChild<QTableView*>();
    QString kept = data.path() + "/logic-tester/course/01-connectives.answers";
    bool kept_while_typing = false;
    for (int i = 0; i < 12 && !kept_while_typing; ++i) {  // a key every 100 ms, each putting off a pause
        table->setCurrentIndex(table->model()->index(i % 2, 1));
        QTest::keyClick(table, i % 4 < 2 ? Qt::Key_T : Qt::Key_F);
        QTest::qWait(100);
        kept_while_typing = QFileInfo::exists(kept);
    }
    EXPECT_TRUE(kept_while_typing);
    Close(practice);
    Close(course);
}

// Export names every chapter written and every chapter left out, with why.
TEST_F(CourseTest, ExportNamesWhatItLeftOut) {
    QDir().mkpath(data.path() + "/logic-tester/course");
    QFile damaged(data.path() + "/logic-tester/course/02-truth-tables.answers");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"answers\": [");
    damaged.close();
    CourseWindow* course = Open();
    PracticeWindow* practice = course->OpenExercise(0, 0);
    practice->SaveAnswers(data.path() + "/logic-tester/course/01-connectives.answers");
    Close(practice);
    QTemporaryDir out;
    QStringList left_out;
    QStringList written = course->ExportProgress(out.path(), &left_out);
    EXPECT_EQ(written.size(), 1);
    ASSERT_EQ(left_out.size(), 1);
    EXPECT_TRUE(left_out[0].startsWith(course->Chapters()->topLevelItem(1)->text(0) + " (its kept answers cannot be read")) << left_out[0].toStdString();
    Close(course);
}

}  // namespace
