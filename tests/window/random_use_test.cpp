// Random use: many random user events (keys, clicks, menu commands, copying) sent to the
// real windows, with every box answered, and after each event the rules that must always hold.
// The run is fixed by a number, so a failure replays exactly:
//   RANDOM_USE_NUMBER=N RANDOM_USE_EVENTS=K ./random_use_tests
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "logic/formula_error.h"
#include "logic/formula_parser.h"
#include "logic/verdict.h"
#include "models/first_order.h"
#include "platform/conversions.h"
#include "window_fixture.h"
#include "workbench/formula/formula_window.h"
#include "workbench/formula/truth_table_model.h"

namespace {

// Reads a number from the environment. A variable that is unset or empty gives the default, and
// one that does not begin with a number reads as 0.
unsigned long Setting(const char* name, unsigned long otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : otherwise;
}

// Act sends one random event to the main form or the formula window, and Broken then compares what
// both show with values worked out anew. Every choice is drawn from random_ through Pick, which is
// what lets a number replay a run. Adding, removing or reordering a draw therefore changes all
// later events for the same number.
class RandomUse : public WindowTest {
protected:
    // Gives 0 to n - 1, and n must be at least 1. Callers check for an empty grid or table before
    // they pick from it.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // A character listed more than once comes up more often: in "0101-+ x$a9", 0 and 1 each have 2
    // chances in 11.
    char PickOf(const std::string& s) { return s[Pick(int(s.size()))]; }

    // One random event, sent as the user sends it; returns what it was.
    std::string Act() {
        auto* own = static_cast<FormulaWindow*>(form.OwnFormulaWindow);
        // While the formula window is on screen it gets about half of the events. The short
        // circuit matters for replay: with no such window, no number is drawn here.
        if (own && own->isVisible() && Pick(2) == 0) return ActOnFormulaWindow(*own);
        // The number of cases is the weight: arg1 and the list each hold two of the twelve, and
        // default stands for the one value left, 11.
        switch (Pick(12)) {
            case 0:
            case 1: return TypeInto(form.arg1->LineEdit(), "arg1");
            case 2:
                // A hidden field cannot be typed into by a user. The event is still counted, so
                // event numbers keep their meaning.
                if (!form.arg2->Visible()) return "nothing (arg2 hidden)";
                return TypeInto(form.arg2->LineEdit(), "arg2");
            case 3: {
                int i = Pick(2);
                QTest::mouseClick(form.RadioGroup1->Button(i), Qt::LeftButton);
                return "click function " + std::to_string(i);
            }
            case 4: QTest::mouseClick(form.Testing->PushButton(), Qt::LeftButton); return "click Testing";
            case 5: {
                int i = Pick(3);
                QTest::mouseClick(form.RadioGroup2->Button(i), Qt::LeftButton);
                return "click connective " + std::to_string(i);
            }
            case 6:
            case 7: return TypeIntoList();
            case 8: return ClickGrid(Pick(2) ? form.StringGrid1 : form.StringGrid2);
            case 9: return CopyGrid();
            case 10: {
                // Of the four values, 2 and 3 both open the formula window, so half of the menu
                // events do.
                switch (Pick(4)) {
                    case 0: form.About1->Click(); return "menu About";
                    case 1: form.Copy1->Click(); return "menu Copy";
                    default: form.OwnFormula1->Click(); return "menu Your own formula";
                }
            }
            default: {
                // The key goes to whichever widget has the focus, which may be in the formula
                // window, and to the form itself when none has it.
                QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : form.Widget();
                QTest::keyClick(w, Qt::Key_Tab, Pick(2) ? Qt::NoModifier : Qt::ShiftModifier);
                return "Tab";
            }
        }
    }

    std::string TypeInto(QLineEdit* field, const std::string& name) {
        field->setFocus();
        int k = Pick(10);
        // Three events in ten delete or move the caret, so later characters also land in the
        // middle of a text. The other seven type.
        if (k < 3) {
            const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
            Qt::Key key = keys[Pick(6)];
            QTest::keyClick(field, key);
            return "key " + QKeySequence(key).toString().toStdString() + " in " + name;
        }
        char c = PickOf("0101-+ x$a9");
        QTest::keyClick(field, c);
        return std::string("type '") + c + "' in " + name;
    }

    std::string TypeIntoList() {
        QComboBox* combo = form.ListOfFormulaes->Combo();
        combo->setFocus();
        // Values 2 to 4 fall to default, so half of these events type a character.
        switch (Pick(6)) {
            case 0: QTest::keyClick(combo, Qt::Key_Backspace); return "Backspace in the list";
            case 5: return ClickList(combo);
            case 1: QTest::keyClick(combo, Pick(2) ? Qt::Key_Down : Qt::Key_Up); return "arrow in the list";
            default: {
                char c = PickOf("aa12345678 x");
                QTest::keyClick(combo, c);
                return std::string("type '") + c + "' in the list";
            }
        }
    }

    // A click on the arrow opens the list; the keys of an open list move, then choose or close.
    // Enter chooses the highlighted formula and closes the list; with none highlighted (the
    // text is no formula's) it does nothing, as in any Qt list, and Escape closes it.
    std::string ClickList(QComboBox* combo) {
        // Six pixels in from the right edge at half height is where the drop-down arrow lies.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        if (!list->isVisible()) return "click on the list's arrow, which opened nothing";
        const int moves = Pick(4);
        for (int k = 0; k < moves; ++k) QTest::keyClick(list, Qt::Key_Down);
        // Taken before Enter is sent, because the check that follows needs the state Enter met.
        const bool highlighted = list->currentIndex().isValid();
        std::string what = "open the list, " + std::to_string(moves) + " down, ";
        if (Pick(4) != 0) {
            QTest::keyClick(list, Qt::Key_Return);
            what += "Enter";
            // The two flags should differ after Enter: a highlighted formula closes the list, and
            // none leaves it open. If they are equal, one of the two rules was broken. Broken
            // reports the text kept here after the event.
            if (list->isVisible() == highlighted) event_broke_ = "Enter left the list open on a formula, or closed it on none";
            if (!list->isVisible()) return what;
        }
        // Reached when Enter was not sent, or was sent and left the list open. Closing it here
        // keeps an open list from catching the events that follow.
        QTest::keyClick(list, Qt::Key_Escape);
        if (list->isVisible()) event_broke_ = "Escape left the list open";
        return what + " Escape";
    }

    std::string ClickGrid(TStringGrid* grid) {
        QTableView* view = grid->View();
        QAbstractItemModel* model = view->model();
        // Must come before the picks below, which need at least one row and one column.
        if (model->rowCount() == 0 || model->columnCount() == 0) return "nothing (empty grid)";
        QModelIndex cell = model->index(Pick(model->rowCount()), Pick(model->columnCount()));
        QRect place = view->visualRect(cell);
        // The click is sent to a position in the viewport, so a cell scrolled out of sight cannot
        // be hit and is reported as no event.
        if (!place.isValid() || !view->viewport()->rect().contains(place.center())) return "nothing (cell out of sight)";
        // One click in three holds Shift, which extends the selection instead of starting a new
        // one.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Pick(3) ? Qt::NoModifier : Qt::ShiftModifier, place.center());
        return "click grid " + grid->Name() + " cell " + std::to_string(cell.row()) + "," + std::to_string(cell.column());
    }

    std::string CopyGrid() {
        QTableView* view = (Pick(2) ? form.StringGrid1 : form.StringGrid2)->View();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        return "Ctrl+C in a grid";
    }

    std::string ActOnFormulaWindow(FormulaWindow& own) {
        QLineEdit* field = own.Field();
        // The labels are out of order but each value has one meaning: 0 to 4 and 10 to 13 are
        // single actions, and 6 to 9 edit the formula. Value 5 closes the window 1 time in 8,
        // pastes a long formula in a quarter of the rest, and otherwise falls through to editing.
        switch (Pick(14)) {
            case 10: {
                // A second formula to compare with, typed or shortened.
                QLineEdit* other = own.CompareField();
                other->setFocus();
                // Past 12 characters the text is always shortened, so it never grows beyond 13 by
                // typing and the comparison stays small.
                if (other->text().size() > 12 || Pick(3) == 0) {
                    QTest::keyClick(other, Qt::Key_Backspace);
                    return "Backspace in Compare with";
                }
                char c = PickOf("pqAB ~&V->()");
                QTest::keyClick(other, c);
                return std::string("type '") + c + "' in Compare with";
            }
            case 11:
                switch (Pick(3)) {
                    // The casts rely on the size of each enum: three value styles, two row orders
                    // and three kinds of symbols. A value added to one of them is not tried until
                    // its number here is raised.
                    case 0: own.SetValues(static_cast<logic::ValueStyle>(Pick(3))); return "choose the values";
                    case 1: own.SetOrder(static_cast<logic::RowOrder>(Pick(2))); return "choose the row order";
                    default: own.SetSymbols(static_cast<logic::Symbols>(Pick(3))); return "choose the symbols";
                }
            case 12: QTest::keyClick(own.Field(), Qt::Key_K, Qt::ControlModifier); return "Ctrl+K: the forms and the map";
            case 13: QTest::keyClick(&own, Qt::Key_F3, Qt::ShiftModifier); return "Shift+F3";
            case 0: QTest::mouseClick(own.Steps(), Qt::LeftButton); return "click Show steps";
            case 1: QTest::mouseClick(own.NextButton(), Qt::LeftButton); return "click Next counterexample";
            case 2: QTest::keyClick(&own, Qt::Key_F3); return "F3";
            case 3: {
                own.Examples()->setFocus();
                QTest::keyClick(own.Examples(), Pick(2) ? Qt::Key_Down : Qt::Key_Up);
                return "arrow in the examples";
            }
            case 4: {
                QTableView* view = own.Table();
                QAbstractItemModel* model = view->model();
                if (model->rowCount() > 0 && Pick(2)) {
                    // Only the first eight rows are tried, because in a long table a row picked
                    // from the whole would mostly be out of sight.
                    QModelIndex cell = model->index(Pick(std::min(model->rowCount(), 8)), Pick(model->columnCount()));
                    QRect place = view->visualRect(cell);
                    if (view->viewport()->rect().contains(place.center()))
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, Pick(3) ? Qt::NoModifier : Qt::ShiftModifier,
                                          place.center());
                    return "click the formula table";
                }
                // The view's own actions are the commands of its context menu. Triggering one
                // directly avoids opening the menu, which would wait for a choice.
                QList<QAction*> copies = view->actions();
                copies[Pick(int(copies.size()))]->trigger();
                return "copy the formula table from its context menu";
            }
            case 5:
                if (Pick(8) == 0) {
                    own.close();
                    return "close the formula window";
                }
                if (Pick(4) == 0) return PasteLongFormula(field);
                [[fallthrough]];
            default: {
                field->setFocus();
                // Long texts get shorter: keeps the run about formulas of every size up to some dozens.
                if (Pick(4) == 0 || (field->text().size() > 40 && Pick(2))) {
                    // Up to 40 characters these keys are chosen 1 time in 4; beyond that the
                    // chance is 1/4 + 3/4 * 1/2 = 5/8. Two of the five delete and the others move
                    // the caret.
                    const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Home, Qt::Key_End};
                    Qt::Key key = keys[Pick(5)];
                    QTest::keyClick(field, key);
                    return "key " + QKeySequence(key).toString().toStdString() + " in the formula";
                }
                if (Pick(8) == 0) {
                    // The other spellings, and a character outside the Basic Multilingual Plane,
                    // which the field counts as two units and the engine as one.
                    static const char* symbols[] = {"\u00AC", "\u2227", "\u2228", "\u2192", "\u2194", "\u22A4",
                                                    "\u22A5", "\U0001D45D", "\u2295", "\u2191", "\u2193", "\u22A8"};
                    // The 12 has to match the length of the array above.
                    const char* symbol = symbols[Pick(12)];
                    // keyClick takes a key or a plain char, which cannot carry these symbols, so
                    // the event is sent with the text itself and an unknown key.
                    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUtf8(symbol), Qt::NoModifier);
                    return std::string("type ") + symbol + " in the formula";
                }
                // p and q are listed twice and so come up more often. The comma, the semicolon, |
                // and = let the keys build up sets and arguments, and the rest makes many texts
                // that do not parse, whose messages are checked too.
                char c = PickOf("pqrspq ~&V|-><=!()01,#AB;[");
                QTest::keyClick(field, c);
                return std::string("type '") + c + "' in the formula";
            }
        }
    }

    // Over twenty variables: no instant table, so the verdict is worked out on a thread, and
    // the keys that follow replace it while it works.
    std::string PasteLongFormula(QLineEdit* field) {
        // Gives 21 to 26 variables. Even the smallest has 2^21 = 2,097,152 rows.
        const int variables = 21 + Pick(6);
        const char* ops[] = {" & ", " V ", " -> ", " <-> "};
        std::string text = "v1";
        for (int k = 2; k <= variables; ++k) text += ops[Pick(4)] + ("v" + std::to_string(k));
        // Half of the texts become an implication from the whole chain to one of its own
        // variables, which gives the verdict a different shape to work on.
        if (Pick(2)) text = "(" + text + ") -> v" + std::to_string(1 + Pick(variables));
        QApplication::clipboard()->setText(QString::fromStdString(text));
        field->setFocus();
        // Selecting everything first makes the paste replace the old text, so the formula is
        // exactly the one built here.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        return "paste " + text + " into the formula";
    }

    // What must hold after every event; an empty text when it all does.
    std::string Broken() {
        // A fault noted while the event was being sent comes first, and the exchange empties the
        // note so that it is reported once.
        if (!event_broke_.empty()) return std::exchange(event_broke_, {});
        const bool imp = form.RadioGroup1->ItemIndex() == 1;
        // Both the form's own flag and the state of the Qt widget are compared, so the two cannot
        // drift apart unnoticed.
        if (form.arg2->Visible() != imp || form.arg2->Widget()->isVisible() != imp)
            return "arg2 is shown while Neg is checked, or hidden while Imp is";
        if (form.Testing->Caption() != (imp ? "Test funcion Imp" : "Test funcion Neg"))
            return "the button says " + form.Testing->Caption();

        static const char* heads[] = {"A & B", "A V B", "A ekv B"};
        const int connective = form.RadioGroup2->ItemIndex();
        const TStringGrid& g1 = *form.StringGrid1;
        // The index is tested first because it is -1 when no button is checked and would then read
        // before the array.
        if (connective < 0 || g1.Cells(2, 0) != heads[connective]) return "the connective table's head is " + g1.Cells(2, 0);
        for (int row = 1; row <= 4; ++row) {
            // The arguments are taken from the grid's own cells, so the check holds for whatever
            // order the rows are in. Row 0 is the head.
            bool a = g1.Cells(0, row) == "1", b = g1.Cells(1, row) == "1";
            bool value = connective == 0 ? (a && b) : connective == 1 ? (a || b) : (a == b);
            if (g1.Cells(2, row) != platform::BoolToStr(value)) return "the connective table is wrong in row " + std::to_string(row);
        }

        const TStringGrid& g2 = *form.StringGrid2;
        // The label is judged only while it is shown, against the last column of the grid: a
        // single value other than "True" makes the formula no tautology.
        if (form.Label3->Visible()) {
            bool all_true = true;
            for (int row = 1; row < g2.RowCount(); ++row) all_true = all_true && g2.Cells(g2.ColCount() - 1, row) == "True";
            if (form.Label3->Caption() != (all_true ? "Formulae is a tautology" : "Formulae is not a tautology"))
                return "the formula grid's label says \"" + form.Label3->Caption() + "\" of its table";
        }

        // These are the only errors that random typing may cause; any other error text ends the
        // run.
        static const std::regex allowed_error(
            "Range check error\\.?|'.*' is not a valid (integer|boolean) value\\.?");
        // The index lives on between events, so each box is judged once, right after the event
        // that opened it. The check of arg1 depends on this, since a later event may rightly
        // change the field.
        for (; boxes_seen_ < dialogs.boxes.size(); ++boxes_seen_) {
            const DialogRecorder::Box& box = dialogs.boxes[boxes_seen_];
            if (box.error && !std::regex_match(box.text, allowed_error)) return "an unexpected error report: " + box.text;
            if (!box.error && box.text == "Arguement of the function Neg can be only 0 or 1!" && form.arg1->Text() != "0")
                return "arg1 kept " + form.arg1->Text() + " after the message";
        }

        // The window is checked as soon as it exists, even after it has been closed, since only a
        // null pointer is passed over.
        if (auto* own = static_cast<FormulaWindow*>(form.OwnFormulaWindow)) return BrokenInFormulaWindow(*own);
        return {};
    }

    std::string BrokenInFormulaWindow(FormulaWindow& own) {
        // Every other event leaves a verdict at work, so that the next event meets it.
        if (own.Working() && event_ % 2 == 1) {
            if (own.VerdictLine()->text() != "Working out the verdict\u2026" || own.Model()->rowCount() != 0)
                return "the window shows something while it works out the verdict";
            return {};
        }
        if (!QTest::qWaitFor([&] { return !own.Working(); }, 20000)) return "the formula window is still working";
        const std::string text = own.Field()->text().toStdString(), other = own.CompareField()->text().toStdString();
        // Blanks alone do not count as a second formula.
        const bool compare = !own.CompareField()->text().trimmed().isEmpty();
        const std::string verdict = own.VerdictLine()->text().toStdString();
        // An empty formula comes before everything else: the prompt is expected even when there is
        // a text to compare with.
        if (own.Field()->text().trimmed().isEmpty())
            return verdict == "Type a formula above." ? "" : "an empty formula has the verdict " + verdict;
        logic::Formula formula;
        // ParseTogether sets this to the index of the text that failed, 0 for the formula and 1
        // for the one compared with it.
        std::size_t failed = 0;
        try {
            formula = compare ? logic::ParseTogether({text, other}, logic::Question::Equivalence, &failed) : logic::Parse(text);
        } catch (const logic::FormulaError& e) {
            // A text with a predicate, a quantifier or "=" in it is read as first-order: its
            // verdict in the table's place, or the first-order reader's fault.
            models::Question question;
            bool first_order = false, faulty = false;
            try {
                // A result of false means the text is not first-order, and then the error already
                // caught is the one the window must show.
                first_order = models::ReadFirstOrder(compare ? text + " ; " + other : text, question);
            } catch (const models::FirstOrderError&) {
                // The text was recognised as first-order but could not be read, so both flags are
                // set and the window must show a problem.
                first_order = faulty = true;
            }
            if (first_order) {
                if (faulty) return own.Problem()->isHidden() || own.Problem()->text().isEmpty() ? "a first-order fault is not shown" : "";
                if (own.Table()->isVisible()) return "a first-order question has a truth table";
                // The two texts were joined with " ; ", so two single sentences read as a
                // consistency question with one premise and a last sentence. Anything else means
                // that one side was itself a list or an argument, which has to be refused.
                if (compare && (question.question != logic::Question::Consistency || question.premises.size() != 1))
                    return own.Problem()->isHidden() ? "two compared first-order texts that are not one sentence each are not refused" : "";
                // rfind with position 0 can match only at the start, so each test asks whether the
                // line begins with that sign.
                const bool signed_line = verdict.rfind("\u2714 ", 0) == 0 || verdict.rfind("\u2718 ", 0) == 0 || verdict.rfind("? ", 0) == 0;
                return signed_line && own.Problem()->isHidden() ? "" : "the first-order verdict \"" + verdict + "\" has no sign";
            }
            // The window puts this prefix before the message only when the second text is at
            // fault, so the user knows which field to mend.
            std::string expected = (compare && failed == 1 ? "Compare with: " : "") + std::string(e.what());
            if (own.Problem()->isHidden() || own.Problem()->text().toStdString() != expected)
                return "the problem shown is not \"" + expected + "\"";
            return {};
        }
        if (!own.Problem()->isHidden()) return "a problem is shown for a formula";
        const std::string expected = [&] {
            // Decide is run again here on the formula just parsed, so the line in the window is
            // compared with a fresh verdict and not with its own state.
            switch (logic::Decide(formula)->kind) {
                case logic::VerdictKind::Tautology: return "Tautology:";
                case logic::VerdictKind::Contradiction: return "Contradiction:";
                case logic::VerdictKind::Contingent: return "Contingent:";
                case logic::VerdictKind::Valid: return "Valid argument:";
                case logic::VerdictKind::Invalid: return "Invalid argument:";
                case logic::VerdictKind::Equivalent: return "Equivalent:";
                case logic::VerdictKind::NotEquivalent: return "Not equivalent:";
                case logic::VerdictKind::Consistent: return "Consistent:";
                case logic::VerdictKind::Inconsistent: return "Inconsistent:";
            }
            return "";
        }();
        // find respects case, which keeps opposite verdicts apart: "Valid argument:" does not
        // occur in "Invalid argument:", nor "Equivalent:" in "Not equivalent:".
        if (verdict.find(expected) == std::string::npos) return "the verdict \"" + verdict + "\" is not " + expected;
        // Up to four variables the whole table must be there, 1 << 3 = 8 rows for three of them.
        // The row count of larger tables is not checked.
        if (formula.variables.size() <= 4 && own.Model()->rowCount() != (1 << formula.variables.size()))
            return "the formula table has " + std::to_string(own.Model()->rowCount()) + " rows";
        return {};
    }

    // The default has to be the same as the one in the test below, which prints its own reading of
    // the setting as the number to replay.
    std::mt19937 random_{unsigned(Setting("RANDOM_USE_NUMBER", 2026))};
    // The index of the first box not yet judged; it only grows.
    std::size_t boxes_seen_ = 0;
    // The number of the current event, set before Act. Its parity decides whether a verdict at
    // work is waited for.
    unsigned long event_ = 0;
    std::string event_broke_;  // what an event found wrong as it was sent
};

TEST_F(RandomUse, NoSequenceOfEventsBreaksARule) {
    const unsigned long number = Setting("RANDOM_USE_NUMBER", 2026);
    const unsigned long events = Setting("RANDOM_USE_EVENTS", 100000);
    const bool verbose = Setting("RANDOM_USE_VERBOSE", 0) != 0;
    // The events give widgets the focus and ask which one has it, and that works only in an active
    // window.
    QApplication::setActiveWindow(form.Window());
    for (unsigned long event = 1; event <= events; ++event) {
        event_ = event;
        std::string what, broken;
        try {
            what = Act();
            // Delivers what the event left in the queue, so that the checks see the windows after
            // they have reacted.
            QCoreApplication::processEvents();
            broken = Broken();
        } catch (const std::exception& e) {
            // An exception from the event or from the checks counts as a broken rule, and so gets
            // the same replay line as any other.
            broken = std::string("an exception escaped: ") + e.what();
        }
        // Printed before the assertion, so the last line of a verbose run is the event that
        // failed.
        if (verbose) std::printf("%lu: %s\n", event, what.c_str());
        // The replay line ends the run at this very event: the same number gives the same
        // sequence, and stopping there leaves the failing event as the last one.
        ASSERT_TRUE(broken.empty()) << "random use number " << number << ", event " << event << " (" << what
                                    << "): " << broken << "\nreplay: RANDOM_USE_NUMBER=" << number
                                    << " RANDOM_USE_EVENTS=" << event << " RANDOM_USE_VERBOSE=1";
    }
    // Reached only if no event failed, because a failed ASSERT returns from the test.
    std::printf("random use number %lu: %lu events, every rule held\n", number, events);
}

}  // namespace
