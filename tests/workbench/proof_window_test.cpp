// The proof window driven by keys as a student drives it, read as a screen reader reads it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <set>

#include "support/access_keys.h"
#include "workbench/proof/proof_editor.h"
#include "workbench/proof/proof_window.h"

namespace {

class ProofWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window = new ProofWindow;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        editor = window->findChild<QPlainTextEdit*>("proof");
        editor->setFocus();
    }
    void TearDown() override {
        if (window) {
            QPointer<ProofWindow> closed = window;
            window->setWindowModified(false);
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(closed.isNull());
        }
    }
    // Types at the end of the text, as a student goes on writing.
    void Type(const char* keys) {
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QString::fromUtf8(keys));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(editor, key, modifiers); }
    std::string Spoken(const char* name) const {
        QObject* widget = window->findChild<QObject*>(name);
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
    }
    std::string Description() const {
        return QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Description).toStdString();
    }
    std::vector<std::string> Findings() const {
        std::vector<std::string> lines;
        auto* list = window->findChild<QListWidget*>("findings");
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    ProofWindow* window = nullptr;
    QPlainTextEdit* editor = nullptr;
};

// A line's finding is announced once: when the cursor reaches another line or the line's check
// changes; not again for each key that leaves it as it was, nor for a hint.
TEST_F(ProofWindowTest, ALinesFindingIsAnnouncedOnceWhenItChanges) {
    editor->moveCursor(QTextCursor::End);
    Key(Qt::Key_Return);
    Type("A :R 1");
    QTest::qWait(250);
    int description_changes = 0;
    window->on_announce = [&](const QString&) { ++description_changes; };
    Key(Qt::Key_Space);
    Key(Qt::Key_Backspace);
    QTest::qWait(250);
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(description_changes, 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(description_changes, 1);
    Type("Z");  // the line no longer reads as a step: its finding changes once it is checked
    QTest::qWait(250);
    EXPECT_EQ(description_changes, 3);  // the cursor's move to the end, then the new finding
    window->on_announce = nullptr;
}

TEST_F(ProofWindowTest, AStudentWritesAProofByKeysAndEachLineIsMarkedAsTyped) {
    // The window opens on a header and its premises; Ctrl+] opens a subproof that assumes.
    Key(Qt::Key_BracketRight, Qt::ControlModifier);
    QTest::keyClicks(editor, "A");
    EXPECT_EQ(editor->document()->lastBlock().text().toStdString(), "| A :AS");
    QTest::qWait(250);  // checked a moment after typing
    // Steps are named by the numbers the margin shows, the ones a student cites: the header is no step.
    EXPECT_EQ(Description(), "Step 3: right");
    EXPECT_EQ(Spoken("line finding"), "Step 3: right");
    auto* margin = window->findChild<ProofEditor*>("proof");
    EXPECT_EQ(margin->StepAt(0), 0);
    EXPECT_EQ(margin->StepAt(3), 3);

    editor->moveCursor(QTextCursor::End);
    Key(Qt::Key_Return);  // the next step keeps the depth
    QTest::keyClicks(editor, "~A :->E 1,3");
    window->Check();
    EXPECT_EQ(editor->document()->lastBlock().text().toStdString(), "| ~A :->E 1,3");
    EXPECT_EQ(Description(),
              "Step 4: does not follow: A=T B=T C=T makes the premises and the open assumptions true and this step false");
    ASSERT_FALSE(Findings().empty());
    EXPECT_EQ(Findings()[0], Description());

    // Put right with Backspace, then finished: Ctrl+[ closes the subproof.
    for (int i = 0; i < 11; ++i) Key(Qt::Key_Backspace);
    QTest::keyClicks(editor, "B :->E 1,3");
    Key(Qt::Key_Return);
    QTest::keyClicks(editor, "C :->E 2,4");
    Key(Qt::Key_Return);  // a line of bars, which Ctrl+[ takes over
    Key(Qt::Key_BracketLeft, Qt::ControlModifier);
    QTest::keyClicks(editor, "A -> C :->I 3-5");
    Key(Qt::Key_F5);
    EXPECT_EQ(Spoken("summary"), "Complete: all 6 steps are right and reach the conclusion.");
    EXPECT_EQ(Description(), "Step 6: right");
    EXPECT_EQ(editor->toPlainText().toStdString(),
              "proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\n| A :AS\n| B :->E 1,3\n| C :->E 2,4\nA -> C :->I 3-5");
}

TEST_F(ProofWindowTest, TheHintAndTheRulesListHelpAStudentOn) {
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Spoken("hint"), "Hint: assume A and aim for C: \u2192I");
    // The rules of the set, with their forms; Enter on one writes it as the line's rule.
    auto* rules = window->findChild<QListWidget*>("rules");
    ASSERT_EQ(rules->count(), 22);  // the connectives' 16 forms and the quantifier and identity rules
    // A screen reader reads each rule and each finding as its text.
    QAccessibleInterface* spoken_rules = QAccessible::queryAccessibleInterface(rules);
    ASSERT_GT(spoken_rules->childCount(), 0);
    EXPECT_EQ(spoken_rules->child(0)->text(QAccessible::Name).toStdString(), "R:  \u03c6 / \u03c6");
    QAccessibleInterface* spoken_findings = QAccessible::queryAccessibleInterface(window->findChild<QListWidget*>("findings"));
    ASSERT_GT(spoken_findings->childCount(), 0);
    EXPECT_EQ(spoken_findings->child(0)->text(QAccessible::Name).toStdString(),
              "the last step is B \u2192 C, not the conclusion A \u2192 C");
    auto found = rules->findItems("\u2192E ->E:  \u03c6 \u2192 \u03c8, \u03c6 / \u03c8", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    editor->moveCursor(QTextCursor::End);
    Key(Qt::Key_Return);
    QTest::keyClicks(editor, "B");
    rules->setCurrentItem(found[0]);
    rules->setFocus();
    QTest::keyClick(rules, Qt::Key_Return);
    QTest::keyClicks(editor, "1");
    EXPECT_EQ(editor->document()->lastBlock().text().toStdString(), "B :\u2192E 1");
    window->Check();
    EXPECT_NE(Description().find("does not follow"), std::string::npos) << Description();
    // A derived set's rules are listed when the text asks for it.
    window->SetText("rules: derived\nproof: A |- A\nA :PR\n");
    EXPECT_EQ(rules->count(), 32);
}

// Every access key leads to one place: none is shared within a menu, or among the menu bar,
// the buttons and the labels.
TEST_F(ProofWindowTest, AccessKeysAreUnique) {
    auto key = [](const QString& text) { int at = text.indexOf('&'); return at < 0 ? QChar() : text[at + 1].toLower(); };
    std::set<QChar> window_keys;
    for (QAction* menu : window->menuBar()->actions()) {
        EXPECT_TRUE(window_keys.insert(key(menu->text())).second) << menu->text().toStdString();
        std::set<QChar> item_keys;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) continue;
            EXPECT_TRUE(item_keys.insert(key(item->text())).second) << item->text().toStdString();
        }
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->text().contains('&')) continue;  // a symbol's button has no access key
        EXPECT_TRUE(window_keys.insert(key(button->text())).second) << button->text().toStdString();
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy()) continue;
        EXPECT_TRUE(window_keys.insert(key(label->text())).second) << label->text().toStdString();
    }
    EXPECT_EQ(window_keys.size(), 3u + 4u + 3u);  // menus, buttons, labels
}

TEST_F(ProofWindowTest, ATextThatCannotBeReadSaysWhereAndItsLineIsMarked) {
    window->SetText("proof: A, B\nA :PR\n");
    EXPECT_EQ(Spoken("summary"), "Cannot be checked: the header needs |- (or \u22a2) between the premises and the conclusion");
    editor->moveCursor(QTextCursor::Start);
    EXPECT_EQ(Description(), "The header: the header needs |- (or \u22a2) between the premises and the conclusion");
}

TEST_F(ProofWindowTest, SavedAndOpenedAsWrittenAndExportedAsLatex) {
    QTemporaryDir folder;
    const char* text = "proof: A & B |- B\nA & B :PR\nB :&E 1\n";
    window->SetText(text);
    ASSERT_TRUE(window->Save(folder.filePath("conj.proof")));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowTitle().toStdString(), "conj.proof[*] - Proof - logic-tester");
    ASSERT_TRUE(window->ExportLatex(folder.filePath("conj.tex")));
    QFile tex(folder.filePath("conj.tex"));
    ASSERT_TRUE(tex.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tex.readAll().contains("\\pline[2.]{B}[$\\land$E 1]"));

    auto* other = new ProofWindow;
    ASSERT_TRUE(other->Open(folder.filePath("conj.proof")));
    EXPECT_EQ(other->Text().toStdString(), text);
    EXPECT_TRUE(other->Report().check->complete);
    other->close();
    EXPECT_FALSE(other->Open(folder.filePath("absent.proof")));
}

// Escape closes only a window with nothing unsaved; Ctrl+W asks first, and Cancel keeps it.
// Every access key of the window is its own.
TEST_F(ProofWindowTest, EscapeNeverLosesUnsavedWorkAndClosingAsksFirst) {
    EXPECT_GE(ExpectUniqueAccessKeys(window), 8u);
    Key(Qt::Key_Return);
    Type("B -> A :PR");
    ASSERT_TRUE(window->isWindowModified());
    Key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString().rfind("The proof is not saved", 0), 0u);
    QString asked;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    QApplication::setActiveWindow(window);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(asked.toStdString(), "The proof is not saved. Save it first?");
    EXPECT_TRUE(window->isVisible());

    QTimer::singleShot(0, [] { qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Discard)->click(); });
    QPointer<ProofWindow> closed = window;
    QApplication::setActiveWindow(window);
    Key(Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    window = nullptr;
}

// A long proof is checked off the window's thread: typing goes on, and the check shown is the
// newest text's, whatever order the checks finish in.
TEST_F(ProofWindowTest, ALongProofIsCheckedOffTheWindowsThreadAndTheNewestTextWins) {
    std::string big = "P0";
    for (int i = 1; i < 20000; ++i) big += " & P" + std::to_string(i % 3000);
    std::string text = "proof: A |- C\n| " + big + " :AS\n";
    for (int i = 0; i < 50; ++i) text += "| C :R 1\n";
    window->SetText(QString::fromStdString(text));  // checked at once, as an opened file is
    EXPECT_EQ(Spoken("summary").rfind("Not complete: 50 of 51 steps to put right", 0), 0u) << Spoken("summary");
    Type("| C :R 1");
    Key(Qt::Key_Return);
    Type("| C :R");
    // A plain wait: a failing QTRY_ macro tells QTest, which no gtest run hears.
    auto newest = [&] { return Spoken("summary").rfind("Not complete: 52 of 53 steps", 0) == 0; };
    for (int waited = 0; waited < 20000 && !newest(); waited += 50) QTest::qWait(50);
    ASSERT_TRUE(newest()) << Spoken("summary");
    std::vector<std::string> findings = Findings();
    ASSERT_GE(findings.size(), 2u);
    std::string all;
    for (const std::string& f : findings) all += f + "\n";
    EXPECT_NE(all.find("Step 53: "), std::string::npos) << all.substr(all.size() > 600 ? all.size() - 600 : 0);
}

}  // namespace

namespace {

// F1 opens how a proof is written beside the window, and the student goes on typing.
TEST_F(ProofWindowTest, F1ShowsTheProofSyntaxBesideTheWindow) {
    Key(Qt::Key_F1);
    QWidget* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Proof syntax - logic-tester") box = w;
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal());
    QString text = box->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_NE(text.indexOf("F is a sentence letter"), -1);
    EXPECT_NE(text.indexOf(":->I 3-4"), -1);
    // Whole on the screen, the text scrolling inside, at any scale.
    EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()));
    box->close();
}

}  // namespace

namespace {

// A first-order proof written with the quantifiers' buttons: a wrong ∀I is named at its step
// with the situation that shows it, and the proof put right is complete.
TEST_F(ProofWindowTest, AFirstOrderProofIsWrittenWithTheQuantifierButtonsAndItsSideConditionsNamed) {
    window->SetText("");
    QPushButton* all = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->accessibleName() == "Write for all") all = button;
    ASSERT_NE(all, nullptr);
    QTest::keyClicks(editor, "proof: ");
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, "x (F(x) & G(x)) |- ");
    QTest::mouseClick(all, Qt::LeftButton);
    QTest::keyClicks(editor, "x F(x)");
    Key(Qt::Key_Return);
    QTest::keyClicks(editor, "forall x (F(x) & G(x)) :PR");
    Key(Qt::Key_Return);
    QTest::keyClicks(editor, "F(a) & G(a) :forallE 1");
    Key(Qt::Key_Return);
    QTest::keyClicks(editor, "F(a) :&E 2");
    Key(Qt::Key_Return);
    QTest::keyClicks(editor, "forall x F(x) :AI 1");
    Key(Qt::Key_F5);
    EXPECT_EQ(Description(), "Step 4: wrong: \u2200I: step 4's scope is not step 1 with x for a name: where that has \u2200x (F(x) \u2227 G(x)), this has F(x)");
    for (int i = 0; i < 1; ++i) Key(Qt::Key_Backspace);
    QTest::keyClicks(editor, "3");
    Key(Qt::Key_F5);
    EXPECT_EQ(Spoken("summary"), "Complete: all 4 steps are right and reach the conclusion.");
}

}  // namespace
