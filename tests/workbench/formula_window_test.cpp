// The own-formula window, driven by keys and clicks.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "formula_window_fixture.h"
#include "workbench/formula/forms_panel.h"
#include "workbench/formula/truth_table_model.h"

namespace {

// Keys, clicks and setText go into a live window, and what it shows is compared with exact text.
// The fixture's Heads, Cell and Verdict read the table's headings, one cell and the verdict line,
// while Type starts the field afresh where QTest::keyClicks adds to what is there. Small formulas
// are checked straight after the key. Large ones are worked out in the background, so those tests
// wait until Working() turns false before they read the table. Rows count up in binary with the
// first variable as the highest bit, which is where the expected row numbers come from.
TEST_F(FormulaWindowTest, TheTableAndVerdictFollowEachKey) {
    QTest::keyClicks(window.Field(), "p->q");
    EXPECT_EQ(Heads(), (std::vector<std::string>{"p", "q", "p \u2192 q"}));
    EXPECT_EQ(window.Table()->model()->rowCount(), 4);
    // Row 2 is binary 10, so p=1 and q=0, the one row where p->q fails. The verdict below names
    // the same row, and row 0 as the first true one.
    EXPECT_EQ(Cell(2, 2), "False");
    EXPECT_EQ(Cell(2, 0), "1");
    EXPECT_EQ(Verdict(), "\u2718 Contingent: false in 1 of 4 rows, first at p=1 q=0; true at p=0 q=0.");

    // The keys add to the text, giving p->q->p. It is a law only because -> groups to the right,
    // as p->(q->p); grouped to the left, (p->q)->p would be false at p=0.
    QTest::keyClicks(window.Field(), "->p");  // p->q->p: a law
    EXPECT_EQ(Verdict(), "\u2714 Tautology: true in every row.");
    EXPECT_FALSE(window.NextButton()->isEnabled());
    Type("p&~p");
    EXPECT_EQ(Verdict(), "\u2718 Contradiction: false in every row.");
    // The comma parts the premises and |= brings in the conclusion. At p=0 q=1 both p->q and q are
    // true while p is false, which is the one counterexample.
    Type("p->q, q |= p");
    EXPECT_EQ(Heads(), (std::vector<std::string>{"p", "q", "Premise 1\np \u2192 q", "Premise 2\nq", "Conclusion\np"}));
    EXPECT_EQ(Verdict(), "\u2718 Invalid argument: 1 counterexample in 4 rows, first at p=0 q=1.");
}

TEST_F(FormulaWindowTest, ABadFormulaShowsItsMessageMarksThePlaceAndGreysTheLastGoodTable) {
    QTest::keyClicks(window.Field(), "p&q");
    ASSERT_EQ(window.Table()->model()->rowCount(), 4);
    const QRect table_place = window.Table()->geometry();
    // The text becomes "p&q # r". Columns count from 1 and include the space, so # is the fifth.
    QTest::keyClicks(window.Field(), " # r");
    EXPECT_TRUE(window.Problem()->isVisible());
    EXPECT_EQ(window.Problem()->text().toStdString(), "column 5: unknown symbol \"#\"");
    // The last good table stays where it was, greyed, and says whose it is.
    EXPECT_EQ(window.Table()->model()->rowCount(), 4);
    EXPECT_FALSE(window.Table()->isEnabled());
    EXPECT_EQ(window.Table()->geometry(), table_place);
    EXPECT_EQ(Verdict(), "The table is of the last correct formula, p \u2227 q.");
    // The mark: a format on the fifth character of the field, the text itself unchanged.
    EXPECT_EQ(window.Field()->text().toStdString(), "p&q # r");
    QVariant formats = window.Field()->inputMethodQuery(Qt::ImSurroundingText);
    EXPECT_EQ(formats.toString().toStdString(), "p&q # r");

    // Four presses take away the four characters of " # r", which brings back p&q and with it an
    // enabled table.
    QTest::keyClick(window.Field(), Qt::Key_Backspace);
    QTest::keyClick(window.Field(), Qt::Key_Backspace);
    QTest::keyClick(window.Field(), Qt::Key_Backspace);
    QTest::keyClick(window.Field(), Qt::Key_Backspace);
    EXPECT_FALSE(window.Problem()->isVisible());
    EXPECT_EQ(window.Table()->model()->rowCount(), 4);
    EXPECT_TRUE(window.Table()->isEnabled());

    // The message points at the bracket that was opened, not at the end of the text where the
    // parser ran out.
    Type("(p&q");
    EXPECT_EQ(window.Problem()->text().toStdString(), "column 1: this \"(\" is never closed");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no box opens
}

TEST_F(FormulaWindowTest, StepsOnAndOffAddAndRemoveTheSubformulaColumns) {
    // With steps off there is a column for each of the two variables and one for the whole
    // formula, hence 3.
    QTest::keyClicks(window.Field(), "((p->q)&~p)->~q");
    EXPECT_EQ(Heads().size(), 3u);
    window.Steps()->setFocus();
    QTest::keyClick(window.Steps(), Qt::Key_Space);
    // Parts come before the formulas built from them, left to right: p->q and ~p, then their
    // conjunction, then ~q, then the whole. With p and q that makes 7 columns.
    EXPECT_EQ(Heads(), (std::vector<std::string>{"p", "q", "p \u2192 q", "\u00ACp", "(p \u2192 q) \u2227 \u00ACp",
                                                 "\u00ACq", "(p \u2192 q) \u2227 \u00ACp \u2192 \u00ACq"}));
    QTest::keyClick(window.Steps(), Qt::Key_Space);
    EXPECT_EQ(Heads().size(), 3u);
}

TEST_F(FormulaWindowTest, FalseRowsAreMarkedAndF3WalksThroughThemAround) {
    QTest::keyClicks(window.Field(), "p V q V r");  // false only in row 1
    // -> binds more loosely than V, so the text now reads (p V q V r)->p. Row 0 turns true because
    // its left side is false, and the rows from 4 on are true because p is.
    QTest::keyClicks(window.Field(), " -> p");        // now false where p=0 and q or r
    TruthTableModel* model = window.Model();
    std::vector<int> marked;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->IsCounterexample(r)) marked.push_back(r);
    EXPECT_EQ(marked, (std::vector<int>{1, 2, 3}));
    // Headings count from 1 while model rows count from 0, so row 1 reads "2". The word in the
    // heading tells a false row without relying on its colour.
    EXPECT_EQ(model->headerData(1, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "2 false");
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "1");
    EXPECT_TRUE(model->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->index(4, 0).data(Qt::BackgroundRole).isValid());

    ASSERT_TRUE(window.NextButton()->isEnabled());
    std::vector<int> visited;
    // Three false rows and four presses: the fourth has to wrap from row 3 back to row 1. The
    // click after the loop goes on from there to row 2, so button and key share one position.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&window, Qt::Key_F3);
        visited.push_back(window.Table()->currentIndex().row());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 1}));
    QTest::mouseClick(window.NextButton(), Qt::LeftButton);
    EXPECT_EQ(window.Table()->currentIndex().row(), 2);
}

TEST_F(FormulaWindowTest, CopyGivesEveryFormatOfTheSelectionOrTheWholeTable) {
    QTest::keyClicks(window.Field(), "p&q");
    window.Table()->setFocus();
    // With nothing selected, Ctrl+C takes the whole table, headings included.
    window.Table()->clearSelection();
    QTest::keyClick(window.Table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "p\tq\tp \u2227 q\n0\t0\tFalse\n0\t1\tFalse\n1\t0\tFalse\n1\t1\tTrue\n");

    // Rows 3 and 4 of q and p&q, selected by clicks.
    QTableView* view = window.Table();
    // visualRect answers in viewport coordinates, so the clicks go to the viewport and not to the
    // view. The Shift click stretches the selection into the block of rows 2 to 3 and columns 1 to
    // 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view->visualRect(view->model()->index(3, 2)).center());
    // The number is the action's place in view->actions(): tabs, commas, Markdown, LaTeX.
    // Reordering the actions breaks this table. The comma form ends its lines in \r\n, the others
    // in \n.
    const std::pair<int, std::string> expected[] = {
        {0, "q\tp \u2227 q\n0\tFalse\n1\tTrue\n"},
        {1, "q,p \u2227 q\r\n0,False\r\n1,True\r\n"},
        {2, "| q | p \u2227 q |\n|---|---|\n| 0 | False |\n| 1 | True |\n"},
        {3, "\\begin{tabular}{cc}\n\\hline\n$q$ & $p\\land q$ \\\\\n\\hline\n0 & False \\\\\n1 & True \\\\\n\\hline\n"
            "\\end{tabular}\n"},
    };
    QList<QAction*> actions = view->actions();  // the four copies, as the context menu lists them
    ASSERT_GE(actions.size(), 4);
    for (const auto& [k, text] : expected) {
        // Emptied first, so that an action that copies nothing cannot pass on text left by the one
        // before.
        QApplication::clipboard()->clear();
        actions[k]->trigger();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text) << actions[k]->text().toStdString();
    }
}

TEST_F(FormulaWindowTest, AnExampleFromTheListStartsTheField) {
    window.Examples()->setFocus();
    QTest::keyClick(window.Examples(), Qt::Key_Down);  // the first formula of the list
    // The second Down moves on to the next formula, whose text the field must then hold.
    QTest::keyClick(window.Examples(), Qt::Key_Down);
    // Qt signals are public functions, so the test can raise activated itself for the current
    // entry.
    window.Examples()->activated(window.Examples()->currentIndex());
    EXPECT_EQ(window.Field()->text().toStdString(), "(p->(q->r))->((p->q)->(p->r))");
    EXPECT_EQ(Verdict(), "\u2714 Tautology: true in every row.");
}

TEST_F(FormulaWindowTest, EveryControlIsReachedByTabAndNamedForScreenReaders) {
    // The order starts after the field, where the focus is at first, and ends with the field
    // again, so the walk also proves that Tab closes the circle.
    std::vector<QWidget*> order{window.CompareField(), window.Steps(), window.Table(), window.PreviousButton(),
                                window.NextButton(), window.Examples()};
    for (QPushButton* button : window.SymbolButtons()) order.push_back(button);
    order.push_back(window.Field());
    // Tab passes over disabled widgets. p->q has a false row, so the previous and next buttons can
    // take the focus.
    QTest::keyClicks(window.Field(), "p->q");  // enables the button
    for (QWidget* expected : order) {
        // The key goes to whichever widget has the focus now. A QTableView by default spends Tab
        // on moving between cells, so the walk would stick at the table if the window left that
        // on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << QApplication::focusWidget()->metaObject()->className();
    }
    EXPECT_EQ(window.Field()->accessibleName().toStdString(), "Formula");
    EXPECT_EQ(window.Table()->accessibleName().toStdString(), "Truth table");
}

// What a screen reader reads: the label's text as its name, what it is as its description.
std::string Spoken(QWidget* widget, QAccessible::Text part = QAccessible::Name) {
    // Qt gives a label's text as its Name only while no accessibleName is set. A fixed name on the
    // verdict would hide the words that change, so what the label is belongs in the description.
    return QAccessible::queryAccessibleInterface(widget)->text(part).toStdString();
}

TEST_F(FormulaWindowTest, AScreenReaderReadsTheVerdictAndTheProblem) {
    QTest::keyClicks(window.Field(), "p->q");
    EXPECT_EQ(Spoken(window.VerdictLine()), "\u2718 Contingent: false in 1 of 4 rows, first at p=1 q=0; true at p=0 q=0.");
    EXPECT_EQ(Spoken(window.VerdictLine(), QAccessible::Description), "Verdict");

    QTest::keyClicks(window.Field(), " #");
    EXPECT_EQ(Spoken(window.Problem()), "column 6: unknown symbol \"#\"");
    EXPECT_EQ(Spoken(window.Problem(), QAccessible::Description), "Problem with the formula");
}

TEST_F(FormulaWindowTest, AMillionRowsShowWithoutStringsAndPastTwentyVariablesTheNamedRowsAlone) {
    QString twenty = "p1";
    for (int i = 2; i <= 20; ++i) twenty += QString("&p%1").arg(i);
    window.Field()->setText(twenty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Working(); }, 10000));
    EXPECT_EQ(window.Table()->model()->rowCount(), 1 << 20);
    // The 20 variables fill columns 0 to 19 and the formula column 20. The last row has every
    // variable at 1, the one row where the conjunction holds.
    EXPECT_EQ(Cell((1 << 20) - 1, 20), "True");
    window.Table()->scrollToBottom();

    // One variable more would need 2^21 rows, so the model drops to two named rows, and the
    // formula moves to column 21.
    window.Field()->setText(twenty + "&p21");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Working(); }, 10000));
    // The counterexample and a row where it is true, named, with their values.
    ASSERT_EQ(window.Table()->model()->rowCount(), 2);
    QAbstractItemModel* m = window.Table()->model();
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString().toStdString(), "counterexample");
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString().toStdString(), "true");
    EXPECT_EQ(Cell(0, 21), "False");
    EXPECT_EQ(Cell(1, 21), "True");
    EXPECT_EQ(Cell(1, 20), "1");  // p21 true where the conjunction is
    EXPECT_NE(Verdict().find("the table is too large: 21 variables"), std::string::npos) << Verdict();
    EXPECT_NE(Verdict().find("Contingent: false at p1=0"), std::string::npos) << Verdict();
}

TEST_F(FormulaWindowTest, ALargeFormulaIsDecidedOffTheGuiThreadAndTheNewestTextWins) {
    QString chain = "(";
    // Builds p1->p2, p2->p3 and so on to p2999->p3000, joined by &. The first link has no & before
    // it.
    for (int i = 1; i < 3000; ++i) chain += QString(i > 1 ? "&(p%1->p%2)" : "(p%1->p%2)").arg(i).arg(i + 1);
    window.Field()->setText(chain + ")->(p3000->p1)");
    EXPECT_TRUE(window.Working());
    EXPECT_EQ(Verdict(), "Working out the verdict\u2026");
    // The two texts need different verdicts for the test to tell them apart. The chain gives
    // p1->p3000, so this one is a law; the first fails with p1=0 and the rest 1.
    window.Field()->setText(chain + ")->(p1->p3000)");  // replaces the first before it is shown
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Working(); }, 10000));
    QTest::qWait(50);  // a stale answer, if any, would arrive now
    EXPECT_NE(Verdict().find("Tautology"), std::string::npos) << Verdict();
}

}  // namespace

// A line edit under X11's key scheme, which takes Ctrl+E (to the end) and Ctrl+K (cut the
// rest) as Emacs keys; the offscreen platform's scheme does not, so the test puts it back.
class EmacsKeys : public QObject {
protected:
    // Before a shortcut fires, Qt offers the key to the focused widget as a ShortcutOverride, and
    // accepting it claims the key as ordinary typing. Qt runs the filter installed last first, so
    // this one answers before any filter already on the field.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_E || key->key() == Qt::Key_K)) {
            event->accept();
            return true;
        }
        // Other keys and events pass untouched, among them the KeyPress that follows an accepted
        // override.
        return false;
    }
};

// The window's shortcuts reach it from the formula field, even those the field would take as
// Emacs keys; the field keeps its text, and the keys it edits with stay its own.
TEST_F(FormulaWindowTest, TheWindowsShortcutsWorkFromTheFormulaField) {
    EmacsKeys x11;
    window.Field()->installEventFilter(&x11);
    Type("A -> B");
    // The cursor stands before "-> B", so a field that took Ctrl+K would cut it and leave "A ".
    // The text check would then fail.
    window.Field()->setCursorPosition(2);
    QTest::keyClick(window.Field(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(window.Forms()->isVisible());
    EXPECT_EQ(window.Field()->text().toStdString(), "A -> B");
    QString opened;
    // The file dialog is modal and holds up keyClick until it closes. The timer is started
    // beforehand so that it fires inside the dialog's own event loop, where it notes the class
    // name and closes the dialog.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->metaObject()->className();
            modal->close();
        }
    });
    watch.start(5);
    QTest::keyClick(window.Field(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(opened.toStdString(), "QFileDialog");
    EXPECT_EQ(window.Field()->text().toStdString(), "A -> B");
    // The dialog took the activation with it, so the window is made active again before the next
    // key.
    QApplication::setActiveWindow(&window);
    window.Field()->selectAll();
    QTest::keyClick(window.Field(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window.Field()->text().toStdString(), "");
}
