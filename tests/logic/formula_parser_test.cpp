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

std::string Printed(const std::string& text) {
    logic::Formula f = Parse(text);
    return logic::ToText(f, f.conclusion);
}

// The values of a formula's last column, row by row.
std::vector<bool> Values(const std::string& text) {
    logic::TruthTable table(Parse(text), false);
    std::vector<bool> values;
    for (std::uint64_t r = 0; r < table.rows(); ++r) values.push_back(table.value(table.columns() - 1, r));
    return values;
}

TEST(FormulaLanguage, EverySpellingOfAnOperatorReadsAsTheSameOperator) {
    struct Case {
        std::vector<std::string> spellings;
        std::string printed;
    } cases[] = {
        {{"\u00ACp", "~p", "!p", "not p", "not(p)"}, "\u00ACp"},
        {{"p&q", "p&&q", "p\u2227q", "p and q", "p  &\tq"}, "p&q"},
        {{"pVq", "p|q", "p||q", "p\u2228q", "p or q"}, "pVq"},
        {{"p->q", "p=>q", "p\u2192q", "p -> q"}, "p->q"},
        {{"p<->q", "p<=>q", "p\u2194q", "p\u2261q"}, "p<->q"},
        {{"1", "\u22A4"}, "1"},
        {{"0", "\u22A5"}, "0"},
    };
    for (const Case& c : cases)
        for (const std::string& s : c.spellings) EXPECT_EQ(Printed(s), c.printed) << s;
}

TEST(FormulaLanguage, PrecedenceAndAssociativityGroupAsTheBracketedForm) {
    const std::pair<std::string, std::string> same[] = {
        {"p->q->r", "p->(q->r)"},       {"p&qVr", "(p&q)Vr"},         {"pVq&r", "pV(q&r)"},
        {"\u00ACp&q", "(\u00ACp)&q"},   {"p<->q->r", "p<->(q->r)"},   {"p->q<->r", "(p->q)<->r"},
        {"p&q&r", "(p&q)&r"},           {"pVq->r", "(pVq)->r"},       {"\u00AC\u00ACp", "\u00AC(\u00ACp)"},
        {"p<->q<->r", "(p<->q)<->r"},   {"not p and q or r", "((\u00ACp)&q)Vr"},
    };
    for (const auto& [bare, bracketed] : same) {
        EXPECT_EQ(Printed(bare), Printed(bracketed)) << bare;
        EXPECT_EQ(Values(bare), Values(bracketed)) << bare;
    }
    // Right association of "->" matters: (p->q)->r differs from p->(q->r) at p=q=r=0.
    EXPECT_NE(Values("p->q->r"), Values("(p->q)->r"));
    EXPECT_EQ(Printed("(p->q)->r"), "(p->q)->r");
    EXPECT_EQ(Printed("p&(qVr)"), "p&(qVr)");
    EXPECT_EQ(Printed("p->(q->r)"), "p->q->r");
}

TEST(FormulaLanguage, VariablesAreOrderedNaturallyAndNamesMayHoldDigitsAndUnderscores) {
    logic::Formula f = Parse("p10 & p2 & q & p1 & x_2 & rain & a & p02 & p_1");
    EXPECT_EQ(f.variables, (std::vector<std::string>{"a", "p1", "p2", "p02", "p10", "p_1", "q", "rain", "x_2"}));
    // Reserved words are whole words only: "notp" and "andy" are variables.
    EXPECT_EQ(Parse("notp & andy").variables, (std::vector<std::string>{"andy", "notp"}));
}

TEST(FormulaLanguage, EachCatalogueTextWithoutItsNameGivesTheCatalogueTable) {
    for (const logic::CatalogueEntry& entry : logic::FormulaCatalogue) {
        std::string text(entry.text.substr(3));
        logic::TruthTable table(Parse(text), false);
        ASSERT_EQ(table.variable_count(), static_cast<std::size_t>(entry.variables)) << text;
        for (std::uint64_t r = 0; r < table.rows(); ++r) {
            bool v[3] = {};
            for (std::size_t i = 0; i < table.variable_count(); ++i) v[i] = table.value(i, r);
            EXPECT_EQ(table.value(table.columns() - 1, r), entry.value(v[0], v[1], v[2])) << text << " row " << r;
        }
    }
}

TEST(FormulaLanguage, ArgumentsListPremisesThenTheConclusion) {
    logic::Formula f = Parse("p->q, p |= q");
    ASSERT_TRUE(f.is_argument);
    ASSERT_EQ(f.premises.size(), 2u);
    EXPECT_EQ(logic::ToText(f, f.premises[0]), "p->q");
    EXPECT_EQ(logic::ToText(f, f.premises[1]), "p");
    EXPECT_EQ(logic::ToText(f, f.conclusion), "q");
    logic::Formula none = Parse("\u22A8 pV~p");
    EXPECT_TRUE(none.is_argument);
    EXPECT_TRUE(none.premises.empty());
    EXPECT_FALSE(Parse("p->q").is_argument);
}

TEST(FormulaLanguage, EachErrorNamesItsColumnAndWhatWasExpectedOrFound) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty formula"},
        {"  \t ", "empty formula"},
        {"(p&(q)", "column 7: \")\" expected"},
        {"p # q", "column 3: unknown symbol \"#\""},
        {"\u00ACp # q", "column 4: unknown symbol \"#\""},  // columns count characters, not bytes
        {"p q", "column 3: operator expected, found \"q\""},
        {"p&", "column 3: variable, constant, \"\u00AC\" or \"(\" expected, found the end of the formula"},
        {"p&&&q", "column 4: variable, constant, \"\u00AC\" or \"(\" expected, found \"&\""},
        {"()", "column 2: variable, constant, \"\u00AC\" or \"(\" expected, found \")\""},
        {"p)", "column 2: \")\" without a matching \"(\""},
        {"p(q)", "column 2: operator expected, found \"(\""},
        {"P", "column 1: unknown symbol \"P\" (variables begin with a lowercase letter)"},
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
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FormulaError& e) {
            EXPECT_EQ(std::string(e.what()), message) << text;
        }
    }
}

TEST(FormulaLanguage, LengthLimitIsAMillionCharactersAndAnyNestingWithinItIsRead) {
    std::string at_limit = std::string(499'999, '(') + "p" + std::string(499'999, ')') + " ";
    ASSERT_EQ(at_limit.size(), 1'000'000u);
    logic::Formula deep = Parse(at_limit);
    EXPECT_EQ(logic::ToText(deep, deep.conclusion), "p");

    // Half a million negations: a recursive reader or printer would overflow its stack here.
    std::string negations;
    for (int i = 0; i < 499'999; ++i) negations += "~";
    logic::Formula f = Parse(negations + "p");
    EXPECT_EQ(f.nodes.size(), 500'000u);
    EXPECT_EQ(logic::ToText(f, f.conclusion).size(), 499'999u * 2 + 1);  // "¬" is two bytes

    try {
        Parse(at_limit + "p");
        ADD_FAILURE() << "a text over the limit was read";
    } catch (const FormulaError& e) {
        EXPECT_STREQ(e.what(), "formula longer than 1000000 characters");
    }
    EXPECT_THROW(Parse(std::string(5'000'000, ' ')), FormulaError);
}

TEST(FormulaLanguage, SubformulasWrittenTwiceAreOneNode) {
    logic::Formula f = Parse("(p&q) V (p and q) V (p&&q)");
    // p, q, p&q, (p&q)V(p&q), and the whole.
    EXPECT_EQ(f.nodes.size(), 5u);
}

}  // namespace
