/*
 * Checks the tree rules at three stages: finding a rule by name or by the shape of a sentence,
 * applying it to a term, and reading rules from text. The shipped set "basic" serves the first two
 * and is also what a rule file can include. A rule's outputs are a list of branches, each a list
 * of sentences. The refusal cases pin the position and the wording of each error, so a change to
 * either shows up here.
 */
#include <gtest/gtest.h>

#include "logic/formula_parser.h"
#include "trees/tree_rules.h"

namespace {

// A rule is found by its symbol or by an ASCII spelling, and in capitals too, as XOR shows. An
// unknown name or an unknown set gives null and no exception.
TEST(TreeRules, TheShippedSetNamesEveryConnectiveAndItsNegation) {
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    for (const char* name : {"∧", "&", "¬∧", "~&", "∨", "v", "¬∨", "→", "->", "¬→", "~->", "↔", "<->", "¬↔", "~<->", "⊕", "xor", "¬⊕",
                             "~xor", "↑", "nand", "¬↑", "↓", "nor", "¬↓", "¬¬", "~~", "XOR"})
        EXPECT_NE(rules.Named(name), nullptr) << name;
    EXPECT_EQ(rules.Named("=>"), nullptr);
    EXPECT_EQ(trees::ShippedTreeSet("signed"), nullptr);
    // The rule was looked up as "<->" but is written with its symbols. A comma joins sentences on
    // one branch, and a semicolon starts the other branch.
    EXPECT_EQ(rules.Text(*rules.Named("<->")), "φ ↔ ψ / φ, ψ ; ¬φ, ¬ψ");
    EXPECT_TRUE(rules.Named("v")->Splits());
    EXPECT_FALSE(rules.Named("~v")->Splits());
}

TEST(TreeRules, AppliesARuleToAFormula) {
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    logic::Pool pool;
    logic::Formula formula = logic::Parse("~((A & B) <-> C)");
    // The parsed formula is copied into the pool first, since rules match and build terms of that
    // pool.
    logic::Term term = pool.Add(formula, formula.conclusion);
    const trees::TreeRule* rule = rules.For(pool, term);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->names.front(), "¬↔");
    trees::Outputs outputs = rules.Apply(*rule, pool, term).value();
    // Here φ is A ∧ B and ψ is C. A false biconditional has sides that differ, so one branch holds
    // φ, ¬ψ and the other ¬φ, ψ.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(pool.Text(outputs[0][0]) + ", " + pool.Text(outputs[0][1]), "A ∧ B, ¬C");
    EXPECT_EQ(pool.Text(outputs[1][0]) + ", " + pool.Text(outputs[1][1]), "¬(A ∧ B), C");
    // A rule that does not fit the sentence gives no value, which a caller must tell apart from a
    // result.
    EXPECT_FALSE(rules.Apply(*rules.Named("&"), pool, term).has_value());
    logic::Formula letter = logic::Parse("~A");
    // A negated letter cannot be broken down further, so no rule is found for it.
    EXPECT_EQ(rules.For(pool, pool.Add(letter, letter.conclusion)), nullptr);
}

TEST(TreeRules, ReadsAFileThatExtendsTheShippedSet) {
    trees::TreeRuleSet rules = trees::ReadTreeRules("# my own\ninclude basic\nMT: φ → ψ / ¬φ ; φ, ψ\n", "mine.rules");
    EXPECT_NE(rules.Named("->"), nullptr);
    ASSERT_NE(rules.Named("mt"), nullptr);
    EXPECT_EQ(rules.Named("MT")->line, 3u);
}

TEST(TreeRules, RefusesARuleThatIsNotExactOrCannotBeRead) {
    struct Case {
        const char* text;
        std::size_t line, column;
        const char* message;
    } cases[] = {
        {"OR: φ ∨ ψ / φ\n", 1, 1, "not sound: φ=F ψ=T"},
        {"OR: φ ∨ ψ / φ ; ψ ; φ ∧ ψ\n", 1, 21, "in two at most"},
        {"IF: φ → ψ / ¬φ ; ψ ; φ\n", 1, 22, "in two at most"},
        {"W: φ ∨ ψ / φ ; ¬φ\n", 1, 1, "not complete: φ=F ψ=F"},
        {"V: φ / φ, ψ ; φ, ¬ψ\n", 1, 1, "the letter ψ is not in the sentence"},
        {"# fine\nAND φ ∧ ψ / φ, ψ\n", 2, 1, "no \":\""},
        {"AND: φ ∧ ψ  φ, ψ\n", 1, 5, "needs \"/\""},
        {"AND: φ ∧ / φ\n", 1, 9, ""},
        {"AND: P ∧ ψ / P, ψ\n", 1, 6, "schema letters"},
        {"SM: φ / φ\n", 1, 1, "SM marks a root sentence"},
        {"A: ¬¬φ / φ\ninclude basic\n", 2, 1, "above every rule"},
        {"LOOP: φ / φ\n", 1, 1, "makes no progress: φ is no smaller than φ"},
        {"GROW: ¬¬φ / ¬¬¬¬φ\n", 1, 1, "makes no progress"},
        {"include signed\n", 1, 9, "basic"},
        {"\n\n", 0, 0, "holds no rule"},
    };
    for (const Case& c : cases) {
        try {
            trees::ReadTreeRules(c.text, "x");
            // Reached only when the text was accepted; it records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const trees::TreeRuleError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.column(), c.column) << c.text << " " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " " << e.what();
        }
    }
}

}  // namespace
