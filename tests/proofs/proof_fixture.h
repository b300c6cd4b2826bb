/*
 * Gives the proof tests their common ground: splitting a text into lines, reading and checking a
 * proof in one go, and a table of correct proofs to start from. A test builds `Checked` from a
 * text and then looks at the proof, the rules and the check, which are kept together so that
 * findings can be matched with the steps they speak of. The table is shared data, and the tests
 * expect each proof in it to be complete.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proofs/proof_checker.h"
#include "proofs/rule_set.h"

namespace proofs_test {

// A text's lines, without their ends.
inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    // A line break at the very end adds no empty line, while a blank line in the middle is kept.
    // If the last line has no break, `end` is npos: the length is then larger than what remains,
    // `substr` stops at the end, and `at` is set to finish the loop.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// A proof read and checked with the set it names.
struct Checked {
    // The order matters: the text names its rule set, so it is read first, then the set is
    // fetched, then both are checked. Problems in reading are reported as a failure but do not
    // stop the construction, so tests with texts that may be unreadable look at `problems`
    // beforehand.
    explicit Checked(const std::string& text) : proof(proofs::ReadProof(text)) {
        EXPECT_TRUE(proof.problems.empty()) << (proof.problems.empty() ? "" : proof.problems[0].message);
        rules = proofs::ShippedSet(proof.rules).value();
        check = proofs::CheckProof(proof, rules);
    }
    // Takes the number as written in a citation, from 1. Zero wraps round to a huge index, so it
    // throws like any number past the last step.
    const proofs::StepFinding& Step(std::size_t number) const { return check.steps.at(number - 1); }
    // Every finding, for a failure's message.
    std::string Findings() const {
        std::string text;
        for (const auto& f : check.steps)
            text += std::to_string(f.step) + " " + std::string(proofs::NameOf(f.status)) + " " + f.message + "\n";
        for (const auto& p : check.problems) text += p + "\n";
        return text;
    }

    proofs::Proof proof;
    proofs::RuleSet rules;
    proofs::ProofCheck check;
};

// Correct proofs from a textbook's chapters, one or more for every rule of both shipped sets.
inline const char* const kTextbookProofs[] = {
    "proof: A |- A\nA :PR\nA :R 1\n",
    "proof: A & B |- B & A\nA & B :PR\nA :&E 1\nB :∧E 1\nB & A :∧I 3,2\n",
    "proof: A |- (A ∨ B) & (B ∨ A)\nA :PR\nA ∨ B :∨I 1\nB ∨ A :vI 1\n(A ∨ B) & (B ∨ A) :&I 2, 3\n",
    "proof: A V B |- B V A\nA V B :PR\n| A :AS\n| B V A :∨I 2\n| B :AS\n| B V A :∨I 4\nB V A :∨E 1, 2-3, 4-5\n",
    "proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\n| A :AS\n| B :->E 1,3\n| C :->E 2,4\nA -> C :->I 3-5\n",
    "proof: A <-> B |- B <-> A\nA <-> B :PR\n| B :AS\n| A :↔E 1,2\n| A :AS\n| B :<->E 1,4\nB <-> A :<->I 2-3, 4-5\n",
    "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n| A :AS\n| B :->E 1,3\n| ⊥ :~E 2,4\n~A :¬I 3-5\n",
    "proof: A, ~A |- B\nA :PR\n~A :PR\nfalse :¬E 2,1\nB :X 3\n",
    "proof: ~~A |- A\n~~A :PR\n| ~A :AS\n| ⊥ :¬E 1,2\nA :IP 2-3\n",
    "proof: |- A -> (B -> A)\n| A :AS\n|| B :AS\n|| A :R 1\n| B -> A :->I 2-3\nA -> (B -> A) :->I 1-4\n",
    ("proof: (A & B) -> C |- A -> (B -> C)\n(A & B) -> C :PR\n| A :AS\n|| B :AS\n|| A & B :&I 2,3\n|| C :->E 1,4\n"
     "| B -> C :->I 3-5\nA -> (B -> C) :->I 2-6\n"),  // one proof, on two lines
    "# a comment above\nrules: derived\nproof: A V B, ~A ⊢ B\nA V B :PR\n~A :PR   # the second premise\n\nB :DS 1,2\n",
    "rules: derived\nproof: A V B, ~B |- A\nA V B :PR\n~B :PR\nA :DS 2,1\n",
    "rules: derived\nproof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n~A :MT 1,2\n",
    "rules: derived\nproof: ~~A |- A\n~~A :PR\nA :DNE 1\n",
    "rules: derived\nproof: A -> B, ~A -> B |- B\nA -> B :PR\n~A -> B :PR\n| A :AS\n| B :->E 1,3\n| ~A :AS\n| B :->E 2,5\nB :LEM 3-4, 5-6\n",
    "rules: derived\nproof: ~(A V B) |- ~A & ~B\n~(A V B) :PR\n~A & ~B :DeM 1\n",
    "rules: derived\nproof: ~A & ~B |- ~(A V B)\n~A & ~B :PR\n~(A V B) :DeM 1\n",
    "rules: derived\nproof: ~(A & B) |- ~A V ~B\n~(A & B) :PR\n~A V ~B :DeM 1\n",
    "rules: derived\nproof: ~A V ~B |- ~(A & B)\n~A V ~B :PR\n~(A & B) :DeM 1\n",
    // The basic rules stay in the derived set.
    "rules: derived\nproof: A & B |- A\nA & B :PR\nA :∧E 1\n",
};

}  // namespace proofs_test
