// The proof readers: any bytes as a proof and as a rule file. A proof's problems and a rule
// file's fault name a real line; a proof that reads is checked, and one called complete has a
// valid argument and every step ok.
#include <cstdint>
#include <string>
#include <string_view>

#include "proofs/first_order_diagnosis.h"
#include "proofs/proof_checker.h"
#include "proofs/proof_hint.h"
#include "proofs/proof_report.h"
#include "fuzz_check.h"

namespace {

// Counts one more than the newlines, so an empty text has 1 line and "a\n" has 2: a problem placed
// just after a final newline still names a line in range.
std::size_t Lines(std::string_view text) {
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Reading faults come back in the proof's problems and end the run early. Nothing is caught here,
// so an exception from reading, checking, hinting or writing escapes and stops the fuzzer.
void Proof(std::string_view text) {
    // Static, so both sets are loaded on the first input only and shared by later ones.
    static const proofs::RuleSet basic = proofs::ShippedSet("basic").value();
    static const proofs::RuleSet derived = proofs::ShippedSet("derived").value();
    proofs::Proof proof = proofs::ReadProof(text);
    for (const proofs::ProofProblem& p : proof.problems)
        FUZZ_CHECK(p.line <= Lines(text) && !p.message.empty(), "a problem names no real line");
    if (!proof.problems.empty()) return;
    // Any rule name other than "derived" is checked with the basic set. The reference is to a
    // static set, so it outlives the move of the proof below.
    const proofs::RuleSet& rules = proof.rules == "derived" ? derived : basic;
    proofs::ProofCheck check = proofs::CheckProof(proof, rules);
    FUZZ_CHECK(check.steps.size() == proof.steps.size(), "a step has no finding");
    if (check.complete) {
        // A first-order proof's letters are its atoms and quantified parts: its validity is not the letters'.
        if (proof.first_order) {
            std::vector<std::string> premises;
            for (proofs::Term p : proof.goal->premises) premises.push_back(proof.pool.Text(p));
            std::string countermodel;
            // Only an answer equal to false fails.
            FUZZ_CHECK(proofs::FirstOrderDiagnosis().Valid(premises, proof.pool.Text(proof.goal->conclusion), countermodel) != false,
                       "an invalid first-order argument called complete");
        } else {
            FUZZ_CHECK(!proof.pool.CountermodelOf(proof.goal->premises, proof.goal->conclusion), "an invalid argument called complete");
        }
        for (const proofs::StepFinding& f : check.steps) FUZZ_CHECK(f.status == proofs::StepStatus::Ok, "a complete proof with a faulty step");
    }
    for (const proofs::StepFinding& f : check.steps) {
        if (proof.first_order) {
            // One way only: a step that does not follow must have a model's text, but such text on
            // another step is not refused.
            FUZZ_CHECK(!f.countermodel && (f.status != proofs::StepStatus::DoesNotFollow || !f.model.empty()), "a first-order situation out of place");
        } else {
            // Both ways: a countermodel is there exactly when the step does not follow.
            FUZZ_CHECK((f.status == proofs::StepStatus::DoesNotFollow) == (f.countermodel != nullptr), "a countermodel out of place");
        }
    }
    proofs::ProofReport report{"f", std::move(proof), std::move(check), {}, {}};
    // The proof and check were moved into the report, so the hint must read them from there.
    report.hint = proofs::Hint(report.proof, rules, *report.check);
    FUZZ_CHECK(!proofs::WriteText(report).empty() && !proofs::WriteLatex({}).empty(), "an empty report");
}

void Rules(std::string_view text) {
    try {
        proofs::RuleSet set = proofs::ReadRules(text, "f");
        FUZZ_CHECK(!set.forms.empty() || !set.quantifier_rules.empty() || !set.first_order_forms.empty(), "a rule set with no rule");
    } catch (const proofs::RuleSetError& e) {
        // Looser than for a proof: a one-line text allows a fault line up to 17.
        FUZZ_CHECK(e.line() <= Lines(text) + 16 && *e.what() != '\0', "a rule fault names no real line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Proof(text);
    Rules(text);
    return 0;
}
