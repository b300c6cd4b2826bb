// Interpretations as written: read with the textbooks' labels, their faults named by line, bound
// to a question's symbols; and sentences evaluated there with the reason told in things.
#include <gtest/gtest.h>

#include "models/explanation.h"
#include "models/interpretation_text.h"

#include "read_question.h"

namespace {

// The three texts differ in line breaks or semicolons, domain braces, labels such as
// "referent(a)", tuple brackets and T or true, yet each has to give the same Describe text. That
// one string is the yardstick, so a new spelling can be tested by adding it to the list.
TEST(Interpretation, IsReadWithTheTextbooksLabelsAndOnOneLine) {
    for (const char* text : {"domain: 1, 2, 3\na = 1\nF = {1, 2}\nR = {<1,2>, (2,3)}\nP = T\n",
                             "UD: {1, 2, 3}   # the things\nreferent(a) = 1\nextension(F) = {1, 2}\nextension(R) = {<1,2>, <2,3>}\nP = true",
                             "domain: 1, 2, 3; a = 1; F = {1, 2}; R = {<1,2>, <2,3>}; P = T"}) {
        models::InterpretationText read = models::ReadInterpretation(text);
        models::Question q = Read("F(a) & R(a, b) & P");
        std::vector<std::string> notes;
        // A name the question uses must have a thing, so b stops the binding; a predicate left
        // out, like G below, costs only a note and gets the empty set.
        EXPECT_THROW(models::Bind(q, read, notes), models::InterpretationError) << "b has no thing";
        q = Read("\u2200x (F(x) \u2192 \u2203y R(x, y)) \u2227 P \u2227 \u2203x G(x)");
        models::Interpretation m = models::Bind(q, read, notes);
        EXPECT_EQ(notes, (std::vector<std::string>{"G is not given, so it is true of nothing"}));
        // The sentence does not use a, so "a = 1" is absent here though the text gives it:
        // Describe shows the question's symbols, predicates before sentence letters.
        EXPECT_EQ(models::Describe(q, m), "domain: 1, 2, 3; F = {1, 2}; R = {<1,2>, <2,3>}; G = {}; P = T");
    }
    models::InterpretationText words = models::ReadInterpretation("domain: Ann, Bob\na = Ann\nL = {<Ann,Bob>}");
    models::Question q = Read("\u2203x L(a, x)");
    std::vector<std::string> notes;
    models::Explained e = models::Explain(q, models::Bind(q, words, notes), q.conclusion);
    EXPECT_TRUE(e.value);
    // The witness is put in for the variable, while the name a stays as written: L(a, x) with x =
    // Bob gives L(a, Bob).
    EXPECT_EQ(e.why.front(), "for x = Bob: L(a, Bob) is true");
}

TEST(Interpretation, EachFaultIsNamedWithItsLine) {
    struct Case {
        const char* text;
        const char* said;
    } cases[] = {
        {"a = 1", "no domain"},
        {"domain:", "line 1: an empty place in the domain"},
        {"domain: 1, 2\na = 3", "line 2: 3 is not in the domain"},
        {"domain: 1, 2\na = 1\na = 2", "line 3: the name a is given twice"},
        {"domain: 1, 2\nR = {<1,2>, <1>}", "line 2: R has tuples of 2 and of 1 things"},
        {"domain: 1, 1", "line 1: 1 is in the domain twice"},
        {"domain: 1\nF = 1", "line 2: F: a predicate's extension is a set"},
        {"domain: 1\nsize: 3", "line 2: \"size:\" is not a part of an interpretation"},
    };
    for (const Case& c : cases) {
        try {
            models::ReadInterpretation(c.text);
            // Reached only when the reading did not throw, so a fault that goes unnoticed fails
            // the test by itself.
            ADD_FAILURE() << c.text << " was read";
        } catch (const models::InterpretationError& e) {
            // rfind with start 0 can match only at the beginning, so this asks that the message
            // starts with the expected words; what follows them is left free.
            EXPECT_EQ(std::string(e.what()).rfind(c.said, 0), 0u) << c.text << ": " << e.what();
        }
    }
    // "R = {1}" is a well-formed set by itself; the clash is with the two places of R(a, a), which
    // appears only once text and question are brought together.
    models::Question q = Read("R(a, a)");
    std::vector<std::string> notes;
    EXPECT_THROW(models::Bind(q, models::ReadInterpretation("domain: 1; a = 1; R = {1}"), notes), models::InterpretationError);
}

TEST(Interpretation, TheReasonNamesTheThingsThatSettleIt) {
    // F holds of 1 and 2 but G only of 1, so x = 2 is the first thing to break F(x) → G(x). R
    // leads from 1 to 2 and from 2 to 3 but nowhere from 3, so x = 3 breaks ∀x ∃y R(x, y).
    models::InterpretationText text = models::ReadInterpretation("domain: 1, 2, 3; F = {1, 2}; G = {1}; R = {<1,2>, <2,3>}");
    struct Case {
        const char* sentence;
        bool value;
        std::vector<std::string> why;
    } cases[] = {
        {"\u2200x (F(x) \u2192 G(x))", false, {"for x = 2: F(2) \u2192 G(2) is false", "F(2) is true", "G(2) is false"}},
        {"\u2203x G(x)", true, {"for x = 1: G(1) is true"}},
        {"\u2200x \u2203y R(x, y)", false, {"for x = 3: \u2203y R(3, y) is false", "\u2203y R(3, y) is false: no thing meets it"}},
        {"\u2203x \u2203y (R(x, y) \u2227 x \u2260 y)", true, {"for x = 1: \u2203y (R(1, y) \u2227 1 \u2260 y) is true", "for y = 2: R(1, 2) \u2227 1 \u2260 2 is true",
                                                            "R(1, 2) is true", "1 = 2 is false: 1 is not 2"}},
    };
    for (const Case& c : cases) {
        models::Question q = Read(c.sentence);
        std::vector<std::string> notes;
        // The text is read once but bound afresh for each sentence, as a binding belongs to one
        // question's symbols. The notes are not checked here.
        models::Explained e = models::Explain(q, models::Bind(q, text, notes), q.conclusion);
        EXPECT_EQ(e.value, c.value) << c.sentence;
        // The whole list is compared, so an extra reason or another order fails as well as a
        // missing one.
        EXPECT_EQ(e.why, c.why) << c.sentence;
    }
}

}  // namespace
