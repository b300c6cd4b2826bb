// The tree window driven by keys as a student drives it, read as a screen reader reads it, and
// the formula window's drawn tree.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QTest>
#include <QTextCursor>
#include <map>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>

#include "formula_window_fixture.h"
#include "support/access_keys.h"
#include "support/box_answerer.h"
#include "workbench/shared/margin_editor.h"
#include "workbench/shared/screen_fit.h"
#include "workbench/tree/question_tree.h"
#include "workbench/tree/tree_drawing.h"
#include "workbench/tree/tree_window.h"

namespace {

std::string Said(QObject* widget, QAccessible::Text what = QAccessible::Name) {
    return QAccessible::queryAccessibleInterface(widget)->text(what).toStdString();
}

class TreeWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window = new TreeWindow;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        editor = window->findChild<QPlainTextEdit*>("tree");
        editor->setFocus();
    }
    void TearDown() override {
        QPointer<TreeWindow> closed = window;
        window->setWindowModified(false);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
    }
    void Type(const char* keys) { QTest::keyClicks(editor, QString::fromUtf8(keys)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(editor, key, modifiers); }
    std::string Summary() const { return Said(window->findChild<QLabel*>("summary")); }
    std::vector<std::string> Findings() const {
        std::vector<std::string> lines;
        auto* list = window->findChild<QListWidget*>("findings");
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    TreeWindow* window = nullptr;
    QPlainTextEdit* editor = nullptr;
};

// The starter holds the three root sentences of P → Q, Q ⊨ P; the student splits the first with
// the keys, writes both branches and marks them, and sees the tree complete with its verdict.
TEST_F(TreeWindowTest, AStudentGrowsATreeByKeysAndSeesItChecked) {
    editor->moveCursor(QTextCursor::End);
    EXPECT_EQ(Summary(), "Right so far; 1 branch to finish.");
    Key(Qt::Key_B, Qt::ControlModifier);  // the two nodes of a split, the cursor on the left one
    Type("~P  :-> 1");
    EXPECT_EQ(editor->textCursor().block().text().toStdString(), "4  L  ~P  :-> 1  :");
    Key(Qt::Key_End);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Backspace);
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Type("Q");
    Key(Qt::Key_End);
    Type("-> 1");
    editor->moveCursor(QTextCursor::End);
    Key(Qt::Key_Return);  // the next row on the same branch is offered
    EXPECT_EQ(editor->textCursor().block().text().toStdString(), "5  R  ");
    Key(Qt::Key_Home, Qt::ShiftModifier);
    Type("L o");
    Key(Qt::Key_Return);
    Type("R o");
    window->Check();
    // Row 1 is decomposed and not yet ticked: the tree is not complete until it is.
    ASSERT_TRUE(window->Report().check.has_value()) << window->Text().toStdString();
    EXPECT_FALSE(window->Report().check->complete);
    window->ShowHint();
    EXPECT_NE(Said(window->findChild<QLabel*>("hint")).find("mark row 1 resolved with ✓"), std::string::npos);
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Left);
    Type("* ");
    window->Check();
    EXPECT_TRUE(window->Report().check->complete) << window->Text().toStdString() << "\n" << Summary();
    EXPECT_EQ(Summary(), "Complete and right: not valid.");
    auto findings = Findings();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.back(), "The tree is complete: not valid.");
    EXPECT_NE(std::find(findings.begin(), findings.end(), "branch L stays open: P=F Q=T"), findings.end());
    // The first node gets a ✓ once decomposed; the margin numbers rows, not lines.
    auto* margin = static_cast<MarginEditor*>(editor);
    EXPECT_EQ(margin->NumberAt(4), 4);
    EXPECT_EQ(margin->NumberAt(5), 4);
    EXPECT_EQ(margin->NumberAt(6), 0);
}

// A long tree is checked off the window's thread: typing goes on, and the check shown is the
// newest text's, whatever order the checks finish in.
// A first-order tree typed in the window: its wrong ∃ named at its row, then put right and
// complete.
TEST_F(TreeWindowTest, AFirstOrderTreeIsCheckedByItsQuantifierRules) {
    window->SetText("tree: exists x Fx |= Fa\n1  \u2203x F(x) \u2713  :SM\n2  \u00ACF(a)  :SM\n");
    QTextCursor end = editor->textCursor();
    end.movePosition(QTextCursor::End);
    editor->setTextCursor(end);
    Type("3  F(a)  :exists 1");
    editor->insertPlainText("\n   x 2 3");  // the editor offers a row number on a new line; a mark has none
    window->Check();
    auto findings = Findings();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front(), "Row 3: \u2203 at row 1 needs a new name; a occurs at row 2");
    EXPECT_EQ(Summary(), "Not right: 1 line to put right.") << ::testing::PrintToString(findings);
    // The drawing has each node, the wrong one said so, walked by keys as a screen reader hears it.
    window->Drawing()->setFocus();
    QTest::keyClick(window->Drawing(), Qt::Key_Down);
    QTest::keyClick(window->Drawing(), Qt::Key_Down);
    EXPECT_EQ(window->Drawing()->CurrentText().toStdString(), "the trunk: 3  F(a)  \u2203 1, wrong");
    window->SetText("tree: exists x Fx |= Fa\n1  \u2203x F(x) \u2713  :SM\n2  \u00ACF(a)  :SM\n3  F(b)  :\u2203 1\n   \u25CB\n");
    window->Check();
    EXPECT_EQ(Summary(), "Complete and right: invalid: domain: a, b; a = a; F = {b}.");
    // A ∀ node is drawn with the name it takes.
    window->SetText("tree: forall x Fx |= Fa\n1  \u2200x F(x)  :SM\n2  \u00ACF(a)  :SM\n3  F(a)  :\u2200 1 a\n   \u00D7 2 3\n");
    window->Check();
    window->Drawing()->setFocus();
    QTest::keyClick(window->Drawing(), Qt::Key_End);
    QTest::keyClick(window->Drawing(), Qt::Key_Up);
    EXPECT_EQ(window->Drawing()->CurrentText().toStdString(), "the trunk: 3  F(a)  \u2200 1 a");
}

TEST_F(TreeWindowTest, ALongTreeIsCheckedOffTheWindowsThreadAndTheNewestTextWins) {
    std::string big = "P0";
    for (int i = 1; i < 12000; ++i) big += " & P" + std::to_string(i % 15);
    std::string text = "tree: " + big + " |= Q\n1 " + big + " :SM\n2 ~Q :SM\n";
    ASSERT_GT(text.size(), 64u * 1024);
    window->SetText(QString::fromStdString(text));
    editor->moveCursor(QTextCursor::End);
    Type("3 Q :SM");
    Key(Qt::Key_Return);  // the next row is offered: "4  "
    Type("R :SM");
    // Each key's check runs on its own thread; the one shown is the newest text's ("R :S" and
    // "R :" before it say something else of line 5).
    auto newest = [&] {
        std::vector<std::string> f = Findings();
        return f.size() >= 2 && f[0].starts_with("Row 3: wrong: Q is not a root sentence") &&
               f[1].starts_with("Row 4: wrong: R is not a root sentence");
    };
    for (int waited = 0; waited < 20000 && !newest(); waited += 50) QTest::qWait(50);
    EXPECT_TRUE(newest()) << (Findings().size() > 1 ? Findings()[1].substr(0, 200) : Summary());
}

// Ctrl+B on the line Enter offered (a row alone) makes that line the split, leaving no stray line.
TEST_F(TreeWindowTest, CtrlBAfterEnterTurnsTheOfferedLineIntoTheSplit) {
    window->SetText("tree: P -> Q, Q |= P\n1  P -> Q  * :SM\n2  Q  :SM\n3  ~P  :SM");
    editor->moveCursor(QTextCursor::End);
    Key(Qt::Key_Return);
    EXPECT_EQ(editor->textCursor().block().text().toStdString(), "4  ");
    Key(Qt::Key_B, Qt::ControlModifier);
    Type("~P  :-> 1");
    EXPECT_EQ(window->Text().toStdString(), "tree: P -> Q, Q |= P\n1  P -> Q  * :SM\n2  Q  :SM\n3  ~P  :SM\n4  L  ~P  :-> 1  :\n4  R    :");
}

// Every access key of the window is its own; Escape closes only a window with nothing unsaved,
// and File → New starts a tree afresh.
TEST_F(TreeWindowTest, AccessKeysAreUniqueAndEscapeNeverLosesUnsavedWork) {
    EXPECT_GE(ExpectUniqueAccessKeys(window), 9u);
    Type("1 P :SM");
    ASSERT_TRUE(window->isWindowModified());
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString().rfind("The tree is not saved", 0), 0u);
    {
        BoxAnswerer discard(QMessageBox::Discard);
        for (QAction* menu : window->menuBar()->actions())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == "&New") item->trigger();
    }
    EXPECT_EQ(window->Text().toStdString(), "tree: ");
    EXPECT_FALSE(window->isWindowModified());
}

// Tab stops only where the focus shows: the text, the buttons, the drawing and the findings,
// never the scroll area the drawing lies in.
TEST_F(TreeWindowTest, TabStopsOnlyWhereTheFocusShows) {
    editor->setFocus();
    std::vector<QWidget*> stops;
    for (int i = 0; i < 20; ++i) {  // the text, the symbols' buttons, the others, the drawing, the findings
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        stops.push_back(focus);
        EXPECT_FALSE(qobject_cast<QScrollArea*>(focus)) << "a stop with no visible focus";
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    auto stopped = [&](QWidget* w) { return std::find(stops.begin(), stops.end(), w) != stops.end(); };
    EXPECT_TRUE(stopped(window->Drawing()));
    EXPECT_TRUE(stopped(window->findChild<QListWidget*>("findings")));
    EXPECT_TRUE(stopped(editor));
}

// The status counts what is wrong, by kind; before any node it says where to start.
TEST_F(TreeWindowTest, TheStatusCountsWhatIsWrong) {
    window->SetText("tree: P -> Q, P |= Q\n");
    EXPECT_EQ(Summary(), "Start with the root sentences, each on the trunk with :SM.");
    window->SetText("tree: P -> Q, P |= Q\n1 P -> Q * :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\n4 R Q :-> 1\nL x 2 4\nR o\n");
    EXPECT_EQ(Summary(), "Not right: 1 mark to put right.");
    EXPECT_EQ(Findings().at(0).rfind("The end of branch R: ", 0), 0u) << Findings().at(0);
    // The wrong mark is drawn and read as wrong; the rules in the drawing's symbols.
    TreeDrawing* drawing = window->Drawing();
    drawing->setFocus();
    std::vector<std::string> said;
    QTest::keyClick(drawing, Qt::Key_Home);
    for (int i = 0; i < 12; ++i) {
        said.push_back(Said(drawing, QAccessible::Description));
        QTest::keyClick(drawing, i % 2 ? Qt::Key_Right : Qt::Key_Down);
    }
    QTest::keyClick(drawing, Qt::Key_End);
    said.push_back(Said(drawing, QAccessible::Description));
    std::string all;
    for (const std::string& s : said) all += s + "\n";
    EXPECT_NE(all.find("end of branch R: open, complete, wrong\n"), std::string::npos) << all;
    EXPECT_NE(all.find("branch L: 4  ¬P  → 1\n"), std::string::npos) << all;
}

// A wrong node is marked at its line, listed, read as the current line's finding, and drawn red.
TEST_F(TreeWindowTest, AWrongNodeIsNamedWhereAStudentLooks) {
    window->SetText("tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L P :-> 1\n4 R Q :-> 1\n");
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(4)));
    std::string expected = "Row 4 on branch L: → applied to row 1 gives ¬P on one branch and Q on the other, not P";
    EXPECT_EQ(Said(editor, QAccessible::Description), expected);
    EXPECT_EQ(Said(window->findChild<QLabel*>("line finding")), expected);
    // No line of the text is named by a number the window does not show.
    for (const auto& [block, said] : std::vector<std::pair<int, std::string>>{
             {0, "The question"}, {6, "An empty line: write the next node here"}}) {
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(block)));
        EXPECT_EQ(Said(window->findChild<QLabel*>("line finding")), said);
    }
    auto findings = Findings();
    // Named as the margin and the line's label name it: by row and branch, not the text's line.
    EXPECT_EQ(findings.at(0), "Row 4 on branch L: → applied to row 1 gives ¬P on one branch and Q on the other, not P");
    TreeDrawing* drawing = window->Drawing();
    drawing->setFocus();
    QTest::keyClick(drawing, Qt::Key_End);
    QTest::keyClick(drawing, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) QTest::keyClick(drawing, Qt::Key_Down);
    EXPECT_EQ(Said(drawing, QAccessible::Description), "branch L: 4  P  → 1, wrong");
    QTest::keyClick(drawing, Qt::Key_Right);
    EXPECT_EQ(Said(drawing, QAccessible::Description), "branch R: 4  Q  → 1");
    // Enter on a node takes the student to its branch's last line in the text.
    QTest::keyClick(drawing, Qt::Key_Return);
    EXPECT_EQ(editor->textCursor().blockNumber(), 5);
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Said(window->findChild<QLabel*>("hint")),
              "Hint: mend row 4 on branch L first: on this branch → writes ¬P from row 1: write it here in place of P");
}

TEST_F(TreeWindowTest, SavedAndOpenedAsWrittenAndExportedAsLatex) {
    QTemporaryDir folder;
    const char* text = "tree: A & B |= A\n1 A & B * :SM\n2 ~A :SM\n3 A :& 1\n4 B :& 1\nx 2 3\n";
    window->SetText(text);
    ASSERT_TRUE(window->Save(folder.filePath("and.tree")));
    EXPECT_EQ(window->windowTitle().toStdString(), "and.tree[*] - Truth tree - logic-tester");
    ASSERT_TRUE(window->ExportLatex(folder.filePath("and.tex")));
    QFile tex(folder.filePath("and.tex"));
    ASSERT_TRUE(tex.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tex.readAll().contains("[{A}, just={$\\land $ 1}"));
    auto* other = new TreeWindow;
    ASSERT_TRUE(other->Open(folder.filePath("and.tree")));
    EXPECT_EQ(other->Text().toStdString(), text);
    EXPECT_TRUE(other->Report().check->complete);
    other->close();
}

TEST_F(TreeWindowTest, ATreePastTheDrawingsLimitIsCheckedAndSaysSo) {
    std::string text = "tree: A |= A\n1 ~A :SM\n2 A :SM\n";
    for (std::size_t row = 3; row <= TreeWindow::kMostDrawn + 2; ++row) text += std::to_string(row) + " A & A :SM\n";
    window->SetText(QString::fromStdString(text));
    EXPECT_EQ(Said(window->Drawing(), QAccessible::Description),
              "The tree has 2002 nodes; the drawing shows trees of up to 2000.");
    EXPECT_FALSE(window->Report().check->right);
}

// A window put beside another takes the side with more room, narrower if need be, and
// covers nothing of it; with no usable room on either side it stays where it was.
TEST(ScreenFit, AWindowIsPutBesideTheOneItBelongsTo) {
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner, placed;
    owner.setGeometry(room.left() + 10, room.top() + 40, room.width() / 3, 300);
    owner.show();
    placed.resize(room.width(), 300);
    PlaceBeside(&placed, &owner);
    EXPECT_GE(placed.x(), owner.frameGeometry().right());
    EXPECT_LE(placed.x() + placed.width(), room.right() + 1);
    owner.move(room.right() - owner.width() - 10, room.top() + 40);
    placed.resize(room.width() / 3, 300);
    PlaceBeside(&placed, &owner);
    EXPECT_LE(placed.x() + placed.width(), owner.frameGeometry().left());
    owner.setGeometry(room.left() + 10, room.top() + 40, room.width() - 40, 300);  // no room beside
    placed.move(123, 77);
    PlaceBeside(&placed, &owner);
    EXPECT_EQ(placed.pos(), QPoint(123, 77));
}

// View → Truth tree draws the question's tree; Enter on an open branch selects the row its
// letters give, and the tree follows the formula as it changes.
class FormulaTreeTest : public FormulaWindowTest {};

TEST_F(FormulaTreeTest, TheTruthTreeViewDrawsTheQuestionAndShowsACountermodelsRow) {
    Type("P V Q |= P");
    QTest::keyClick(window.Field(), Qt::Key_T, Qt::ControlModifier);
    QuestionTree* tree = window.Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(window.screen()->availableGeometry().contains(tree->frameGeometry()));
    QApplication::setActiveWindow(tree);  // as the window manager does
    QApplication::setActiveWindow(tree);
    EXPECT_EQ(Said(tree->Verdict()), "The tree stays open: not valid; 1 open branch, Enter on one shows its row.");
    TreeDrawing* drawing = tree->Drawing();
    EXPECT_TRUE(drawing->hasFocus());
    QTest::keyClick(drawing, Qt::Key_End);  // the end of the open branch R
    EXPECT_EQ(Said(drawing, QAccessible::Description), "end of branch R: open, complete");
    QTest::keyClick(drawing, Qt::Key_Return);
    QModelIndex current = window.Table()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(Cell(current.row(), 0), "0");  // P false
    EXPECT_EQ(Cell(current.row(), 1), "1");  // Q true
    EXPECT_EQ(window.StatusBar()->currentMessage().toStdString(), "Row 2: the letters of branch R.");
    QTest::keyClick(drawing, Qt::Key_Home);
    QTest::keyClick(drawing, Qt::Key_Down);
    QTest::keyClick(drawing, Qt::Key_Down);
    QTest::keyClick(drawing, Qt::Key_Return);  // a node of the closed branch L
    EXPECT_EQ(window.StatusBar()->currentMessage().toStdString(), "branch L is closed: no row makes it true.");

    window.Field()->setText("P -> (Q -> P)");
    EXPECT_EQ(Said(tree->Verdict()), "The tree closes: a tautology.");
    std::string big;
    for (int i = 0; i < 14; ++i) big += (i ? " & " : "") + std::string("(A") + std::to_string(i) + " V B" + std::to_string(i) + ")";
    window.Field()->setText(QString::fromStdString(big + " |= C"));
    EXPECT_NE(Said(tree->Verdict()).find("passes 5000 nodes"), std::string::npos) << Said(tree->Verdict());
    QTest::keyClick(drawing, Qt::Key_Escape);
    EXPECT_FALSE(tree->isVisible());
}

}  // namespace
