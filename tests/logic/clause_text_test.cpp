// A formula of plain clauses read straight into clauses, against the same text read as a
// formula and decided by the engine: the same letters in the same order, the same verdict and
// the same rows, on generated texts of every spelling the shape allows; and a text of any
// other shape left to the parser.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "logic/clause_text.h"
#include "logic/formula_parser.h"
#include "logic/verdict.h"

namespace {

std::string Generated(std::mt19937& random, int letters, int clauses, bool negated) {
    const char* styles[] = {"x%d", "P%d", "q_%d"};
    const char* style = styles[random() % 3];
    auto name = [&](int i) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, style, i);
        return std::string(buffer);
    };
    std::string text = negated ? "~(" : "";
    for (int c = 0; c < clauses; ++c) {
        if (c > 0) text += random() % 2 ? " & " : "&\n";
        int width = 1 + static_cast<int>(random() % 4);
        bool bracket = width > 1 || random() % 2;
        if (bracket) text += "(";
        for (int l = 0; l < width; ++l) {
            if (l > 0) text += random() % 2 ? " | " : "|";
            if (random() % 2) text += random() % 2 ? "~" : "~ ";
            text += name(1 + static_cast<int>(random() % letters));
        }
        if (bracket) text += ")";
    }
    return text + (negated ? ")" : "");
}

TEST(ClauseText, ReadsAsTheFormulaReadsAndDecidesAsItDecides) {
    std::mt19937 random(11);
    int taken = 0;
    for (int k = 0; k < 400; ++k) {
        int letters = 21 + static_cast<int>(random() % 40);
        // From many clauses (mostly unsatisfiable) to few (mostly satisfiable), either sign.
        int clauses = 1 + static_cast<int>(random() % (6 * letters));
        std::string text = Generated(random, letters, clauses, random() % 2);
        std::optional<logic::ClauseText> read = logic::ReadClauseText(text);
        ASSERT_TRUE(read) << text;
        logic::Formula formula = logic::Parse(text);
        if (formula.variables.size() <= 20) continue;
        ++taken;
        ASSERT_EQ(read->variables, formula.variables) << text;
        logic::Verdict fast = logic::DecideClauseText(*read), engine = *logic::DecideBySolver(formula);
        ASSERT_EQ(logic::Word(fast.kind), logic::Word(engine.kind)) << text;
        ASSERT_EQ(fast.falsifying.has_value(), engine.falsifying.has_value()) << text;
        if (fast.falsifying) {
            EXPECT_FALSE(logic::ValuesAt(formula, *fast.falsifying)[formula.conclusion]) << text;
            EXPECT_EQ(*fast.falsifying, *engine.falsifying) << text;
        }
        if (fast.satisfying) {
            EXPECT_TRUE(logic::ValuesAt(formula, *fast.satisfying)[formula.conclusion]) << text;
        }
    }
    EXPECT_GT(taken, 300);
}

TEST(ClauseText, ATextOfAnyOtherShapeIsLeftToTheParser) {
    for (const char* text : {"(a | b) V c", "a V b", "(a | b) & and", "(a | Rain)", "~(a | b)", "(a | b) &", "(a | b) & (c)) ",
                             "\u00ac(a | b)", "(a | b) & 1", "(a -> b)", "((a | b))", "~((a | b) & c", "", "   ", "(a | b) & ~(c)",
                             "(a | b) & (true)"})
        EXPECT_FALSE(logic::ReadClauseText(text)) << text;
    std::optional<logic::ClauseText> read = logic::ReadClauseText(" ~( (b2 | ~a) &\tb10 & (~b2) ) ");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->negated);
    EXPECT_EQ(read->variables, (std::vector<std::string>{"a", "b2", "b10"}));
    EXPECT_EQ(read->clauses, (std::vector<int>{2, -1, 0, 3, 0, -2, 0}));
}

}  // namespace
