/*
 * Covers rule sets from text to use: shipped sets are fetched by name, faulty texts are judged by
 * the RuleSetError they throw, and a custom set is tried out on a proof. A name can stand for
 * several forms, so lookups give a list and the sizes count forms, not names. CheckProof takes the
 * set as an argument, which lets one proof be judged under two sets.
 */
#include <gtest/gtest.h>

#include "proofs/proof_checker.h"
#include "proofs/rule_set.h"

namespace {

TEST(RuleSet, ShipsTheBasicAndDerivedSetsAsWritten) {
    proofs::RuleSet basic = proofs::ShippedSet("basic").value();
    proofs::RuleSet derived = proofs::ShippedSet("derived").value();
    EXPECT_EQ(basic.forms.size(), 16u);
    EXPECT_EQ(derived.forms.size(), 16u + 9u);
    const std::pair<const char*, const char*> forms[] = {
        {"->E", "φ → ψ, φ / ψ"},
        {"vE", "φ ∨ ψ, [φ … χ], [ψ … χ] / χ"},
        {"IP", "[¬φ … ⊥] / φ"},
        {"X", "⊥ / φ"},
        {"~I", "[φ … ⊥] / ¬φ"},
        {"<->I", "[φ … ψ], [ψ … φ] / φ ↔ ψ"},
    };
    for (const auto& [name, text] : forms) {
        // Lookup accepts ASCII names such as ~I, while Text gives the form back in symbols, as in
        // ¬φ.
        auto found = basic.FormsNamed(name);
        ASSERT_EQ(found.size(), 1u) << name;
        EXPECT_EQ(basic.Text(*found[0]), text);
    }
    EXPECT_EQ(basic.FormsNamed("∧E").size(), 2u);
    EXPECT_EQ(derived.FormsNamed("DeM").size(), 4u);
    EXPECT_TRUE(basic.FormsNamed("MT").empty());
    EXPECT_FALSE(proofs::ShippedSet("advanced"));
}

TEST(RuleSet, AFileThatCannotBeUsedIsNamedWithLineAndColumn) {
    struct Case {
        const char* text;
        std::size_t line, column;
        const char* says;
    };
    // Columns count φ and → as one each: in "MP: φ → , φ / ψ" the place right after the arrow is
    // 8. The soundness faults rest on truth values: "[φ … ψ] / ψ" fails at φ=F ψ=F, where the
    // subproof's implication is true and ψ is false. A fault of the file as a whole has line and
    // column 0.
    const Case cases[] = {
        {"R: φ / φ\nMP φ → ψ, φ / ψ\n", 2, 1, "no \":\""},
        {"MP: φ → ψ, φ ψ\n", 1, 4, "needs \"/\""},
        {"MP: φ → , φ / ψ\n", 1, 8, "expected"},
        {"MP: A → B, A / B\n", 1, 5, "schema letters φ, ψ, χ (or phi, psi, chi), not A"},
        {"Bad: φ / ψ\n", 1, 1, "not sound: φ=T ψ=F makes what it cites true and what it gives false"},
        {"Bad: [φ … ψ] / ψ\n", 1, 1, "not sound"},
        {"PR: φ / φ\n", 1, 1, "kept for premises and assumptions"},
        {"  : φ / φ\n", 1, 3, "needs a name"},
        {"I: [φ ψ] / φ → ψ\n", 1, 4, "with … or ..."},
        {"I: [φ … ψ / φ → ψ\n", 1, 4, "ends with \"]\""},
        {"R: φ / φ\ninclude basic\n", 2, 1, "an include stands above every rule"},
        {"include advanced\n", 1, 9, "no shipped rule set is called \"advanced\""},
        {"M: φ, φ, φ, φ, φ, φ, φ / φ\n", 1, 4, "at most 6"},
        {"R: φ / φ\nS: \xff / φ\n", 2, 4, "not UTF-8"},
        {"# only a comment\n", 0, 0, "holds no rule"},
    };
    for (const Case& c : cases) {
        try {
            proofs::ReadRules(c.text, "test.rules");
            // Without this, a text that is read with no exception would pass unnoticed. It does
            // not stop the loop, so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const proofs::RuleSetError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.column(), c.column) << c.text << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(RuleSet, AFileOfItsOwnExtendsAShippedSetAndReplacesTheProofsChoice) {
    proofs::RuleSet set = proofs::ReadRules(
        "include basic\n# hypothetical syllogism, sound\nHS: phi -> psi, psi -> chi / phi -> chi\nCP: [φ ... ψ] / ¬ψ → ¬φ\n",
        "course.rules");
    // The 16 basic forms plus HS and CP.
    EXPECT_EQ(set.forms.size(), 18u);
    // The last step cites 2,1 although the form lists its premises the other way round, so
    // citation order must not matter.
    proofs::Proof proof = proofs::ReadProof("proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\nA -> C :HS 2,1\n");
    ASSERT_TRUE(proof.problems.empty());
    EXPECT_TRUE(proofs::CheckProof(proof, set).complete);
    EXPECT_FALSE(proofs::CheckProof(proof, proofs::ShippedSet("basic").value()).complete);
}

}  // namespace
