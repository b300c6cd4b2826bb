// The shipped course: every sheet reads and passes a teacher's check, and every exercise has a
// true answer that earns its full points, the tables' and sentences' as the practice window
// shows them, the trees as the program grows them. The proofs' arguments are checked provable.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "practice/answers_file.h"
#include "practice/grade_report.h"
#include "models/first_order_tree.h"
#include "practice/sheet_check.h"
#include "practice/tree_grading.h"
#include "support/box_answerer.h"
#include "trees/tree_grower.h"
#include "trees/tree_writer.h"
#include "workbench/practice/practice_window.h"

namespace {

// Each sheet file in the course folder is read and checked, then loaded into a practice window and
// its exercises walked in order. Trees are grown and graded on the spot, without being selected in
// the window, and proofs are skipped. The rest are shown their answer and checked, which must earn
// nothing but leaves the answer in the window. After the walk those answers are saved, read back,
// cleared of their shown mark and graded again, so one pass tests both the cost of showing and the
// truth of what was shown.
TEST(Course, EveryShippedExerciseHasAnAnswerThatEarnsItsPoints) {
    QDir folder(LOGIC_TESTER_COURSE);
    QStringList sheets = folder.entryList({"*.sheet"}, QDir::Files, QDir::Name);
    // With a wrong folder the list would be empty and the loop would pass without testing
    // anything; this floor prevents that.
    ASSERT_GE(sheets.size(), 10);
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    for (const QString& name : sheets) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::string text = file.readAll().toStdString();
        practice::Sheet sheet = practice::ReadSheet(text);
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // reached only on a list that has an element.
        EXPECT_TRUE(sheet.problems.empty()) << sheet.problems.front().line << ": " << sheet.problems.front().message;
        EXPECT_TRUE(sheet.warnings.empty()) << sheet.warnings.front().line << ": " << sheet.warnings.front().message;
        std::vector<practice::SheetProblem> found = practice::CheckSheet(sheet);
        EXPECT_TRUE(found.empty()) << found.front().line << ": " << found.front().message;
        EXPECT_FALSE(sheet.title.empty());
        auto* window = new PracticeWindow;
        window->LoadSheet(text, name);
        for (std::size_t i = 0; i < sheet.exercises.size(); ++i) {
            const practice::Exercise& exercise = sheet.exercises[i];
            SCOPED_TRACE(exercise.id);
            if (exercise.kind == practice::ExerciseKind::Proof) continue;  // provable, by the check above
            // Both sorts of tree have the kind Tree, so the first-order ones must be taken out
            // before the plain branch below.
            if (exercise.kind == practice::ExerciseKind::Tree && exercise.first_order) {
                // The tree the prover grows to its end, closed or with an open branch, earns the points.
                const models::GrownQuestion grown =
                    models::GrowQuestionTree(*exercise.first_order, models::kMostProverNodes, std::chrono::steady_clock::now() + std::chrono::seconds(5));
                // A tree neither closed nor finished open settles nothing, so the test stops here
                // instead of reporting a poor grade.
                ASSERT_TRUE(grown.proof.closed || grown.proof.finished_open);
                std::string tree = models::WriteFirstOrderTree(*exercise.first_order, grown.tree, grown.shows, true);
                practice::ExerciseGrade grade = practice::GradeTree(exercise, &tree);
                EXPECT_TRUE(grade.complete) << tree;
                EXPECT_EQ(grade.score, grade.max);
                continue;
            }
            if (exercise.kind == practice::ExerciseKind::Tree) {
                std::string tree = trees::WriteTree(trees::GrowTree(exercise.text, rules), rules, logic::Symbols::Ascii, {});
                practice::ExerciseGrade grade = practice::GradeTree(exercise, &tree);
                EXPECT_TRUE(grade.complete);
                EXPECT_EQ(grade.score, grade.max);
                continue;
            }
            window->SelectExercise(int(i));
            window->ShowAnswer(false);
            window->Check();
            // The maximum differs between exercises, so only the two ends of the sentence are
            // compared.
            std::string summary =
                QAccessible::queryAccessibleInterface(window->findChild<QLabel*>("summary"))->text(QAccessible::Name).toStdString();
            EXPECT_TRUE(summary.starts_with("Score 0 of ") && summary.ends_with("the answer was shown, so it earns no point.")) << summary;
        }
        // The answers shown are the true ones: graded as a student's own, each earns its points.
        QTemporaryDir out;
        ASSERT_TRUE(window->SaveAnswers(out.filePath("shown.answers")));
        QFile saved(out.filePath("shown.answers"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        practice::AnswersFile answers = practice::ReadAnswers(saved.readAll().toStdString());
        for (practice::Answer& answer : answers.answers) {
            // The mark must have survived the save; it is then cleared in this copy alone, so that
            // the content is graded.
            EXPECT_TRUE(answer.shown) << answer.id;
            answer.shown = false;
        }
        std::vector<std::string> warnings;
        practice::StudentGrade graded = practice::GradeAnswers(sheet, answers, "shown.answers", warnings);
        EXPECT_TRUE(warnings.empty());
        // Proofs and trees were not answered in this window, so their grades here say nothing
        // about the course.
        for (const practice::ExerciseGrade& grade : graded.exercises)
            if (!grade.proof && !grade.tree) {
                EXPECT_EQ(grade.score, grade.max) << grade.id;
            }
        BoxAnswerer discard(QMessageBox::Discard);
        window->close();
        // Qt drops a deferred deletion still queued for an object once that object is destroyed.
        delete window;
    }
}

}  // namespace
