/*
 * Runs short written proofs through reading, checking and hinting, and pins the status of a step,
 * the wording of its finding and whether the whole is complete. Every text goes through the
 * Checked fixture, so the tests look only at results. Right proofs must come out complete with
 * each step ok, faulty ones must fail at a known step or as a whole, and unfinished ones must
 * yield a suggested next move. Messages are largely matched as substrings, so a change of wording
 * in the checker shows up here.
 */
#include <gtest/gtest.h>

#include "proof_fixture.h"
#include "proofs/proof_hint.h"

namespace {

using proofs::StepStatus;
using proofs_test::Checked;

TEST(ProofChecker, AcceptsATextbookProofForEveryRule) {
    for (const char* text : proofs_test::kTextbookProofs) {
        Checked checked(text);
        EXPECT_TRUE(checked.check.complete) << text << checked.Findings();
        EXPECT_TRUE(checked.check.provable);
        // complete judges the whole; the steps are checked too, so that a faulty one cannot hide
        // behind it.
        for (const auto& step : checked.check.steps) EXPECT_EQ(step.status, StepStatus::Ok) << text << checked.Findings();
    }
}

// A faulty proof with the place where its fault must be reported. Steps are numbered from 1 after
// the proof line, and a line that cannot be read still takes its number, as in the case that cites
// an unreadable step 2.
struct Mistake {
    const char* name;
    const char* text;
    std::size_t step;  // 0: every step is ok and the fault is the whole's
    // In the table, Wrong marks a fault of layout, citation or rule name, FollowsOtherRule a step
    // that is entailed but not by the rule it cites, and DoesNotFollow a step that some assignment
    // makes false while its grounds are true.
    StepStatus status;
    // A part of the step's message, or of the joined problems of the whole when step is 0.
    const char* says;
};

// Each classic mistake is caught at its own line, and the proof is never complete.
TEST(ProofChecker, RejectsEachClassicMistakeAtItsLine) {
    // Two cases worked through. In the wrong range, A opens a subproof at step 3 that runs to C at
    // step 5, so 3-4 stops one step short. With the wrong main connective, A=F B=F makes A -> B
    // true and A false, so the step fails by its meaning; in the case after it B does follow from
    // A -> B and A, so only the named rule is at fault.
    const Mistake mistakes[] = {
        {"a citation out of scope",
         "proof: A -> B |- B\nA -> B :PR\n| A :AS\n| B :->E 1,2\nB :R 3\n", 4, StepStatus::Wrong,
         "cites 3: step 3 is inside the subproof 2-3, which has closed"},
        {"→I discharging the wrong subproof",
         "proof: B |- A -> B\nB :PR\n| A :AS\n| B :R 1\n| C :AS\n| C :R 4\nA -> B :->I 4-5\n", 6, StepStatus::FollowsOtherRule,
         "follows, but not by →I as cited: this step is A → B, where →I needs C → C"},
        {"→I citing a subproof that is still open",
         "proof: B |- A -> B\nB :PR\n| A :AS\n| B :R 1\n| A -> B :->I 2-3\n", 4, StepStatus::Wrong,
         "is still open here"},
        {"a conclusion left inside a subproof",
         "proof: A -> B |- A -> B\nA -> B :PR\n| A :AS\n| B :->E 1,2\n| A -> B :R 1\n", 0, StepStatus::Ok,
         "the last step is inside a subproof"},
        {"a rule applied to the wrong main connective",
         "proof: A -> B |- A\nA -> B :PR\nA :&E 1\n", 2, StepStatus::DoesNotFollow, "A=F B=F"},
        {"a rule on the wrong connective that still follows",
         "proof: A -> B, A |- B\nA -> B :PR\nA :PR\nB :&E 1\n", 3, StepStatus::FollowsOtherRule,
         "follows, but not by ∧E as cited: step 1 is not a conjunction"},
        {"a wrong range",
         "proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\n| A :AS\n| B :->E 1,3\n| C :->E 2,4\nA -> C :->I 3-4\n", 6,
         StepStatus::Wrong, "3-4 is not a whole subproof: the one that step 3 opens ends at step 5"},
        {"a range that is no subproof",
         "proof: A |- A -> A\nA :PR\nA -> A :->I 1-1\n", 2, StepStatus::Wrong, "1-1 is not a subproof: step 1 opens none"},
        {"an assumption never discharged",
         "proof: A |- A\nA :PR\n| B :AS\nA :R 1\n| C :AS\n", 0, StepStatus::Ok, "the subproof opened at step 4 is still open at the end"},
        {"a last line that is not the conclusion",
         "proof: A & B |- B\nA & B :PR\nA :&E 1\n", 0, StepStatus::Ok, "the last step is A, not the conclusion B"},
        {"the wrong half of a conjunction",
         "proof: A & B |- B\nA & B :PR\nB :&E 1\nC & B :&I 2\n", 3, StepStatus::DoesNotFollow,
         "makes the premises and the open assumptions true and this step false"},
        {"a step citing itself", "proof: A |- A\nA :PR\nA :R 2\n", 2, StepStatus::Wrong, "a step cannot cite itself"},
        {"a step citing a later one", "proof: A |- A\nA :PR\nA :R 3\nA :R 1\n", 2, StepStatus::Wrong, "step 3 comes after this one"},
        {"a step citing one that does not exist", "proof: A |- A\nA :PR\nA :R 9\n", 2, StepStatus::Wrong, "there is no step 9"},
        {"an unknown rule", "proof: A |- A\nA :PR\nA :MP 1\n", 2, StepStatus::Wrong, "there is no rule MP in the set basic"},
        {"a derived rule in the basic set", "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n~A :MT 1,2\n", 3, StepStatus::Wrong,
         "there is no rule MT in the set basic"},
        {"a premise not in the header", "proof: A |- A\nB :PR\n", 1, StepStatus::Wrong, "B is not a premise of the header"},
        {"a premise after other steps", "proof: A, B |- A\nA :PR\nA :R 1\nB :PR\n", 3, StepStatus::Wrong,
         "premises (PR) come before every other step"},
        {"a premise in a subproof", "proof: A |- A\n| B :AS\n| A :PR\n", 2, StepStatus::Wrong, "stands at depth 0"},
        {"an indentation that jumps", "proof: A |- A\nA :PR\n||| B :AS\n", 2, StepStatus::Wrong, "3 levels deeper"},
        {"a step deeper that assumes nothing", "proof: A |- A\nA :PR\n| A :R 1\n", 2, StepStatus::Wrong, "so it is an assumption (AS)"},
        {"an assumption at depth 0", "proof: A |- A\nB :AS\n", 1, StepStatus::Wrong, "one | deeper"},
        {"a step with no colon", "proof: A |- A\nA PR\n", 1, StepStatus::Wrong, "no \":\""},
        {"a formula that cannot be read", "proof: A |- A\nA & :PR\n", 1, StepStatus::Wrong, "the formula cannot be read at column 4"},
        {"a malformed citation", "proof: A |- A\nA :PR\nA :R one\n", 2, StepStatus::Wrong,
         "a citation is a step number or a range i-j, not \"one\""},
        {"a backward range", "proof: A |- A -> A\n| A :AS\nA -> A :->I 2-1\n", 2, StepStatus::Wrong, "runs backward"},
        {"a citation of a step that cannot be read", "proof: A |- A\nA :PR\nA ( :R 1\nA :R 2\n", 3, StepStatus::Wrong,
         "step 2, which it cites, cannot be read"},
        {"a subproof cited as a single step", "proof: A |- A -> A\nA :PR\n| A :AS\n| A :R 2\nA -> A :->I 1\n", 4,
         StepStatus::FollowsOtherRule, "→I cites a subproof i-j there, not step 1"},
        {"a single step cited as a subproof", "proof: A |- A & A\nA :PR\n| B :AS\n| A :R 1\nA & A :&I 2-3, 1\n", 4,
         StepStatus::FollowsOtherRule, "∧I cites a single step there, not the subproof 2-3"},
        {"a step inside a closed subproof cited as a single step", "proof: |- A -> A\n| A :AS\nA -> A :->I 1\n", 2,
         StepStatus::Wrong, "step 1 is inside the subproof 1-1, which has closed"},
        {"a subproof from inside a closed one",
         "proof: |- A -> (B -> B)\n| A :AS\n|| B :AS\n| B -> B :->I 2-2\nA -> (B -> B) :->I 1-3\nB -> B :->I 2-2\n", 5,
         StepStatus::Wrong, "the subproof 2-2 lies inside the subproof 1-3, which has closed"},
        {"an invalid argument", "proof: A -> B |- B\nA -> B :PR\n", 0, StepStatus::Ok,
         "cannot be proved: A=F B=F makes the premises true and the conclusion false"},
    };
    for (const Mistake& m : mistakes) {
        // The rows share the same assertions, so the case's name is added to each failure.
        SCOPED_TRACE(m.name);
        Checked checked(m.text);
        // One bad step is enough: in the case that cites a later step, the last step is the
        // conclusion by a right R 1, and the proof is still not complete.
        EXPECT_FALSE(checked.check.complete) << checked.Findings();
        std::string said;
        // Faults such as an open subproof or a last line that is not the conclusion belong to no
        // single step, so they are looked for among the problems of the whole.
        if (m.step == 0) {
            for (const auto& p : checked.check.problems) said += p + "\n";
        } else {
            // Ends the test with a plain failure if the step is missing, where Step would throw.
            ASSERT_GE(checked.check.steps.size(), m.step);
            EXPECT_EQ(checked.Step(m.step).status, m.status) << checked.Findings();
            said = checked.Step(m.step).message;
        }
        EXPECT_NE(said.find(m.says), std::string::npos) << said;
    }
}

TEST(ProofChecker, ASiblingSubproofClosesTheOneBeforeAndMayCiteIt) {
    // Step 6 stands at the same depth as step 5 but is an assumption, so it closes 4-5 and opens a
    // subproof of its own. Step 8 is still at that depth and belongs to the second subproof, which
    // makes it 6-8 and leaves the 6-7 cited by step 9 one short.
    Checked checked("proof: A V B, A -> C, B -> C |- C\nA V B :PR\nA -> C :PR\nB -> C :PR\n| A :AS\n| C :->E 2,4\n| B :AS\n"
                    "| C :->E 3,6\n| A :R 4\nC :vE 1, 4-5, 6-7\n");
    EXPECT_EQ(checked.Step(8).status, StepStatus::Wrong);  // 4 is in the closed sibling
    EXPECT_NE(checked.Step(8).message.find("inside the subproof 4-5, which has closed"), std::string::npos);
    EXPECT_EQ(checked.Step(9).status, StepStatus::Wrong);  // the sibling now ends at 8
}

TEST(ProofChecker, ADoesNotFollowStepsCountermodelMakesItsGroundsTrueAndItFalse) {
    // Step 3 uses →E the wrong way round, from A -> B and B to A. Only A=F B=T makes both grounds
    // true and A false, so the countermodel can be compared whole.
    Checked checked("proof: A -> B |- A -> B\nA -> B :PR\n| B :AS\n| A :->E 1,2\nA -> B :R 1\n");
    const auto& step = checked.Step(3);
    ASSERT_EQ(step.status, StepStatus::DoesNotFollow);
    // Required before the dereference that follows; a missing countermodel ends the test here.
    ASSERT_TRUE(step.countermodel);
    EXPECT_EQ(proofs::Describe(*step.countermodel), "A=F B=T");
    // The last step repeats the premise and is the conclusion, yet the faulty step 3 keeps the
    // proof from being complete.
    EXPECT_TRUE(checked.check.complete == false);
}

TEST(ProofChecker, RuleNamesMatchInEitherCaseAndCitationsInAnyOrder) {
    // The citations 2, 1 put A before A -> B, so the rule cannot be matched by the written order
    // alone.
    Checked checked("proof: A -> B, A |- B\nA -> B :pr\nA :Pr\nB :->e 2, 1\n");
    EXPECT_TRUE(checked.check.complete) << checked.Findings();
    ASSERT_EQ(checked.Step(3).rule_order.size(), 2u);
    EXPECT_EQ(checked.Step(3).rule_order[0].from, 1u);  // in the rule's order: the conditional first
}

// F is a sentence letter: where a rule needs ⊥ and the step wrote F, the finding says so.
TEST(ProofChecker, AnFWrittenForFalsumIsNamed) {
    // Step 3 needs ⊥ as what ~E gives and step 4 needs it as what X starts from, so the one F goes
    // wrong at both and each finding carries the note.
    Checked checked("proof: A, ~A |- B\nA :PR\n~A :PR\nF :~E 2, 1\nB :X 3\n");
    EXPECT_NE(checked.Step(3).message.find("F is a sentence letter, not ⊥: write ⊥ as ⊥ or 0"), std::string::npos)
        << checked.Step(3).message;
    EXPECT_NE(checked.Step(4).message.find("F is a sentence letter"), std::string::npos) << checked.Step(4).message;
    // The same proof with 0 in place of F is complete, which shows that the letter was the only
    // fault.
    Checked right("proof: A, ~A |- B\nA :PR\n~A :PR\n0 :~E 2, 1\nB :X 3\n");
    EXPECT_TRUE(right.check.complete) << right.Findings();
    Checked elsewhere("proof: F |- F & F\nF :PR\nF & F :&E 1\n");  // no ⊥ in the rule: no note
    EXPECT_EQ(elsewhere.Step(2).message.find("sentence letter"), std::string::npos);
}

TEST(ProofHint, SuggestsOneStepBackwardOrForward) {
    // Each pair is a proof and a part of the hint it must give. With nothing to mend, the hint may
    // work back from the goal: A -> C asks to assume A, and once C is reached at step 5 the
    // subproof 3-5 is to be closed. It may also go forward and name rule and lines, as B by →E 1,
    // 3. An argument that cannot be proved outranks a faulty step: for A |- B the hint says so
    // instead of asking to mend step 2.
    const std::pair<const char*, const char*> cases[] = {
        {"proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\n", "assume A and aim for C: →I"},
        {"proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\n| A :AS\n", "B by →E 1, 3"},
        {"proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\n| A :AS\n| B :->E 1,3\n| C :->E 2,4\n",
         "the subproof from step 3 has reached C: close it, one | less, with A → C by →I 3-5"},
        {"proof: A & B |- B & A\nA & B :PR\n", "prove B and A each, then B ∧ A by ∧I"},
        {"proof: A V B |- B V A\nA V B :PR\n", "use step 1 by cases: assume A and aim for B ∨ A, then assume B and aim for B ∨ A: ∨E"},
        {"proof: ~A |- ~(A & B)\n~A :PR\n", "assume A ∧ B and aim for ⊥: ¬I"},
        // A step that is not right: what to do about it, not its finding again.
        {"proof: A |- A\nA :PR\nA :R 3\n", "mend step 2 first"},
        {"proof: A -> B, A |- B\nA -> B :PR\nA :PR\nB :&E 1, 2\n", "at step 3, name the rule →E"},
        {"proof: A |- B\nA :PR\nB :R 1\n", "no proof can reach"},
        {"proof: A, B |- A & B\nA :PR\nB :PR\nA & C :&I 1, 2\n", "take out step 3"},
        {"proof: A, B |- A & B\nA :PR\nB :PR\nB & B :&I 1, 1\n", "at step 3, cite what its rule needs"},
        {"proof: A -> B, A |- B\n", "start with the premises, a step each, as given: A → B :PR"},
        {"proof: A -> B |- B\nA -> B :PR\n", "no proof can reach the conclusion: A=F B=F"},
        {"proof: A |- A\nA :PR\n", "the proof is complete"},
        {"proof: ~~A |- A\n~~A :PR\n", "assume ¬A and aim for ⊥: IP"},
    };
    for (const auto& [text, hint] : cases) {
        Checked checked(text);
        // The hint builds on the findings, so the check passed in must be of this proof under
        // these rules.
        std::string said = proofs::Hint(checked.proof, checked.rules, checked.check);
        EXPECT_NE(said.find(hint), std::string::npos) << text << "\n" << said;
    }
    // A hint names only rules the set has.
    Checked repeat("proof: A, B |- A\nA :PR\nB :PR\n");
    // Compared whole, because the hint expected under the smaller set is this one without its
    // ending, and a substring match could not tell them apart.
    EXPECT_EQ(proofs::Hint(repeat.proof, repeat.rules, repeat.check), "A is at step 1: write it again as the last step by R 1");
    // A set with modus ponens alone has no R to offer, so the hint must drop "by R 1".
    proofs::RuleSet modus_ponens = proofs::ReadRules("MP: φ → ψ, φ / ψ\n", "mp.rules");
    // The proof is not read again, but it is checked again, since findings belong to the set they
    // were made with. Its PR steps still stand although the set lists no such rule.
    proofs::ProofCheck check = proofs::CheckProof(repeat.proof, modus_ponens);
    EXPECT_EQ(proofs::Hint(repeat.proof, modus_ponens, check), "A is at step 1: write it again as the last step");
}

}  // namespace
