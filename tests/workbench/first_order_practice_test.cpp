// First-order exercises in the practice window, answered by keys: a model built box by box, a
// truth exercise's values, a first-order argument's verdict with its countermodel, a
// symbolization judged by meaning; each kept in the answers file and graded as --grade does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "practice/answers_file.h"
#include "support/box_answerer.h"
#include "workbench/practice/practice_window.h"

namespace {

// This sheet of four exercises, one of each first-order kind, is written to disk, opened in a
// practice window and answered through its controls. A test selects an exercise by its index from
// 0, sets controls found by name, calls Check, and reads the score and the first finding back from
// the window. The second test also saves its answers, reads the file directly and opens it in
// another window, so that window and file are held to the same results. The names, scores and
// findings expected below follow from this text.
const char* kSheet =
    "title: First-order\n"
    "1 model: exists x F(x) ; ~F(a)\n"
    "model: domain: 1, 2; a = 1; F = {2}\n"
    "2 truth: forall x F(x) ; exists x F(x) ; F(a)\n"
    "3 argument: exists x F(x) |= F(a)\n"
    "domain: people\n"
    "key: L(x,y): x loves y\n"
    "key: a: Alice\n"
    "4 symbolize: Everyone loves Alice. = forall x L(x,a)\n";

// Each test gets its own folder, sheet file and open window. The helpers search the window member
// only, so a second window has to be queried directly.
class FirstOrderPractice : public testing::Test {
protected:
    void SetUp() override {
        // Cleared before the window is built, so that settings kept here by an earlier test cannot
        // reach this one.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "practice").clear();
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath("fo.sheet"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSheet);
        file.close();
        window = new PracticeWindow;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // setFocus() gives a control the keyboard focus only while its window is the active one.
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(window->OpenSheet(folder.filePath("fo.sheet")));
    }
    // The window is expected to delete itself on closing. No event loop runs here to carry out a
    // deferred deletion, so it is delivered by hand, and the QPointer turning null proves the
    // window is gone.
    void TearDown() override {
        QPointer<PracticeWindow> closed = window;
        BoxAnswerer discard(QMessageBox::Discard);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
    }

    // The accessible name decides, and the text property counts only where that name is empty. The
    // match is exact, so a mnemonic's ampersand has to be given too, as in "&Invalid". Null means
    // no such control, which Press reports as a failure.
    template <typename T>
    T* Named(const QString& name) {
        for (T* widget : window->findChildren<T*>())
            if (widget->accessibleName() == name || (widget->accessibleName().isEmpty() && widget->property("text").toString() == name)) return widget;
        return nullptr;
    }
    // Space toggles a check box, so a second press clears it again. A failed ASSERT_NE leaves only
    // this helper; the calling test runs on with the failure recorded.
    void Press(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Space);
    }
    std::string Summary() const { return window->findChild<QLabel*>("summary")->text().toStdString(); }
    std::string FirstFinding() const {
        auto* list = window->findChild<QListWidget*>("findings");
        return list->count() ? list->item(0)->text().toStdString() : "";
    }

    QTemporaryDir folder;
    PracticeWindow* window = nullptr;
};

TEST_F(FirstOrderPractice, AModelIsBuiltByKeysAndCheckedByEvaluatingEachSentence) {
    window->SelectExercise(0);
    window->Check();
    EXPECT_EQ(Summary(), "Score 0 of 2: not answered yet.");
    Press(Named<QCheckBox>("F(1)"));  // a is 1: ~F(a) fails
    window->Check();
    // With F = {1} the first sentence is true and the second false, yet the score stays 0: one
    // true sentence of two earns no part of the points.
    EXPECT_EQ(Summary(), "Score 0 of 2.");
    EXPECT_EQ(FirstFinding(), "\u00ACF(a) is false there: F(a) is true");
    // This clears F(1). The key Up then raises the domain from one thing to two, and with F = {2}
    // and a = 1 both sentences hold.
    Press(Named<QCheckBox>("F(1)"));
    QSpinBox* things = window->findChild<QSpinBox*>("things");
    ASSERT_NE(things, nullptr);
    things->setFocus();
    QTest::keyClick(things, Qt::Key_Up);
    Press(Named<QCheckBox>("F(2)"));
    window->Check();
    EXPECT_EQ(Summary(), "Score 2 of 2: right.");
}

TEST_F(FirstOrderPractice, TruthValuesArgumentsAndSymbolizationsAreGradedAndKept) {
    window->SelectExercise(1);
    // In the sheet's model F is true of 2 only and a is 1, so the true values are false, true,
    // false. The third press is wrong on purpose, which gives 2 of 3.
    Press(Named<QRadioButton>("Sentence 1, \u2200x F(x): false"));
    Press(Named<QRadioButton>("Sentence 2, \u2203x F(x): true"));
    Press(Named<QRadioButton>("Sentence 3, F(a): true"));
    window->Check();
    EXPECT_EQ(Summary(), "Score 2 of 3.");
    EXPECT_EQ(FirstFinding(), "sentence 3: wrong; F(a) is false there");

    window->SelectExercise(2);
    // The right verdict alone earns one point of the two; the other needs a countermodel.
    Press(Named<QRadioButton>("&Invalid"));
    window->Check();
    EXPECT_EQ(Summary(), "Score 1 of 2.");
    EXPECT_EQ(FirstFinding(), "no interpretation given to show it");
    // Two things, a the first, F true of the second only: the premise true, the conclusion false.
    QSpinBox* things = window->findChild<QSpinBox*>("things");
    ASSERT_NE(things, nullptr);
    things->setFocus();
    QTest::keyClick(things, Qt::Key_Up);
    Press(Named<QCheckBox>("F(2)"));
    window->Check();
    EXPECT_EQ(Summary(), "Score 2 of 2: right.");

    window->SelectExercise(3);
    auto* formula = window->findChild<QLineEdit*>("formula");
    formula->setFocus();
    // In a domain that is not empty, everyone loving Alice implies that someone does, but not the
    // reverse, so this formula says less than the sentence.
    QTest::keyClicks(formula, "exists x L(x,a)");
    window->Check();
    EXPECT_EQ(Summary(), "Score 0 of 2: too weak.");

    const QString path = folder.filePath("fo.answers");
    ASSERT_TRUE(window->SaveAnswers(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    practice::AnswersFile file = practice::ReadAnswers(saved.readAll().toStdString());
    ASSERT_EQ(file.answers.size(), 3u);  // the model exercise, untouched, is left out
    // Index 0 is therefore the sheet's exercise 2. The values are kept as pressed, with the wrong
    // T in third place.
    EXPECT_EQ(file.answers[0].values, (std::vector<std::string>{"F", "T", "T"}));
    EXPECT_EQ(file.answers[1].verdict, practice::Choice::Invalid);
    // The test never sets a, which stands at 1 and is written out with the rest.
    EXPECT_EQ(file.answers[1].model, "domain: 1, 2\na = 1\nF = {2}\n");
    EXPECT_EQ(file.answers[2].formula, "exists x L(x,a)");

    // Opened again in another window, each answer is where it was left.
    auto* again = new PracticeWindow;
    ASSERT_TRUE(again->OpenSheet(folder.filePath("fo.sheet")));
    ASSERT_TRUE(again->OpenAnswers(path));
    again->SelectExercise(1);
    again->Check();
    // The same score as before the save, so the wrong third value came back along with the right
    // ones.
    EXPECT_EQ(again->findChild<QLabel*>("summary")->text().toStdString(), "Score 2 of 3.");
    // TearDown closes only the fixture's own window, so this second one is closed and deleted
    // here.
    BoxAnswerer discard(QMessageBox::Discard);
    again->close();
    delete again;
}

}  // namespace
