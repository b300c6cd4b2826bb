// Grading a proof exercise from the proof text in an answers file.
#include <gtest/gtest.h>

#include "practice/proof_grading.h"

namespace {

// The one exercise each proof below is graded against. A proof repeats the argument in its own
// header: the premises may come in another order there, as the first case shows, but a different
// argument scores 0.
const char* kSheet = "3.1 proof: A -> B, ~B |- ~A\n";

// One proof text and the grade it must get. The text in says need only occur somewhere in the
// joined findings, so a fragment will do, but "" demands that there are no findings at all. A new
// case that does produce findings must therefore name one.
struct ProofCase {
    const char* name;
    const char* proof;  // nullptr: not answered
    int score;
    bool complete;
    const char* says;   // a finding, or "" for none
};

TEST(ProofGrading, APointForEachRightStepAndTheWholeOnlyWhenComplete) {
    practice::Sheet sheet = practice::ReadSheet(kSheet);
    // A reference into the sheet, which has to outlive it. at(0) throws if the exercise was not
    // read, so a broken sheet stops the test here.
    const practice::Exercise& exercise = sheet.exercises.at(0);
    // The open subproof shows the count: of its four steps two are premises and one is an
    // assumption, so only B by ->E earns, and the score is 1.
    const ProofCase cases[] = {
        {"complete, premises in another order",
         "proof: ~B, A -> B |- ~A\nA -> B :PR\n~B :PR\n| A :AS\n| B :->E 1,3\n| ⊥ :~E 2,4\n~A :~I 3-5\n", 10, true, ""},
        // Only steps that make progress earn: premises and assumptions written out do not.
        {"a subproof left open", "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n| A :AS\n| B :->E 1,3\n", 1, false,
         "the subproof opened at step 3 is still open at the end"},
        {"a step that does not follow", "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\nB :->E 1,2\n", 0, false,
         "step 3: does not follow: A=F B=F makes"},
        {"reiterations of a premise earn nothing",
         "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n~B :R 2\n~B :R 2\n~B :R 2\n~B :R 2\n~B :R 2\n~B :R 2\n~B :R 2\n~B :R 2\n", 0, false,
         "step 3: repeats step 2; earns nothing"},
        {"a premise written twelve times earns nothing",
         "proof: A -> B, ~B |- ~A\nA -> B :PR\nA -> B :PR\nA -> B :PR\nA -> B :PR\nA -> B :PR\nA -> B :PR\nA -> B :PR\n"
         "A -> B :PR\nA -> B :PR\nA -> B :PR\nA -> B :PR\nA -> B :PR\n", 0, false, "the last step is A → B"},
        {"assumptions opened again and again earn nothing",
         "proof: A -> B, ~B |- ~A\n| A :AS\n| A :AS\n| A :AS\n| A :AS\n| A :AS\n| A :AS\n| A :AS\n| A :AS\n| A :AS\n| A :AS\n"
         "| A :AS\n| A :AS\n", 0, false, "still open at the end"},
        {"a step repeated inside a subproof, from outside it",
         "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n| A :AS\n| B :->E 1,3\n| B :R 4\n", 1, false, "step 5: repeats step 4; earns nothing"},
        // Steps that lead nowhere the proof must go earn nothing, however right.
        {"nine vI steps on the way to nothing",
         "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n~B V C1 :vI 2\n~B V C2 :vI 2\n~B V C3 :vI 2\n~B V C4 :vI 2\n"
         "~B V C5 :vI 2\n~B V C6 :vI 2\n~B V C7 :vI 2\n~B V C8 :vI 2\n~B V C9 :vI 2\n", 0, false,
         "step 3: is no part of a premise or of the conclusion"},
        {"a derived rule the sheet does not allow", "rules: derived\nproof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n~A :MT 1,2\n", 0,
         false, "checked by the sheet's basic rules, not derived"},
        {"another argument", "proof: A -> B |- B -> A\nA -> B :PR\n", 0, false,
         "the proof's header is not the exercise's, which is proof: A -> B, ~B |- ~A"},
        {"a text that cannot be read", "A :PR\n", 0, false, "line 1, column 1: a proof begins with its header"},
        {"not answered", nullptr, 0, false, ""},
    };
    for (const ProofCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.proof ? c.proof : "";
        // A null pointer stands for no answer, while a text that cannot be read is still passed on
        // and counts as answered. The text is a local variable because the grader takes its
        // address.
        practice::ExerciseGrade grade = practice::GradeProof(exercise, sheet, c.proof ? &text : nullptr);
        EXPECT_EQ(grade.max, 10);
        EXPECT_EQ(grade.score, c.score);
        EXPECT_EQ(grade.complete, c.complete);
        EXPECT_EQ(grade.answered, c.proof != nullptr);
        std::string said;
        for (const std::string& f : grade.proof_findings) said += f + "\n";
        if (*c.says) EXPECT_NE(said.find(c.says), std::string::npos) << said;
        else EXPECT_EQ(said, "");
    }
}

// Right steps within the question's own formulas earn a point each, up to half the points:
// the other half is for reaching the conclusion.
TEST(ProofGrading, AnIncompleteProofEarnsAtMostHalf) {
    practice::Sheet sheet = practice::ReadSheet("3.2 proof: A & B & C & D & E & F & G |- G -> A\n");
    // The seven letters give enough right steps to pass the limit: each &E drops one conjunct
    // until A stands alone at step 7, and step 8 takes B from step 6.
    std::string proof = "proof: A & B & C & D & E & F & G |- G -> A\nA & B & C & D & E & F & G :PR\n";
    // Steps 2 to 8, each from the one before it, the last from step 6.
    proof += "A & B & C & D & E & F :&E 1\nA & B & C & D & E :&E 2\nA & B & C & D :&E 3\nA & B & C :&E 4\n"
             "A & B :&E 5\nA :&E 6\nB :&E 6\n";
    practice::ExerciseGrade grade = practice::GradeProof(sheet.exercises.at(0), sheet, &proof);
    EXPECT_FALSE(grade.complete);
    // Steps 2 to 8 are seven right steps, but half of 10 is the limit, so 5 and not 7.
    EXPECT_EQ(grade.score, 5);
    // Appending continues the step numbers: G is assumed at step 9, A repeated from step 7 at step
    // 10, and the conclusion closes 9-10 at step 11. The unused B of step 8 costs nothing once the
    // proof is complete.
    proof += "| G :AS\n| A :R 7\nG -> A :->I 9-10\n";
    grade = practice::GradeProof(sheet.exercises.at(0), sheet, &proof);
    EXPECT_TRUE(grade.complete);
    EXPECT_EQ(grade.score, 10);
}

}  // namespace
