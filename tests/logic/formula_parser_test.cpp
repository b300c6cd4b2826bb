/*
 * Checks the formula language by parsing texts and comparing what comes out: the printed form, the
 * truth table, the variable list, or the error's message. Two helpers carry much of this, one
 * turning a text into its compact printed form, which shows how it was grouped, and one into its
 * column of truth values, which shows what it means. Tests that print a formula also parse printed
 * text again, so the parser and the printer are held to each other. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/formula_error.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/formulas.h"
#include "logic/truth_table.h"

using logic::FormulaError;
using logic::Parse;

namespace {

// For a text that is not an argument, the conclusion is the whole formula, so this prints all of
// it in the default compact symbols.
std::string Printed(const std::string& text) {
    logic::Formula f = Parse(text);
    return logic::ToText(f, f.conclusion);
}

// The values of a formula's last column, row by row.
std::vector<bool> Values(const std::string& text) {
    // The table's last column is the whole formula. Two results can be compared row by row only
    // when both texts have the same variables, since these fix the number and order of the rows.
    logic::TruthTable table(Parse(text), false);
    std::vector<bool> values;
    for (std::uint64_t r = 0; r < table.rows(); ++r) values.push_back(table.value(table.columns() - 1, r));
    return values;
}

// Each spelling is parsed and printed again, so one expected text serves a whole row. Blanks, tabs
// and redundant brackets must leave no trace: "([{p}])" prints as "p".
TEST(FormulaLanguage, EverySpellingOfAnOperatorReadsAsTheSameOperator) {
    struct Case {
        std::vector<std::string> spellings;
        std::string printed;
    } cases[] = {
        {{"\u00ACp", "~p", "!p", "not p", "not(p)", "\u223Cp"}, "\u00ACp"},
        {{"p&q", "p&&q", "p\u2227q", "p and q", "p  &\tq", "p\u00B7q", "p\u2022q"}, "p&q"},
        {{"pVq", "p|q", "p||q", "p\u2228q", "p or q"}, "pVq"},
        {{"p->q", "p=>q", "p\u2192q", "p -> q", "p\u2283q", "p implies q"}, "p->q"},
        {{"p<->q", "p<=>q", "p\u2194q", "p\u2261q", "p iff q"}, "p<->q"},
        {{"p\u2295q", "p\u22BBq", "p xor q"}, "p\u2295q"},
        {{"p\u2191q", "p nand q"}, "p\u2191q"},
        {{"p\u2193q", "p nor q"}, "p\u2193q"},
        {{"1", "\u22A4", "true"}, "1"},
        {{"0", "\u22A5", "false"}, "0"},
        {{"[p]", "{p}", "([{p}])"}, "p"},
    };
    for (const Case& c : cases)
        for (const std::string& s : c.spellings) EXPECT_EQ(Printed(s), c.printed) << s;
}

// Each pair is compared twice because neither comparison is enough alone. "<->" associates, so
// both groupings of p<->q<->r have the same values, and only the printed brackets can tell them
// apart.
TEST(FormulaLanguage, PrecedenceAndAssociativityGroupAsTheBracketedForm) {
    const std::pair<std::string, std::string> same[] = {
        {"p->q->r", "p->(q->r)"},       {"p&qVr", "(p&q)Vr"},         {"pVq&r", "pV(q&r)"},
        {"\u00ACp&q", "(\u00ACp)&q"},   {"p<->q->r", "p<->(q->r)"},   {"p->q<->r", "(p->q)<->r"},
        {"p&q&r", "(p&q)&r"},           {"pVq->r", "(pVq)->r"},       {"\u00AC\u00ACp", "\u00AC(\u00ACp)"},
        {"p<->q<->r", "(p<->q)<->r"},   {"not p and q or r", "((\u00ACp)&q)Vr"},
        {"p xor q xor r", "(p xor q) xor r"}, {"p xor q V r", "(p xor q) V r"}, {"p V q xor r", "(p V q) xor r"},
        {"p nand q V r", "(p nand q) V r"},   {"p nor q & r", "p nor (q & r)"},  {"p nand q -> r", "(p nand q) -> r"},
        {"~p nand q", "(~p) nand q"},
    };
    for (const auto& [bare, bracketed] : same) {
        EXPECT_EQ(Printed(bare), Printed(bracketed)) << bare;
        EXPECT_EQ(Values(bare), Values(bracketed)) << bare;
    }
    // Right association of "->" matters: (p->q)->r differs from p->(q->r) at p=q=r=0.
    EXPECT_NE(Values("p->q->r"), Values("(p->q)->r"));
    // These brackets must be printed: without them the text would read back as p->(q->r), which
    // has another table.
    EXPECT_EQ(Printed("(p->q)->r"), "(p->q)->r");
    // "&" binds tighter than "V", so the text without brackets would read as (p&q)Vr.
    EXPECT_EQ(Printed("p&(qVr)"), "p&(qVr)");
    EXPECT_EQ(Printed("p->q->r"), "p->(q->r)");  // a conditional inside another is bracketed for the reader
    EXPECT_EQ(Printed("p->q<->r"), "(p->q)<->r");
    EXPECT_EQ(Printed("(p<->q)<->r"), "(p<->q)<->r");
    // No brackets are needed here, as "&" binds tighter than "->" and the text reads back with the
    // same grouping.
    EXPECT_EQ(Printed("p&q->r"), "p&q->r");
    // NAND and NOR do not associate: the printer keeps their brackets beside connectives of their binding.
    EXPECT_NE(Values("(p nand q) nand r"), Values("p nand (q nand r)"));
    // At p=q=0, r=1 the left grouping gives (0 nand 0) nand 1 = 1 nand 1 = 0, while p nand (q nand
    // r) gives 1 because p is 0. Dropping the brackets would also give a text the parser refuses.
    EXPECT_EQ(Printed("(p nand q) nand r"), "(p\u2191q)\u2191r");
    EXPECT_EQ(Printed("p & (q nand r)"), "p&(q\u2191r)");
    EXPECT_EQ(Printed("(p nor q) V r"), "(p\u2193q)Vr");
}

// All three connectives are symmetric, so rows 01 and 10 agree in each column below, and these
// tables say nothing about the order of the operands.
TEST(FormulaLanguage, TheNewConnectivesHaveTheirTables) {
    // Rows 00, 01, 10, 11.
    EXPECT_EQ(Values("p xor q"), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Values("p nand q"), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Values("p nor q"), (std::vector<bool>{true, false, false, false}));
}

// A capital followed by digits or "_" is one name, so "V1" is a variable while a "V" alone is the
// operator. The expected lists are in sorted order, not the order of writing: B2 comes before B10,
// and capitals before lowercase letters.
TEST(FormulaLanguage, CapitalsAreSentenceLettersAndTheLoneVStaysOr) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"A -> B", {"A", "B"}},
        {"B10 & B2 & B & A & a & p & P_1", {"A", "B", "B2", "B10", "P_1", "a", "p"}},
        {"A V B", {"A", "B"}},
        {"pVq", {"p", "q"}},
        {"V1 V V2", {"V1", "V2"}},
        {"A & a", {"A", "a"}},
        {"V_ & V", {}},  // refused below: "V" alone is no operand
    };
    for (const auto& [text, variables] : cases) {
        // An empty list marks a text that must not be parsed here, since Parse would throw and end
        // the test.
        if (variables.empty()) continue;
        EXPECT_EQ(Parse(text).variables, variables) << text;
    }
    EXPECT_EQ(Printed("A V B"), "A VB");  // compact, yet not the refused "AVB"
    EXPECT_EQ(Printed("p V 1"), "pV 1");  // not the variable "V1"
    // The blank is needed only on the left: "B2Vq" would run on from a capital into one faulty
    // name, while "Vq" after a blank still reads as the operator and q.
    EXPECT_EQ(Printed("B2 V q"), "B2 Vq");
    // A lowercase name ends at the capital "V", so no blank is needed on either side.
    EXPECT_EQ(Printed("p V A"), "pVA");
}

TEST(FormulaLanguage, EachSymbolSetReadsBackAndKeepsItsSpacing) {
    const std::string text = "~(A & B) -> (A xor B) V (A nand B) <-> C nor 1";
    logic::Formula f = Parse(text);
    // The brackets round the conditional stay in all three sets, though "->" binds tighter than
    // "<->". The compact form has one blank, before the "V" that follows the name B.
    const std::pair<logic::Symbols, std::string> cases[] = {
        {logic::Symbols::Compact, "(\u00AC(A&B)->A\u2295B VA\u2191B)<->C\u21931"},
        {logic::Symbols::Logic, "(\u00AC(A \u2227 B) \u2192 A \u2295 B \u2228 A \u2191 B) \u2194 C \u2193 \u22A4"},
        {logic::Symbols::Ascii, "(~(A & B) -> A xor B | A nand B) <-> C nor 1"},
    };
    for (const auto& [symbols, printed] : cases) {
        EXPECT_EQ(logic::ToText(f, f.conclusion, symbols), printed);
        logic::Formula again = Parse(printed);
        // Both sides are printed in the default symbols, so the comparison is of the two formulas
        // and not of the symbol set under test.
        EXPECT_EQ(logic::ToText(again, again.conclusion), logic::ToText(f, f.conclusion)) << printed;
    }
    // Without a node, ToText writes the whole input, premises and separators included. The sign
    // "|=" stays as it is even in the Logic set.
    logic::Formula argument = Parse("A->B, A |= B");
    EXPECT_EQ(logic::ToText(argument, logic::Symbols::Logic), "A \u2192 B, A |= B");
    logic::Formula sentences = Parse("A ; ~A");
    EXPECT_EQ(logic::ToText(sentences, logic::Symbols::Ascii), "A ; ~A");
}

TEST(FormulaLanguage, SentencesSeparatedBySemicolonsAskForConsistency) {
    logic::Formula f = Parse("A -> B ; B -> C ; A & ~C");
    EXPECT_EQ(f.question, logic::Question::Consistency);
    // Each sentence is a result of its own, so three sentences give three results, not one
    // conjunction.
    EXPECT_EQ(f.Results().size(), 3u);
    // Here the texts come separately and the caller names the question. Their variables are merged
    // into one list, so A and B appear once each.
    logic::Formula two = logic::ParseTogether({"A -> B", "~A V B"}, logic::Question::Equivalence);
    EXPECT_EQ(two.question, logic::Question::Equivalence);
    EXPECT_EQ(two.variables, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(two.Results().size(), 2u);
    // The start value 9 is no index of the three texts, so finding 1 afterwards proves that the
    // parser wrote it.
    std::size_t failed = 9;
    try {
        logic::ParseTogether({"A", "B &", "C"}, logic::Question::Consistency, &failed);
        ADD_FAILURE() << "accepted";
    } catch (const FormulaError& e) {
        EXPECT_EQ(failed, 1u);
        // The column counts within the failing text alone: "B &" has three characters, and the
        // missing operand is reported one past its end.
        EXPECT_EQ(e.column(), 4u);
    }
    // An argument cannot be one of the formulas compared, even though it is well formed by itself.
    EXPECT_THROW(logic::ParseTogether({"A, B |= C", "B"}, logic::Question::Equivalence), FormulaError);
}

TEST(FormulaLanguage, VariablesAreOrderedNaturallyAndNamesMayHoldDigitsAndUnderscores) {
    // Digits compare by their value, so p2 comes before p10. For equal values the shorter spelling
    // goes first, p2 before p02, and both are separate variables. Digits come before "_", which
    // puts p10 before p_1.
    logic::Formula f = Parse("p10 & p2 & q & p1 & x_2 & rain & a & p02 & p_1");
    EXPECT_EQ(f.variables, (std::vector<std::string>{"a", "p1", "p2", "p02", "p10", "p_1", "q", "rain", "x_2"}));
    // Reserved words are whole words only: "notp", "andy" and "truer" are variables.
    EXPECT_EQ(Parse("notp & andy & truer").variables, (std::vector<std::string>{"andy", "notp", "truer"}));
    // The constant "true" adds no variable.
    EXPECT_TRUE(Parse("p | true").variables == std::vector<std::string>{"p"});
}

TEST(FormulaLanguage, EachCatalogueTextWithoutItsNameGivesTheCatalogueTable) {
    for (const logic::CatalogueEntry& entry : logic::FormulaCatalogue) {
        // The first three characters of a catalogue text are its name and are cut off, since the
        // parser is to see only the formula.
        std::string text(entry.text.substr(3));
        logic::TruthTable table(Parse(text), false);
        ASSERT_EQ(table.variable_count(), static_cast<std::size_t>(entry.variables)) << text;
        for (std::uint64_t r = 0; r < table.rows(); ++r) {
            // The catalogue's function takes three values, so variables an entry lacks stay false.
            // The array also limits entries to three variables. The table's first columns hold the
            // variables, so column i gives the i-th value.
            bool v[3] = {};
            for (std::size_t i = 0; i < table.variable_count(); ++i) v[i] = table.value(i, r);
            EXPECT_EQ(table.value(table.columns() - 1, r), entry.value(v[0], v[1], v[2])) << text << " row " << r;
        }
    }
}

TEST(FormulaLanguage, ArgumentsListPremisesThenTheConclusion) {
    logic::Formula f = Parse("p->q, p |= q");
    ASSERT_TRUE(f.is_argument());
    // This stops the test on a wrong count, because the next lines index both premises.
    ASSERT_EQ(f.premises.size(), 2u);
    EXPECT_EQ(logic::ToText(f, f.premises[0]), "p->q");
    EXPECT_EQ(logic::ToText(f, f.premises[1]), "p");
    EXPECT_EQ(logic::ToText(f, f.conclusion), "q");
    // An argument may have no premises, so code must ask is_argument() and not whether the premise
    // list is empty.
    logic::Formula none = Parse("\u22A8 pV~p");
    EXPECT_TRUE(none.is_argument());
    EXPECT_TRUE(none.premises.empty());
    EXPECT_FALSE(Parse("p->q").is_argument());
}

TEST(FormulaLanguage, EachErrorNamesItsColumnAndWhatWasExpectedOrFound) {
    // Messages are compared whole, so any change of wording must be made here too. Columns start
    // at 1, and an unexpected end is one past the last character: "p&" fails at column 3. The
    // longest operator is taken first, so in "p&&&q" the "&&" fills columns 2 and 3 and the fault
    // is the third "&", at column 4.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty formula"},
        {"  \t ", "empty formula"},
        {"(p&(q)", "column 1: this \"(\" is never closed"},
        {"(p, q |= p", "column 3: \")\" expected: the \"(\" of column 1 is still open"},
        {"[p & q)", "column 7: \")\" does not close the \"[\" of column 1; that one closes with \"]\""},
        {"{p]", "column 3: \"]\" does not close the \"{\" of column 1; that one closes with \"}\""},
        {"p # q", "column 3: unknown symbol \"#\""},
        {"\u00ACp # q", "column 4: unknown symbol \"#\""},  // columns count characters, not bytes
        {"p q", "column 3: operator expected, found \"q\""},
        {"p&", "column 3: variable, constant, \"\u00AC\" or \"(\" expected, found the end of the formula"},
        {"p&&&q", "column 4: variable, constant, \"\u00AC\" or \"(\" expected, found \"&\""},
        {"()", "column 2: variable, constant, \"\u00AC\" or \"(\" expected, found \")\""},
        {"p)", "column 2: \")\" without a matching \"(\""},
        {"p(q)", "column 2: operator expected, found \"(\""},
        {"AB", "column 1: \"AB\" is no name: a capital letter is followed only by digits or \"_\"; write A & B, or a lowercase name"},
        {"p & Rain", "column 5: \"Rain\" is no name: a capital letter is followed only by digits or \"_\"; write a lowercase name such as \"rain\""},
        {"And", "column 1: \"And\" is no name: a capital letter is followed only by digits or \"_\"; the word \"and\" is written in lower case"},
        {"A2B", "column 1: \"A2B\" is no name: a capital letter is followed only by digits or \"_\"; write a lowercase name such as \"a2b\""},
        {"V & p", "column 1: variable, constant, \"\u00AC\" or \"(\" expected, found \"V\""},
        {"p v q", "column 3: unknown symbol \"v\"; for \"or\" write V, |, \u2228 or or"},
        {"p ^ q", "column 3: unknown symbol \"^\"; for \"and\" write &, \u2227 or and"},
        {"p * q", "column 3: unknown symbol \"*\"; for \"and\" write &, \u2227 or and"},
        {"p + q", "column 3: unknown symbol \"+\"; for \"or\" write V, |, \u2228 or or"},
        {"p = q", "column 3: unknown symbol \"=\"; for \"iff\" write <->, \u2194 or iff"},
        {"p == q", "column 3: unknown symbol \"==\"; for \"iff\" write <->, \u2194 or iff"},
        {"p --> q", "column 3: unknown symbol \"-->\"; for \"implies\" write ->, \u2192 or implies"},
        {"p \u22A2 q", "column 3: unknown symbol \"\u22A2\"; for \"entails\" write |=, \u22A8 or \u2234"},
        {"p \u2191 q \u2191 r", "column 7: \"\u2191\" follows \"\u2191\" of the same binding: add parentheses to say which comes first (\u2191 and \u2193 do not associate)"},
        {"p & q nand r", "column 7: \"nand\" follows \"&\" of the same binding: add parentheses to say which comes first (\u2191 and \u2193 do not associate)"},
        {"p \u2193 q V r", "column 7: \"V\" follows \"\u2193\" of the same binding: add parentheses to say which comes first (\u2191 and \u2193 do not associate)"},
        {"p xor q nor r", "column 9: \"nor\" follows \"xor\" of the same binding: add parentheses to say which comes first (\u2191 and \u2193 do not associate)"},
        {"p, q ; r", "column 6: \";\" separates formulas that are asked to be true together; an argument's premises are separated by \",\" instead"},
        {"p ; q, r |= s", "column 6: \";\" separates formulas that are asked to be true together; an argument's premises are separated by \",\" instead"},
        {"p & 10", "column 5: unknown constant \"10\" (the constants are 1 and 0)"},
        {"p & 2", "column 5: unknown constant \"2\" (the constants are 1 and 0)"},
        {"p\x01", "column 2: unknown character 0x01"},
        {"p & q\xC3", "column 6: byte 0xC3 is not UTF-8"},
        {"p\xC0\xAF", "column 2: byte 0xC0 is not UTF-8"},  // an overlong "/"
        {"p\xED\xA0\x80", "column 2: byte 0xED is not UTF-8"},  // a surrogate
        {"p, q", "column 2: \",\" separates premises, but \"|=\" and a conclusion are missing"},
        {"p |= q, r", "column 7: \",\" after \"|=\": an argument has one conclusion"},
        {"p |= q |= r", "column 8: a second \"|=\""},
        {"p |=", "column 5: variable, constant, \"\u00AC\" or \"(\" expected, found the end of the formula"},
        {", p |= q", "column 1: variable, constant, \"\u00AC\" or \"(\" expected, found \",\""},
    };
    for (const auto& [text, message] : cases) {
        try {
            Parse(text);
            // A text that parses throws nothing, so without this line a wrongly accepted text
            // would pass unnoticed.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FormulaError& e) {
            EXPECT_EQ(std::string(e.what()), message) << text;
        }
    }
}

TEST(FormulaLanguage, LengthLimitIsAMillionCharactersAndAnyNestingWithinItIsRead) {
    // The lengths add up to the limit exactly: 499,999 opening brackets, the letter, 499,999
    // closing brackets and a blank make 1,000,000. The blank counts although it means nothing.
    std::string at_limit = std::string(499'999, '(') + "p" + std::string(499'999, ')') + " ";
    ASSERT_EQ(at_limit.size(), 1'000'000u);
    logic::Formula deep = Parse(at_limit);
    EXPECT_EQ(logic::ToText(deep, deep.conclusion), "p");

    // Half a million negations: a recursive reader or printer would overflow its stack here.
    std::string negations;
    for (int i = 0; i < 499'999; ++i) negations += "~";
    logic::Formula f = Parse(negations + "p");
    // Each negation has a different operand, so none are shared: 499,999 negations and p make
    // 500,000 nodes.
    EXPECT_EQ(f.nodes.size(), 500'000u);
    EXPECT_EQ(logic::ToText(f, f.conclusion).size(), 499'999u * 2 + 1);  // "¬" is two bytes

    try {
        // One character more, 1,000,001 in all, is over the limit. The message below names no
        // column, since it concerns the text as a whole.
        Parse(at_limit + "p");
        ADD_FAILURE() << "a text over the limit was read";
    } catch (const FormulaError& e) {
        EXPECT_STREQ(e.what(), "formula longer than 1000000 characters");
    }
    // Blanks alone would be refused as an empty formula too, so only the error's type is checked
    // here.
    EXPECT_THROW(Parse(std::string(5'000'000, ' ')), FormulaError);
}

TEST(FormulaLanguage, SubformulasWrittenTwiceAreOneNode) {
    // The spellings differ but the three conjunctions are the same, so they share one node.
    // Without sharing there would be 11 nodes: three for each conjunction and two for the "V"
    // operators.
    logic::Formula f = Parse("(p&q) V (p and q) V (p&&q)");
    // p, q, p&q, (p&q)V(p&q), and the whole.
    EXPECT_EQ(f.nodes.size(), 5u);
}

}  // namespace
