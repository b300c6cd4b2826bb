#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proofs/proof_text.h"
#include "proofs/rule_set.h"

namespace proofs {

// `Wrong`: a fault of structure that no meaning mends. The two others come from the solver,
// for a step whose rule does not fit: the step does not follow from what is open at it, or it
// follows but not by the rule and citations written.
enum class StepStatus { Ok, Wrong, FollowsOtherRule, DoesNotFollow };

// "ok", "wrong", "follows-other-rule", "does-not-follow".
std::string_view NameOf(StepStatus status);

// The letters a step's countermodel names (in the JSON too), the rest counted: a long proof whose
// steps each fail on a large ground would otherwise keep and repeat that ground's letters for
// every step, gigabytes from a file of one megabyte. The proof's own countermodel names them all.
inline constexpr std::size_t kMostLettersOfAStep = 100;

struct StepFinding {
    std::size_t step = 0;  // from 1
    StepStatus status = StepStatus::Ok;
    std::string message;                     // empty when ok
    // A does-not-follow step's; shared, as the steps of a long proof often have the same one.
    std::shared_ptr<const Countermodel> countermodel;
    std::string rule;                  // an ok step's rule, by the name the set gives it first
    std::vector<Citation> rule_order;  // an ok step's citations in the order of its rule's premises
    std::string fitting_rule;          // a follows-other-rule step's: a rule that gives it from what it cites
    std::string model;                 // a first-order step's situation that shows it wrong, on one line
};

struct ProofCheck {
    std::vector<StepFinding> steps;
    bool complete = false;  // every step ok, no subproof open, the conclusion last at depth 0, and the argument valid
    bool provable = false;  // whether the header's argument is valid at all
    std::optional<Countermodel> countermodel;  // where it is not
    std::string model;                         // a first-order proof's countermodel, on one line
    std::vector<std::size_t> open_subproofs;   // the steps that opened those left open
    std::vector<std::string> problems;         // about the proof as a whole
};

// Checks every step of a proof whose header was read against a rule set, and the whole.
ProofCheck CheckProof(const Proof& proof, const RuleSet& rules);

// The shipped set a proof's `rules:` line names (basic when none does), read once into `cache`.
// When no set has that name, nothing, and a problem on that line says so.
const RuleSet* ShippedSetFor(Proof& proof, std::map<std::string, RuleSet>& cache);

// The formulas a step may rely on: the header's premises and the assumptions open at it
// (step a number from 1; 0 for after the last step).
std::vector<Term> Grounds(const Proof& proof, std::size_t step);

}  // namespace proofs
