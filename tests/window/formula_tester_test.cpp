/*
 * Drives the formula box by mouse, keys and clipboard, and checks the table in StringGrid2, the
 * verdict in Label3 and the error boxes. Choosing an item, from the list or by completing typed
 * text, runs a handler that fills both. An edit that leaves no item selected sets the index to -1;
 * the handler then reports a range error and leaves the table alone. Error boxes pile up in
 * dialogs during a test, so counts are running totals.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "platform/application.h"
#include "window_fixture.h"

namespace {

class FormulaTester : public WindowTest {
protected:
    QComboBox* Box() { return form.ListOfFormulaes->Combo(); }
    QLineEdit* Field() { return Box()->lineEdit(); }

    // Opens the list and clicks the item, as with the mouse.
    void ChooseFromList(int index) {
        Box()->showPopup();
        QAbstractItemView* list = Box()->view();
        // The click needs a list that is really on screen. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(list->model()->index(index, 0));
        // visualRect gives viewport coordinates, so the click must go to the viewport and not to
        // the view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }

    // Takes the total number of boxes so far, at least 1, and looks only at the newest. The ASSERT
    // ends the check before the other lines read a box that may not be there.
    void ExpectRangeErrorOnly(size_t reports) {
        ASSERT_EQ(dialogs.boxes.size(), reports);
        EXPECT_TRUE(dialogs.boxes.back().error);
        EXPECT_EQ(dialogs.boxes.back().caption, platform::Application().Title());
        EXPECT_EQ(dialogs.boxes.back().text, "Range check error.");
    }

    // The label stays hidden until a formula has been judged, so "(hidden)" tells an absent
    // verdict from a wrong one.
    std::string Verdict() { return form.Label3->Widget()->isVisible() ? form.Label3->Caption() : "(hidden)"; }
};

TEST_F(FormulaTester, ListsTheEightFormulasExactly) {
    // The odd spacing is part of what is checked: a3 has a space after its second ¬ and a8 has
    // none after its bracket.
    const char* texts[] = {"a1) p->(q->p)",       "a2) (p->(q->r))->((p->q)->(p->r))",
                           "a3) (\u00ACp->\u00AC q)->(q->p)", "a4) p->\u00AC\u00ACp",
                           "a5) \u00AC\u00ACp->p",           "a6) p->p",
                           "a7) ((p->q)&\u00ACp)->\u00ACq",   "a8)(p&(pVq))<->p"};
    ASSERT_EQ(Box()->count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Box()->itemText(i).toStdString(), texts[i]);
}

TEST_F(FormulaTester, ChoosingA7ShowsItsTableAndThatItIsNotATautology) {
    ChooseFromList(6);
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), 6);
    EXPECT_EQ(Field()->text().toStdString(), "a7) ((p->q)&\u00ACp)->\u00ACq");
    // The False row is p = 0, q = 1: p->q and ¬p both hold, so the left side is true, while ¬q is
    // false.
    EXPECT_EQ(Table(*form.StringGrid2), (Rows{{"p", "q", "a7"},
                                              {"0", "0", "True"},
                                              {"0", "1", "False"},
                                              {"1", "0", "True"},
                                              {"1", "1", "True"}}));
    EXPECT_EQ(Verdict(), "Formulae is not a tautology");
    // The label must be at least as wide as its text needs, or the longer verdict would be cut
    // off.
    EXPECT_GE(form.Label3->Widget()->width(), form.Label3->Widget()->sizeHint().width()) << "caption cut";
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(FormulaTester, ChoosingA2ShowsAllEightAssignments) {
    ChooseFromList(1);
    // The last variable changes fastest, so p splits the table into halves and r alternates.
    EXPECT_EQ(Table(*form.StringGrid2), (Rows{{"p", "q", "r", "a2"},
                                              {"0", "0", "0", "True"},
                                              {"0", "0", "1", "True"},
                                              {"0", "1", "0", "True"},
                                              {"0", "1", "1", "True"},
                                              {"1", "0", "0", "True"},
                                              {"1", "0", "1", "True"},
                                              {"1", "1", "0", "True"},
                                              {"1", "1", "1", "True"}}));
    EXPECT_EQ(Verdict(), "Formulae is a tautology");
}

TEST_F(FormulaTester, ChoosingA5ShowsTwoColumns) {
    ChooseFromList(4);
    EXPECT_EQ(Table(*form.StringGrid2), (Rows{{"p", "a5"}, {"0", "True"}, {"1", "True"}}));
    // The grid shrinks to one variable and the result, so no columns of a larger table stay in
    // view.
    EXPECT_EQ(form.StringGrid2->View()->model()->columnCount(), 2);
    EXPECT_EQ(Verdict(), "Formulae is a tautology");
}

TEST_F(FormulaTester, EveryFormulaButA7IsATautology) {
    // All choices are made on one form, so the step from a7 to a8 also shows that the verdict
    // changes back.
    for (int k = 0; k < 8; ++k) {
        ChooseFromList(k);
        EXPECT_EQ(Verdict(), k == 6 ? "Formulae is not a tautology" : "Formulae is a tautology") << "a" << k + 1;
    }
}

TEST_F(FormulaTester, ArrowKeysChooseFormulasToo) {
    Field()->setFocus();
    QTest::keyClick(Box(), Qt::Key_Down);
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), 0);
    // The result stands after the variables: in column 2 for a1 with p and q, in column 3 for a2
    // with p, q and r.
    EXPECT_EQ(form.StringGrid2->Cells(2, 0), "a1");
    QTest::keyClick(Box(), Qt::Key_Down);
    EXPECT_EQ(form.StringGrid2->Cells(3, 0), "a2");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(FormulaTester, AfterA2ATwoVariableFormulaLeavesNoEarlierTextVisible) {
    ChooseFromList(1);
    ChooseFromList(7);
    EXPECT_EQ(Table(*form.StringGrid2), (Rows{{"p", "q", "a8"},
                                              {"0", "0", "True"},
                                              {"0", "1", "True"},
                                              {"1", "0", "True"},
                                              {"1", "1", "True"}}));
    EXPECT_EQ(form.StringGrid2->View()->model()->columnCount(), 3);
    // The model does not count the head row, so four assignments make four rows.
    EXPECT_EQ(form.StringGrid2->View()->model()->rowCount(), 4);
    // Column 3, row 8 held a2's last result.
    EXPECT_EQ(form.StringGrid2->Cells(3, 8), "True");  // outside the shape: kept, hidden
}

TEST_F(FormulaTester, TypingCompletesToTheFirstFormulaThatBeginsSo) {
    Field()->selectAll();
    QTest::keyClicks(Box(), "a");
    EXPECT_EQ(Field()->text(), "a1) p->(q->p)");
    // The completed part is left selected, so the next key replaces it and only what was typed
    // remains.
    EXPECT_EQ(Field()->selectedText(), "1) p->(q->p)");
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), 0);
    EXPECT_EQ(form.StringGrid2->Cells(2, 0), "a1");

    // The 6 replaces the selected rest, which makes "a6", and that completes to the sixth formula.
    QTest::keyClicks(Box(), "6");
    EXPECT_EQ(Field()->text(), "a6) p->p");
    EXPECT_EQ(Field()->selectedText(), ") p->p");
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), 5);
    EXPECT_EQ(Table(*form.StringGrid2), (Rows{{"p", "a6"}, {"0", "True"}, {"1", "True"}}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(FormulaTester, CompletingToTheSameFormulaAgainRunsNothing) {
    Field()->selectAll();
    QTest::keyClicks(Box(), "a");
    form.StringGrid2->SetCells(2, 1, "mark");  // a run of the handler would overwrite it

    // After "a" the first formula is already chosen, and "a1" completes to it again. The index
    // does not change, so the handler does not run and the mark stays.
    QTest::keyClicks(Box(), "1");

    EXPECT_EQ(Field()->text(), "a1) p->(q->p)");
    EXPECT_EQ(Field()->selectedText(), ") p->(q->p)");
    EXPECT_EQ(form.StringGrid2->Cells(2, 1), "mark");
}

TEST_F(FormulaTester, CompletionIgnoresLetterCase) {
    Field()->selectAll();
    QTest::keyClicks(Box(), "A7");
    // The field takes the spelling of the list, so the typed capital A is replaced as well.
    EXPECT_EQ(Field()->text().toStdString(), "a7) ((p->q)&\u00ACp)->\u00ACq");
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), 6);
    EXPECT_EQ(Verdict(), "Formulae is not a tautology");
}

TEST_F(FormulaTester, ACharacterThatMatchesNothingGoesIntoTheTextWithNoFormulaSelected) {
    Field()->selectAll();
    QTest::keyClicks(Box(), "a");
    // Taken while a1's table is shown, to prove that the failed run changes no cell.
    const auto before = Table(*form.StringGrid2);

    QTest::keyClicks(Box(), "z");

    // No formula begins with "az", so the text is left as typed and nothing is completed.
    EXPECT_EQ(Field()->text(), "az");
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), -1);
    ExpectRangeErrorOnly(1);
    EXPECT_EQ(Table(*form.StringGrid2), before);
}

TEST_F(FormulaTester, BackspaceReportsARangeErrorOnceAndKeepsTheTable) {
    ChooseFromList(6);
    const auto before = Table(*form.StringGrid2);
    // Moves the cursor to the end with nothing selected, so Backspace removes just the final q.
    Field()->end(false);

    QTest::keyClick(Box(), Qt::Key_Backspace);

    ExpectRangeErrorOnly(1);
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), -1);
    // Deleting does not complete the text again, or the q would come straight back.
    EXPECT_EQ(Field()->text().toStdString(), "a7) ((p->q)&\u00ACp)->\u00AC");
    EXPECT_EQ(Table(*form.StringGrid2), before);
    // The verdict, like the table, still belongs to a7.
    EXPECT_EQ(Verdict(), "Formulae is not a tautology");
}

TEST_F(FormulaTester, DeletePasteAndCutRunTheHandlerOnceEach) {
    ChooseFromList(0);
    Field()->setCursorPosition(0);
    QTest::keyClick(Box(), Qt::Key_Delete);
    ExpectRangeErrorOnly(1);
    EXPECT_EQ(Field()->text(), "1) p->(q->p)");

    QApplication::clipboard()->setText("a");
    Field()->setCursorPosition(0);
    QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
    // The paste restores the full text of a1, yet it still counts as an edit with no item
    // selected.
    ExpectRangeErrorOnly(2);
    EXPECT_EQ(Field()->text(), "a1) p->(q->p)");

    // Selects the two characters "a1", which the cut removes in one step and with one report.
    Field()->setSelection(0, 2);
    QTest::keyClick(Box(), Qt::Key_X, Qt::ControlModifier);
    ExpectRangeErrorOnly(3);
    EXPECT_EQ(Field()->text(), ") p->(q->p)");
}

TEST_F(FormulaTester, LeavingTheBoxChoosesNothingEvenWhenItsTextIsAFormula) {
    // Qt gives keyboard focus only within the active window, so without this the focus change
    // below might not happen.
    QApplication::setActiveWindow(form.Widget());
    Box()->setFocus();
    QApplication::clipboard()->setText("a6) p->p");
    Field()->selectAll();
    QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
    // This one report comes from the paste; the same count after the focus moves proves that
    // leaving the box ran nothing.
    ExpectRangeErrorOnly(1);

    form.arg1->Widget()->setFocus();

    EXPECT_NE(QApplication::focusWidget(), Box());
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    // The text matches a6 exactly, but both the wrapper and the combo box must still say that
    // nothing is chosen.
    EXPECT_EQ(form.ListOfFormulaes->ItemIndex(), -1);
    EXPECT_EQ(Box()->currentIndex(), -1);
    EXPECT_EQ(Field()->text(), "a6) p->p");
    EXPECT_EQ(Verdict(), "(hidden)");
}

}  // namespace
