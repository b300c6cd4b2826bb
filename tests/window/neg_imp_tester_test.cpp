/*
 * Drives the form for Neg and Imp with real key presses, clicks and pastes, then looks at its
 * fields, its captions and the boxes it opened. The first argument is read twice, as an integer on
 * every edit and as a boolean when the button is pressed, and many of the tests turn on the
 * difference. Changing an argument empties the result, and changing the function can reset the
 * first argument, so the tests choose the function before they type. Boxes gather in dialogs.boxes
 * in the order they open, so expected counts run over a whole test unless it clears them.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/application.h"
#include "window_fixture.h"

namespace {

// Compared letter for letter with the text of the box, so its spelling has to stay the same as the
// form's.
const char* const OnlyZeroOrOne = "Arguement of the function Neg can be only 0 or 1!";

class NegImpTester : public WindowTest {
protected:
    // Replaces a field's whole text in one edit, as pasting over a selection does.
    static void Paste(TEdit* field, const QString& text) {
        // Typing "$1" key by key would pass through "$", a text with a check of its own; a paste
        // reaches the final text in a single change.
        QApplication::clipboard()->setText(text);
        field->LineEdit()->selectAll();
        QTest::keyClick(field->LineEdit(), Qt::Key_V, Qt::ControlModifier);
    }
    // The first key replaces the selection and each later key is an edit of its own: "abc" passes
    // through "a" and "ab", and the form reacts to all three.
    static void SelectAllAndType(TEdit* field, const char* keys) {
        field->LineEdit()->selectAll();
        QTest::keyClicks(field->LineEdit(), keys);
    }
    void Press() { QTest::mouseClick(form.Testing->PushButton(), Qt::LeftButton); }
    void Check(int item) { QTest::mouseClick(form.RadioGroup1->Button(item), Qt::LeftButton); }

    // reports is the number of boxes opened so far, and only the newest is examined. A wrong count
    // leaves this helper before the last box is touched.
    void ExpectError(size_t reports, const std::string& text) {
        ASSERT_EQ(dialogs.boxes.size(), reports);
        EXPECT_TRUE(dialogs.boxes.back().error);
        EXPECT_EQ(dialogs.boxes.back().caption, platform::Application().Title());
        EXPECT_EQ(dialogs.boxes.back().text, text);
    }
};

TEST_F(NegImpTester, TestsNegationAndImplicationForEveryArgument) {
    struct Case {
        int function;  // 0 Neg, 1 Imp
        const char* a;
        const char* b;
        const char* result;
    };
    const Case cases[] = {{0, "0", "0", "True"},  {0, "1", "0", "False"}, {1, "0", "0", "True"},
                          {1, "0", "1", "True"},  {1, "1", "0", "False"}, {1, "1", "1", "True"}};
    for (const Case& c : cases) {
        // The function is chosen before the arguments are typed, because going back to Neg sets
        // arg1 to "0".
        Check(c.function);
        SelectAllAndType(form.arg1, c.a);
        // Under Neg the second field is hidden, so it is typed into only for Imp.
        if (c.function == 1) SelectAllAndType(form.arg2, c.b);
        Press();
        EXPECT_EQ(form.Funkcia->Text(), c.result) << c.function << " " << c.a << " " << c.b;
        // The Qt field is read as well as the form's own Text, so a result stored but not
        // displayed would fail.
        EXPECT_EQ(form.Funkcia->LineEdit()->text().toStdString(), c.result);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A letter pressed with Alt that no menu takes types nothing into the field: Alt+V leaves the
// argument as it was, and no conversion error opens.
TEST_F(NegImpTester, AnAltLetterNoMenuTakesNeverTypesIntoAField) {
    SelectAllAndType(form.arg1, "0");
    form.arg1->LineEdit()->setFocus();
    for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_1}) QTest::keyClick(form.arg1->LineEdit(), key, Qt::AltModifier);
    EXPECT_EQ(form.arg1->Text(), "0");
    EXPECT_TRUE(dialogs.boxes.empty());
    QTest::keyClicks(form.arg1->LineEdit(), "1");  // plain keys still type
    EXPECT_EQ(form.arg1->Text(), "01");
}

TEST_F(NegImpTester, ADigitOutOfRangeResetsTheFieldBeforeTheMessageOpens) {
    // A result has to be there first; without it, the later check that the bad digit empties the
    // field would prove nothing.
    Press();
    ASSERT_EQ(form.Funkcia->Text(), "True");
    std::string fieldWhenOpen, resultWhenOpen;
    // Runs as the box opens, and so records what the user sees behind the message. Looking only
    // after the box is closed could not tell a reset made before it from one made after.
    dialogs.onOpen = [&] {
        fieldWhenOpen = form.arg1->LineEdit()->text().toStdString();
        resultWhenOpen = form.Funkcia->Text();
    };

    SelectAllAndType(form.arg1, "2");

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // Out of range is a plain message, unlike a failed conversion, which is recorded as an error.
    EXPECT_FALSE(dialogs.boxes[0].error);
    EXPECT_EQ(dialogs.boxes[0].caption, platform::Application().Title());
    EXPECT_EQ(dialogs.boxes[0].text, OnlyZeroOrOne);
    EXPECT_EQ(fieldWhenOpen, "0");
    EXPECT_EQ(resultWhenOpen, "");
    EXPECT_EQ(form.arg1->Text(), "0");
    EXPECT_EQ(form.Funkcia->Text(), "");
}

TEST_F(NegImpTester, TheMessageNamesNegUnderImpToo) {
    Check(1);
    SelectAllAndType(form.arg1, "7");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, OnlyZeroOrOne);
}

TEST_F(NegImpTester, AMinusAloneIsReportedAndAMinusOneIsReset) {
    SelectAllAndType(form.arg1, "\b");  // backspace over the selection: empty, no message
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form.arg1->Text(), "");

    QTest::keyClicks(form.arg1->LineEdit(), "-");
    ExpectError(1, "'-' is not a valid integer value.");
    EXPECT_EQ(form.arg1->Text(), "-");

    // The field now holds "-1", which is an integer, so the conversion passes and the range check
    // answers with the plain message and the reset to "0". The "-" before it failed to convert and
    // was kept.
    QTest::keyClicks(form.arg1->LineEdit(), "1");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_FALSE(dialogs.boxes[1].error);
    EXPECT_EQ(dialogs.boxes[1].text, OnlyZeroOrOne);
    EXPECT_EQ(form.arg1->Text(), "0");
}

// As an integer, "$1" is accepted and "1 " refused; as a boolean it is the other way round. An
// empty text is let pass while typing but refused by the button. Neg is the function here, so "01"
// and " 1", read as true, give "False".
TEST_F(NegImpTester, TheFieldAndTheButtonReadTextsEachInTheirOwnWay) {
    struct Case {
        QString text;
        const char* fieldReport;   // while typing; "" for none
        const char* buttonResult;  // "True"/"False", or the report when pressed
    };
    const Case cases[] = {
        {"01", "", "False"},
        {" 1", "", "False"},
        {"$1", "", "'$1' is not a valid boolean value."},
        {"1 ", "'1 ' is not a valid integer value.", "False"},
        {"", "", "'' is not a valid boolean value."},
    };
    for (const Case& c : cases) {
        // Each case starts with no boxes, so its first report is number 1.
        dialogs.boxes.clear();
        Paste(form.arg1, c.text);
        // Set after the paste, because the change of arg1 empties the result. The marker shows
        // later whether the button wrote anything.
        form.Funkcia->SetText("before");
        const std::string label = "[" + c.text.toStdString() + "]";

        EXPECT_EQ(form.arg1->Text(), c.text.toStdString()) << label << " is kept";
        if (*c.fieldReport) {
            ExpectError(1, c.fieldReport);
            // Cleared again so that a report from the button is counted from 1 as well.
            dialogs.boxes.clear();
        } else {
            EXPECT_TRUE(dialogs.boxes.empty()) << label;
        }

        Press();
        const std::string expected = c.buttonResult;
        if (expected == "True" || expected == "False") {
            EXPECT_TRUE(dialogs.boxes.empty()) << label;
            EXPECT_EQ(form.Funkcia->Text(), expected) << label;
        } else {
            ExpectError(1, expected);
            EXPECT_EQ(form.Funkcia->Text(), "before") << label << ": the result field is left as it was";
        }
    }
}

TEST_F(NegImpTester, TheSecondArgumentIsCheckedOnlyByTheButton) {
    Check(1);
    EXPECT_TRUE(form.arg2->Widget()->isVisible());
    EXPECT_EQ(form.Testing->Caption(), "Test funcion Imp");
    SelectAllAndType(form.arg1, "1");
    SelectAllAndType(form.arg2, "5");
    Press();
    EXPECT_EQ(form.Funkcia->Text(), "True");  // 1 -> 5, and 5 reads as true

    // Three edits of arg2 open no box, but they do empty the result.
    SelectAllAndType(form.arg2, "abc");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form.Funkcia->Text(), "");
    Press();
    ExpectError(1, "'abc' is not a valid boolean value.");

    // Back to Neg: arg2 is hidden with its text, and still refused by the button.
    Check(0);
    EXPECT_FALSE(form.arg2->Widget()->isVisible());
    EXPECT_EQ(form.arg2->Text(), "abc");
    EXPECT_EQ(form.arg1->Text(), "0");
    EXPECT_EQ(form.Testing->Caption(), "Test funcion Neg");
    Press();
    // The first report is still in the list, so this one is the second.
    ExpectError(2, "'abc' is not a valid boolean value.");
}

// Exactly one box is expected: the first failed conversion ends the press before arg2 is read.
TEST_F(NegImpTester, WhenBothArgumentsAreBadTheFirstIsNamed) {
    Check(1);
    Paste(form.arg1, "$1");
    Paste(form.arg2, "abc");
    Press();
    ExpectError(1, "'$1' is not a valid boolean value.");
}

TEST_F(NegImpTester, SwitchingFunctionsResetsOnlyWhatItMust) {
    Press();  // Neg of 0
    Check(1);  // both fields already "0": no text changes, so the result stays
    EXPECT_EQ(form.Funkcia->Text(), "True");
    EXPECT_EQ(form.Testing->Caption(), "Test funcion Imp");
    EXPECT_EQ(form.arg2->Text(), "0");

    SelectAllAndType(form.arg1, "1");
    SelectAllAndType(form.arg2, "1");
    Press();
    EXPECT_EQ(form.Funkcia->Text(), "True");
    // Going back to Neg changes arg1 from "1" to "0", and this edit clears the result. arg2 keeps
    // its "1" although it is hidden.
    Check(0);
    EXPECT_EQ(form.arg1->Text(), "0");
    EXPECT_EQ(form.arg2->Text(), "1");
    EXPECT_EQ(form.Funkcia->Text(), "");  // emptied by arg1's change

    Check(0);  // already checked: nothing flips
    EXPECT_FALSE(form.arg2->Widget()->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(NegImpTester, TheKeyboardAloneDrivesTheTester) {
    // Key presses that rely on focus need an active window; without one,
    // QApplication::focusWidget() would give null further down.
    QApplication::setActiveWindow(form.Widget());
    QRadioButton* neg = form.RadioGroup1->Button(0);
    neg->setFocus();
    // An arrow key in a radio group moves the check along with the focus, so this chooses Imp and
    // brings up arg2 as a click would.
    QTest::keyClick(neg, Qt::Key_Down);
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(form.arg2->Widget()->isVisible());

    form.arg1->LineEdit()->setFocus();
    QTest::keyClicks(form.arg1->LineEdit(), "\b1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab goes from arg1 straight to the button even while arg2 is shown. arg2 therefore still
    // holds "0", which makes the result 1 -> 0.
    ASSERT_EQ(QApplication::focusWidget(), form.Testing->Widget());
    QTest::keyClick(form.Testing->Widget(), Qt::Key_Space);
    EXPECT_EQ(form.Funkcia->Text(), "False");  // 1 -> 0
}

}  // namespace
