/*
 * Feeds short proof texts to ReadProof and checks the Proof that comes back: the goal from the
 * header, then the steps with their depth, rule and citations. Faults are kept on two levels. An
 * entry in problems concerns the whole text, while a step's own fault stays with that step and
 * leaves its neighbours readable. Formulas are compared by their formula value, so equality here
 * means one shared term, not equal spelling.
 */
#include <gtest/gtest.h>

#include "proofs/proof_text.h"

namespace {

TEST(ProofText, ReadsDepthsRulesAndCitations) {
    proofs::Proof proof = proofs::ReadProof(
        "\xEF\xBB\xBFrules: derived\r\n# a comment\r\nproof: A V B, ~A |- B\r\nA V B :PR\n\n| | ~A  :AS\n|| B:DS 1 , 2\n"
        "B : ->I 3–4, 7\n");
    // The streamed message is evaluated only when the assertion fails, so problems[0] is not
    // touched on an empty list.
    ASSERT_TRUE(proof.problems.empty()) << proof.problems[0].message;
    EXPECT_EQ(proof.rules, "derived");
    ASSERT_TRUE(proof.goal);
    EXPECT_EQ(proof.goal->premises.size(), 2u);
    ASSERT_EQ(proof.steps.size(), 4u);
    EXPECT_EQ(proof.steps[1].depth, 2u);
    EXPECT_EQ(proof.steps[1].line, 6u);
    EXPECT_EQ(proof.steps[1].formula_text, "~A");
    EXPECT_EQ(proof.steps[1].formula, proof.goal->premises[1]);  // the same formula, one term
    EXPECT_EQ(proof.steps[2].rule, "DS");
    ASSERT_EQ(proof.steps[2].citations.size(), 2u);
    EXPECT_EQ(proof.steps[2].citations[1].from, 2u);
    ASSERT_EQ(proof.steps[3].citations.size(), 2u);
    EXPECT_TRUE(proof.steps[3].citations[0].range);
    EXPECT_EQ(proof.steps[3].citations[0].to, 4u);
    EXPECT_FALSE(proof.steps[3].citations[1].range);
    EXPECT_EQ(proof.steps[3].rule, "->I");
}

TEST(ProofText, SameFormulaUpToSpellingAndNeedlessParenthesesIsOneTerm) {
    proofs::Proof proof = proofs::ReadProof("proof: (A ∧ ¬B) → C |- C\n((A & ~B) -> (C)) :PR\nA and not B implies C :PR\n");
    ASSERT_TRUE(proof.problems.empty());
    EXPECT_EQ(proof.steps[0].formula, proof.goal->premises[0]);
    EXPECT_EQ(proof.steps[1].formula, proof.goal->premises[0]);
    // These parentheses change which arrow is the main one, so they are not needless and the two
    // terms must differ.
    proofs::Proof grouped = proofs::ReadProof("proof: A -> (B -> C) |- C\n(A -> B) -> C :PR\n");
    EXPECT_NE(grouped.steps[0].formula, grouped.goal->premises[0]);
}

TEST(ProofText, AFaultThatKeepsTheWholeFromBeingCheckedIsAProblemWithItsPlace) {
    struct Case {
        const char* text;
        std::size_t line, column;
        const char* says;
    };
    const Case cases[] = {
        {"A :PR\n", 1, 1, "begins with its header"},
        {"", 1, 1, "there is no proof: header"},
        {"proof: A, B\n", 1, 7, "needs |- (or ⊢)"},
        {"proof: A, & |- B\n", 1, 11, "expected"},
        {"proof: A, , B |- B\n", 1, 10, "a formula is missing"},
        {"  proof: A |- B &\n", 1, 18, "expected"},
        {"proof: A |- B\nproof: A |- B\n", 2, 1, "one proof: header"},
        {"proof: A |- B\nrules: derived\n", 2, 1, "stands once, above"},
        {"proof: A |- B\nA :PR \xC3\n", 2, 7, "not UTF-8"},
    };
    // Columns start at 1. In "  proof: A |- B &" the & stands at 17, and its missing right side is
    // reported at 18. In "A, , B" the gap is placed right after the first comma, at 10.
    for (const Case& c : cases) {
        proofs::Proof proof = proofs::ReadProof(c.text);
        ASSERT_FALSE(proof.problems.empty()) << c.text;
        EXPECT_EQ(proof.problems[0].line, c.line) << c.text;
        EXPECT_EQ(proof.problems[0].column, c.column) << c.text << proof.problems[0].message;
        EXPECT_NE(proof.problems[0].message.find(c.says), std::string::npos) << proof.problems[0].message;
    }
}

// Bytes that are no text, or a text past the longest proof, get one message, not one a line.
TEST(ProofText, ATextThatIsNoProofAtAllGetsOneMessage) {
    std::string bytes = "proof: A |- A\n";
    for (int i = 0; i < 1000; ++i) bytes += "\xff\xfe\n";
    proofs::Proof binary = proofs::ReadProof(bytes);
    ASSERT_EQ(binary.problems.size(), 1u);
    EXPECT_EQ(binary.problems[0].line, 2u);
    std::string long_proof = "proof: A |- A\n";
    for (std::size_t i = 0; i < proofs::kMaxSteps + 500; ++i) long_proof += "A :R 1\n";
    proofs::Proof too_long = proofs::ReadProof(long_proof);
    ASSERT_EQ(too_long.problems.size(), 1u);
    EXPECT_EQ(too_long.problems[0].line, proofs::kMaxSteps + 2);
    EXPECT_NE(too_long.problems[0].message.find("at most 20000 steps"), std::string::npos);
}

TEST(ProofText, DeepAndLongInputIsReadWithoutRecursionOrHang) {
    // A reader that called itself for each parenthesis would need 200,000 nested calls here and
    // could run out of stack.
    std::string deep(200'000, '(');
    std::string text = "proof: |- A\n" + deep + "A" + std::string(200'000, ')') + " :R\n";
    proofs::Proof proof = proofs::ReadProof(text);
    ASSERT_EQ(proof.steps.size(), 1u);
    EXPECT_TRUE(proof.steps[0].fault.empty()) << proof.steps[0].fault;
    std::string bars(100'000, '|'), many(100'000, '1');
    // Every second digit becomes a comma, which leaves 50,000 citations of step 1.
    for (std::size_t i = 1; i < many.size(); i += 2) many[i] = ',';
    proofs::Proof indented = proofs::ReadProof("proof: |- A\n" + bars + " A :AS\nA :R " + many + "\n");
    // Both faulty lines still become steps, so the indexes 0 and 1 stay in step with the text.
    EXPECT_NE(indented.steps[0].fault.find("at most 100 subproofs deep"), std::string::npos);
    EXPECT_NE(indented.steps[1].fault.find("cites at most 16"), std::string::npos);
}

}  // namespace
