// The practice window driven by keys as a student drives it, read as a screen reader reads it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "practice/answers_file.h"

#include "support/box_answerer.h"
#include "workbench/practice/practice_window.h"
#include "workbench/proof/proof_window.h"
#include "workbench/tree/tree_window.h"

namespace {

const char* kSheet =
    "title: Week 3\n"
    "1.1 table: (A -> B) V (B -> A)\n"
    "1.2 argument: A V B, ~B |= B\n"
    "1.3 tabel: A\n"
    "1.4 partial: A & ~B = T\n";

class PracticeWindowTest : public testing::Test {
protected:
    void SetUp() override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "practice").clear();
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath("week3.sheet"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSheet);
        file.close();
        window = new PracticeWindow;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(window->OpenSheet(folder.filePath("week3.sheet")));
        table = window->findChild<QTableView*>("table");
        table->setFocus();
    }
    // Closed as a user closes it: the window goes, and nothing it held is used after.
    void TearDown() override {
        QPointer<PracticeWindow> closed = window;
        BoxAnswerer discard(QMessageBox::Discard);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
    }

    // Types keys into the table from a cell down its column.
    void Fill(int row, int column, const char* keys) {
        table->setCurrentIndex(table->model()->index(row, column));
        QTest::keyClicks(table, keys);
    }
    std::string Spoken(int row, int column) const {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
        QAccessibleInterface* cell = view->tableInterface()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name).toStdString() : "";
    }
    std::string Summary() const {
        return QAccessible::queryAccessibleInterface(window->findChild<QLabel*>("summary"))->text(QAccessible::Name).toStdString();
    }
    std::vector<std::string> Findings() const {
        std::vector<std::string> lines;
        auto* list = window->findChild<QListWidget*>("findings");
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    QTemporaryDir folder;
    PracticeWindow* window = nullptr;
    QTableView* table = nullptr;
};

TEST_F(PracticeWindowTest, ASheetsFaultyLineIsShownAndTheOtherExercisesLoad) {
    EXPECT_EQ(window->findChild<QListWidget*>("exercises")->count(), 3);
    EXPECT_NE(Summary().find("1 line of the sheet is not understood"), std::string::npos) << Summary();
    ASSERT_FALSE(Findings().empty());
    EXPECT_EQ(Findings()[0].rfind("Sheet line 4, column 5: unknown kind \"tabel\"", 0), 0u) << Findings()[0];
}

TEST_F(PracticeWindowTest, TypedColumnsAreCheckedCellByCellAndReadAloud) {
    // Columns: A, B, A -> B, B -> A, the disjunction. The cursor moves down as the student types.
    Fill(0, 2, "tttt");      // row 2 wrong: T → F is F
    Fill(0, 3, "1101");      // rows of B -> A
    Fill(0, 4, "tttt");
    EXPECT_EQ(table->currentIndex().row(), 3);
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), "T");
    window->findChild<QRadioButton*>()->click();  // Tautology
    QTest::keyClick(table, Qt::Key_F5);
    EXPECT_EQ(Summary(), "Score 12 of 13: 1 mistake, 0 carried over, 0 blanks; verdict right.");
    EXPECT_EQ(Spoken(1, 2), "T, mistake: T → F is F");
    EXPECT_EQ(Spoken(0, 2), "T, right");
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), "T \u2718");
    // Everything the student reads is in the window's symbols, the sheet's exercise line too.
    EXPECT_EQ(Findings().front(), "row 2, A → B: mistake: T → F is F");
    EXPECT_EQ(window->findChild<QLabel*>("exercise")->text().toStdString(), "1.1 table: (A → B) ∨ (B → A)");
    // Backspace clears, and the check is gone until F5 again.
    Fill(1, 2, "");
    QTest::keyClick(table, Qt::Key_Backspace);
    EXPECT_EQ(Summary(), "1 line of the sheet is not understood; the other exercises are loaded.");
    QTest::keyClick(table, Qt::Key_F5);
    EXPECT_EQ(Spoken(1, 2), "blank, and the row's value is settled without it");
    // The letters' columns are given.
    Fill(0, 0, "f");
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "T");
}

TEST_F(PracticeWindowTest, RowsAreMarkedBySpaceAndAnswersAreSavedAndOpenedAsLeft) {
    QTest::keyClick(table, Qt::Key_PageDown, Qt::ControlModifier);  // the argument
    ASSERT_EQ(table->model()->columnCount(), 6);  // A, B, A ∨ B, ¬B, B, the marks
    table->setCurrentIndex(table->model()->index(1, 2));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(Spoken(1, 5), "marked");
    Fill(0, 2, "tttf");
    for (QRadioButton* b : window->findChildren<QRadioButton*>())
        if (b->text() == "&Invalid") b->click();
    QTest::keyClick(table, Qt::Key_F5);
    EXPECT_EQ(Spoken(1, 5), "marked, right");
    EXPECT_NE(Summary().find("verdict right"), std::string::npos) << Summary();
    QString path = folder.filePath("me.answers");
    ASSERT_TRUE(window->SaveAnswers(path));

    PracticeWindow* again = new PracticeWindow;
    {
        BoxAnswerer yes(QMessageBox::Yes);  // the sheet the answers name, opened when the student agrees
        ASSERT_TRUE(again->OpenAnswers(path));
        ASSERT_EQ(yes.Seen().size(), 1u);
    }
    auto* view = again->findChild<QTableView*>("table");
    again->SelectExercise(1);
    EXPECT_EQ(view->model()->index(3, 2).data().toString(), "F");
    EXPECT_EQ(view->model()->index(1, 5).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    bool invalid = false;
    for (QRadioButton* b : again->findChildren<QRadioButton*>()) invalid = invalid || (b->text() == "&Invalid" && b->isChecked());
    EXPECT_TRUE(invalid);
    delete again;
}

// Tab leaves the table (the arrows move inside it), the lists and the table are named for a
// screen reader, and Show answer asks with No first, since it replaces the student's work.
TEST_F(PracticeWindowTest, TabLeavesTheTableTheListsAreNamedAndShowAnswerDefaultsToNo) {
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);
    for (const char* name : {"table", "findings", "exercises"}) {
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(name));
        EXPECT_FALSE(named->text(QAccessible::Name).isEmpty()) << name;
    }
    Fill(0, 2, "t");
    QTimer::singleShot(0, [] {  // Enter: the box's default button
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) QTest::keyClick(box, Qt::Key_Return);
    });
    window->ShowAnswer(true);
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), "");  // nothing replaced
}

// Ctrl+Z takes back cells, marks, verdicts and a shown answer one at a time, back into the
// exercise where they were made; Ctrl+Shift+Z puts them back.
TEST_F(PracticeWindowTest, UndoAndRedoTakeBackEachEdit) {
    auto cell = [&](int row, int column) { return table->model()->index(row, column).data().toString().toStdString(); };
    auto undo = [&] { QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier); };
    auto redo = [&] { QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); };
    Fill(0, 2, "tf");
    undo();
    EXPECT_EQ(cell(0, 2), "T");
    EXPECT_EQ(cell(1, 2), "");
    redo();
    EXPECT_EQ(cell(1, 2), "F");
    window->findChild<QRadioButton*>()->click();  // a verdict
    undo();
    for (QRadioButton* b : window->findChildren<QRadioButton*>()) EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
    // On to the argument: a mark, and a whole shown answer, each undone; then back across.
    QTest::keyClick(table, Qt::Key_PageDown, Qt::ControlModifier);
    table->setCurrentIndex(table->model()->index(1, 2));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(Spoken(1, 5), "marked");
    auto marked = [&] { return table->model()->index(1, 5).data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    window->ShowAnswer(false);
    undo();
    EXPECT_TRUE(marked());
    EXPECT_EQ(cell(0, 2), "");
    undo();
    EXPECT_FALSE(marked());
    undo();  // the F of the first exercise
    EXPECT_EQ(window->findChild<QListWidget*>("exercises")->currentRow(), 0);
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(QApplication::focusWidget(), table);
}

// Save answers asks the student's name once, offers a file of that name beside the sheet,
// and the answers carry the name to the teacher's --grade.
TEST_F(PracticeWindowTest, SavingOffersTheSheetsFolderAndTheStudentsName) {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "folders").clear();
    std::string offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* name = qobject_cast<QInputDialog*>(modal)) {
            name->setTextValue("Ana Novak");
            name->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            offered = files->selectedFiles().value(0).toStdString();
            files->reject();
        }
    });
    answer.start(5);
    Fill(0, 2, "t");
    QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(offered, folder.filePath("week3 - Ana Novak.answers").toStdString());
    QString path = folder.filePath("saved.answers");
    ASSERT_TRUE(window->SaveAnswers(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(R"("student": "Ana Novak")"));
    // Asked once: kept in the settings for the next window.
    EXPECT_EQ(QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "practice").value("student").toString(),
              "Ana Novak");
}

// A symbolize exercise: the key and the sentence shown, the formula typed into its field (by
// the connectives' buttons too), F5 says what it means against the sentence, and the answers
// keep the formula.
TEST_F(PracticeWindowTest, ASentenceIsPutIntoLogicAndTheFindingSaysWhatTheFormulaMeans) {
    // A sentence of seventy letters as well: no table is made for it, however many letters.
    std::string many = "key: R: it is raining\nkey: U: I take my umbrella\n"
                       "6.1 symbolize: If it is raining, I take my umbrella. = R -> U\n";
    std::string big = "6.2 symbolize: Everything at once. = A0";
    for (int i = 0; i < 70; ++i) many += "key: A" + std::to_string(i) + ": thing " + std::to_string(i) + " holds\n";
    for (int i = 1; i < 70; ++i) big += " & A" + std::to_string(i);
    window->LoadSheet("key: R: it is raining\nkey: U: I take my umbrella\n"
                      "6.1 symbolize: If it is raining, I take my umbrella. = R -> U\n" +
                          many.substr(many.find("key: A0")) + big + "\n",
                      "rain.sheet");
    auto* field = window->findChild<QLineEdit*>("formula");
    ASSERT_TRUE(field->isVisible());
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(window->findChild<QLabel*>("key")->text().toStdString(), "R: it is raining\nU: I take my umbrella");
    EXPECT_EQ(window->findChild<QLabel*>("exercise")->text().toStdString(), "6.1 symbolize: If it is raining, I take my umbrella.");
    QTest::keyClicks(field, "R ");
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->accessibleName() == "Write and") b->click();
    QTest::keyClicks(field, " U");
    EXPECT_EQ(field->text().toStdString(), "R \u2227 U");
    QTest::keyClick(field, Qt::Key_F5);
    ASSERT_FALSE(Findings().empty());
    EXPECT_EQ(Findings()[0].rfind("too strong: your formula says more than the sentence. suppose", 0), 0u) << Findings()[0];
    EXPECT_EQ(Findings()[1], "your formula says: both it is raining and I take my umbrella");
    EXPECT_EQ(Summary(), "Score 0 of 2: too strong.");
    // A teacher's check of the sheet from the menu: clean here.
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == "Chec&k the sheet") a->trigger();
    EXPECT_EQ(Summary(), "The sheet has no findings.");
    QString path = folder.filePath("rain.answers");
    ASSERT_TRUE(window->SaveAnswers(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(R"({"id":"6.1","formula":"R ∧ U"})"));
    // The sentence of seventy letters is judged by the solver, a situation found all the same.
    window->SelectExercise(1);
    QTest::keyClicks(field, "A0 & A1");
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(Summary(), "Score 0 of 2: too weak.");
    EXPECT_NE(Findings()[0].find("the sentence is false there, your formula is true"), std::string::npos) << Findings()[0];
}

// The list says where the student stands in each exercise, and the sheet's total is shown.
TEST_F(PracticeWindowTest, TheListShowsEachExercisesStateAndTheSheetsTotal) {
    auto* list = window->findChild<QListWidget*>("exercises");
    auto state = [&](int i) { return list->item(i)->text().toStdString(); };
    auto total = [&] { return window->findChild<QLabel*>("total")->text().toStdString(); };
    EXPECT_EQ(state(0), "1.1  table  — not started");
    EXPECT_EQ(total(), "Total at the last checks: 0 of 28; 0 of 3 exercises right");
    Fill(0, 2, "t");
    EXPECT_EQ(state(0), "1.1  table  — tried");
    window->ShowAnswer(false);
    QTest::keyClick(table, Qt::Key_F5);
    // A shown answer is the program's, not the student's: it is not right and earns nothing.
    EXPECT_EQ(state(0), "1.1  table  — tried");
    EXPECT_EQ(total(), "Total at the last checks: 0 of 28; 0 of 3 exercises right");
    EXPECT_EQ(state(1), "1.2  argument  — not started");
    Fill(1, 2, "f");  // a change after the check: tried again until checked
    EXPECT_EQ(state(0), "1.1  table  — tried");
}

TEST_F(PracticeWindowTest, ShowAnswerFillsTheTrueTableAndAPartialRowIsGraded) {
    window->SelectExercise(0);
    window->ShowAnswer(false);
    QTest::keyClick(table, Qt::Key_F5);
    EXPECT_EQ(Summary(), "Score 0 of 13: the answer was shown, so it earns no point.");
    EXPECT_EQ(Spoken(2, 3), "F, from the answer shown, right");
    // The answers file says so, and the teacher's grade agrees with the window's.
    QTemporaryDir folder;
    ASSERT_TRUE(window->SaveAnswers(folder.filePath("a.answers")));
    QFile saved(folder.filePath("a.answers"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    practice::AnswersFile answers = practice::ReadAnswers(saved.readAll().toStdString());
    EXPECT_TRUE(answers.answers.at(0).shown);
    EXPECT_FALSE(answers.answers.at(1).shown);
    window->SelectExercise(2);  // A & ~B = T: letters A, B
    Fill(0, 0, "tf");
    QTest::keyClick(table, Qt::Key_F5);
    EXPECT_EQ(Summary(), "Score 1 of 1; verdict right.");
    window->findChild<QCheckBox*>()->click();  // no row has this value: wrong
    QTest::keyClick(table, Qt::Key_F5);
    EXPECT_EQ(Summary(), "Score 0 of 1; verdict wrong.");
}

}  // namespace

namespace {

// A practice window shown and active, on a sheet written into `folder` and opened as a user opens it.
PracticeWindow* OpenedOn(const QTemporaryDir& folder, const QString& name, const char* text) {
    QFile sheet(folder.filePath(name));
    if (!sheet.open(QIODevice::WriteOnly)) return nullptr;
    sheet.write(text);
    sheet.close();
    auto* window = new PracticeWindow;
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    QApplication::setActiveWindow(window);
    return window->OpenSheet(folder.filePath(name)) ? window : nullptr;
}

// A sheet opened, the keys go to the first empty cell: no click is needed before typing.
TEST(PracticeFocus, AnOpenedSheetTakesTypedValuesInItsFirstEmptyCell) {
    QTemporaryDir folder;
    PracticeWindow* window = OpenedOn(folder, "w.sheet", "1 table: A -> B\n2 table: A & B\n");
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableView*>("table");
    EXPECT_EQ(QApplication::focusWidget(), table);
    QTest::keyClicks(QApplication::focusWidget(), "tf");
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), "T");
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), "F");
    // The next exercise by its keys: the focus is in its table, at its first empty cell.
    QTest::keyClick(table, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentIndex(), table->model()->index(0, 2));
    BoxAnswerer discard(QMessageBox::Discard);
    window->close();
}

// A proof exercise: written in a proof window of its own, graded in the practice window, kept
// in the answers file.
TEST(PracticeProof, AProofIsWrittenInItsWindowGradedAndSavedWithTheAnswers) {
    QTemporaryDir folder;
    PracticeWindow* window = OpenedOn(folder, "week5.sheet", "title: Week 5\n5.1 table: A\n5.2 proof: A -> B, ~B |- ~A\n");
    ASSERT_NE(window, nullptr);
    window->SelectExercise(1);
    EXPECT_FALSE(window->findChild<QTableView*>("table")->isVisible());
    auto* write = window->findChild<QPushButton*>("write proof");
    ASSERT_TRUE(write->isVisible());
    QTest::keyClick(window->findChild<QListWidget*>("exercises"), Qt::Key_W, Qt::AltModifier);
    QTest::qWait(200);  // a button's access key clicks it a moment later
    ProofWindow* proof = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<ProofWindow*>(w); p && p->isVisible()) proof = p;
    ASSERT_NE(proof, nullptr);
    EXPECT_EQ(proof->Text().toStdString(), "proof: A -> B, ~B |- ~A\n");
    auto* editor = proof->findChild<QPlainTextEdit*>("proof");
    QTest::keyClicks(editor, "A -> B :PR");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "~B :PR");

    window->Check();
    std::string summary =
        QAccessible::queryAccessibleInterface(window->findChild<QLabel*>("summary"))->text(QAccessible::Name).toStdString();
    EXPECT_EQ(summary, "Score 0 of 10: the proof is not complete.");  // premises alone earn nothing
    QString path = folder.filePath("me.answers");
    ASSERT_TRUE(window->SaveAnswers(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(R"({"id":"5.2","proof":"proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR"})"));

    // The answers opened again bring the proof back into a new proof window.
    auto* again = new PracticeWindow;
    BoxAnswerer yes(QMessageBox::Yes);
    ASSERT_TRUE(again->OpenAnswers(path));
    again->SelectExercise(1);
    ProofWindow* reopened = again->WriteProof();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Text().toStdString(), "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR");
    delete again;  // its proof window goes with it
    QPointer<ProofWindow> kept = proof;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

// A tree exercise: grown in a tree window of its own, graded here, kept in the answers file.
TEST(PracticeTree, ATreeIsWrittenInItsWindowGradedAndSavedWithTheAnswers) {
    QTemporaryDir folder;
    PracticeWindow* window = OpenedOn(folder, "week6.sheet", "title: Week 6\n6.1 tree: A V B, ~A |= B\n");
    ASSERT_NE(window, nullptr);
    auto* write = window->findChild<QPushButton*>("write proof");
    ASSERT_TRUE(write->isVisible());
    EXPECT_EQ(write->text().toStdString(), "&Write the tree\u2026");
    QTest::keyClick(window->findChild<QListWidget*>("exercises"), Qt::Key_W, Qt::AltModifier);
    QTest::qWait(200);
    TreeWindow* tree = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<TreeWindow*>(w); t && t->isVisible()) tree = t;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Text().toStdString(), "tree: A V B, ~A |= B\n");
    auto* editor = tree->findChild<QPlainTextEdit*>("tree");
    editor->moveCursor(QTextCursor::End);
    for (const char* line : {"1 A V B * :SM", "2 ~A :SM", "3 ~B :SM", "4 L A :v 1"}) {
        QTest::keyClicks(editor, line);
        QTest::keyClick(editor, Qt::Key_Return);
        editor->selectAll();  // Enter offers the next row; each line here is typed whole
        editor->moveCursor(QTextCursor::End);
        editor->moveCursor(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    }
    QTest::keyClicks(editor, "4 R B :v 1");
    window->Check();
    auto summary = [&] {
        return QAccessible::queryAccessibleInterface(window->findChild<QLabel*>("summary"))->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(summary(), "Score 2 of 10: the tree is not complete.");
    QTest::keyClick(editor, Qt::Key_Return);
    editor->moveCursor(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    QTest::keyClicks(editor, "L x 2 4");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "R x 3 4");
    window->Check();
    EXPECT_EQ(summary(), "Score 10 of 10: the tree is complete: valid.");
    QString path = folder.filePath("me.answers");
    ASSERT_TRUE(window->SaveAnswers(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(R"({"id":"6.1","tree":"tree: A V B, ~A |= B\n1 A V B * :SM\n2 ~A :SM)"));
    auto* again = new PracticeWindow;
    BoxAnswerer yes(QMessageBox::Yes);
    ASSERT_TRUE(again->OpenAnswers(path));
    TreeWindow* reopened = again->WriteTree();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->Report().check->complete);
    delete again;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An exercise's tree and proof are part of the answers: moving on, or quitting, never asks to
// save either as a file of its own; the one question is the answers', as for a table.
TEST(PracticeWriting, AnExercisesTreeOrProofIsNeverAskedAboutAsAFile) {
    QTemporaryDir folder;
    PracticeWindow* window = OpenedOn(folder, "mixed.sheet", "6.1 tree: A V B, ~A |= B\n6.2 proof: A |- A\n6.3 table: A\n");
    ASSERT_NE(window, nullptr);
    auto type_into = [](QWidget* writing, const char* name, const char* line) {
        auto* editor = writing->findChild<QPlainTextEdit*>(name);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, line);
    };
    BoxAnswerer discard(QMessageBox::Discard);
    TreeWindow* tree = window->WriteTree();
    ASSERT_NE(tree, nullptr);
    type_into(tree, "tree", "1 A V B :SM");
    QPointer<TreeWindow> tree_gone = tree;
    window->SelectExercise(1);  // on to the proof, whose window takes the tree's place
    ProofWindow* proof = window->WriteProof();
    ASSERT_NE(proof, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tree_gone.isNull());
    type_into(proof, "proof", "A :PR");
    EXPECT_TRUE(discard.Seen().empty());
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(discard.Seen(), std::vector<std::string>{"Your answers are not saved. Save them first?"});
}

// F5 in an exercise's tree or proof window checks the exercise: the practice window, its list
// and a later opening of the answers agree.
TEST(PracticeWriting, F5InTheLinkedWindowChecksTheExercise) {
    QTemporaryDir folder;
    PracticeWindow* window = OpenedOn(folder, "mixed.sheet", "6.1 tree: A V B, ~A |= B\n6.2 proof: A |- A\n");
    ASSERT_NE(window, nullptr);
    auto summary = [&] { return QAccessible::queryAccessibleInterface(window->findChild<QLabel*>("summary"))->text(QAccessible::Name).toStdString(); };
    auto state = [&](int i) { return window->findChild<QListWidget*>("exercises")->item(i)->text().toStdString(); };
    TreeWindow* tree = window->WriteTree();
    ASSERT_NE(tree, nullptr);
    tree->SetText("tree: A V B, ~A |= B\n1 A V B * :SM\n2 ~A :SM\n3 ~B :SM\n4 L A :v 1\n4 R B :v 1\nL x 2 4\nR x 3 4\n");
    QApplication::setActiveWindow(tree);
    QTest::keyClick(tree->findChild<QPlainTextEdit*>("tree"), Qt::Key_F5);
    EXPECT_EQ(summary(), "Score 10 of 10: the tree is complete: valid.");
    EXPECT_EQ(state(0), "6.1  tree  — right");
    window->SelectExercise(1);
    ProofWindow* proof = window->WriteProof();
    ASSERT_NE(proof, nullptr);
    proof->SetText("proof: A |- A\nA :PR\nA :R 1\n");
    QApplication::setActiveWindow(proof);
    QTest::keyClick(proof->findChild<QPlainTextEdit*>("proof"), Qt::Key_F5);
    EXPECT_EQ(state(1), "6.2  proof  — right");
    BoxAnswerer discard(QMessageBox::Discard);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A first-order proof exercise opens its proof window on its header, and F5 there grades it.
TEST(PracticeWriting, AFirstOrderProofExerciseIsWrittenInItsWindowAndGraded) {
    QTemporaryDir folder;
    PracticeWindow* window = OpenedOn(folder, "first-order.sheet", "13.8 proof: forall x (F(x) & G(x)) |- forall x F(x)\n");
    ASSERT_NE(window, nullptr);
    auto state = [&](int i) { return window->findChild<QListWidget*>("exercises")->item(i)->text().toStdString(); };
    ProofWindow* proof = window->WriteProof();
    ASSERT_NE(proof, nullptr);
    auto* editor = proof->findChild<QPlainTextEdit*>("proof");
    EXPECT_TRUE(editor->toPlainText().startsWith("proof: forall x (F(x) & G(x)) |- forall x F(x)")) << editor->toPlainText().toStdString();
    proof->SetText("proof: forall x (F(x) & G(x)) |- forall x F(x)\nforall x (F(x) & G(x)) :PR\nF(c) & G(c) :AE 1\nF(c) :&E 2\nforall x F(x) :AI 3\n");
    QApplication::setActiveWindow(proof);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(state(0), "13.8  proof  — right");
    BoxAnswerer discard(QMessageBox::Discard);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A symbolization's key is read in the sheet's order, as the teacher wrote it.
TEST(PracticeSymbolize, TheKeyIsShownInTheSheetsOrder) {
    QTemporaryDir folder;
    PracticeWindow* window = OpenedOn(folder, "key.sheet", "key: W: I get wet\nkey: R: it rains\nkey: M: I have a mac\n"
                                                            "1 symbolize: If it rains I get wet. = R -> W\n"
                                                            "2 symbolize connectives ~ & max 3: Not rain and wet. = ~(R & ~W)\n");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->findChild<QLabel*>("key"))->text(QAccessible::Name).toStdString(),
              "W: I get wet\nR: it rains\nM: I have a mac");
    // The exercise's rules are said with the sentence, and only the allowed connectives have a button.
    window->SelectExercise(1);
    std::string said;
    for (QLabel* label : window->findChildren<QLabel*>()) said += label->text().toStdString() + "\n";
    EXPECT_NE(said.find("Use only ¬ and ∧. At most 3 connectives."), std::string::npos) << said;
    QStringList buttons;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && b->text().size() == 1) buttons << b->text();
    EXPECT_EQ(buttons, (QStringList{"¬", "∧"}));
    BoxAnswerer discard(QMessageBox::Discard);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
