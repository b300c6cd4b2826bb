#pragma once

#include <string>

#include "proofs/proof_checker.h"

namespace proofs {

// One next step for a student who is stuck: the first step to look at again; or, from the goal
// of the innermost open subproof, a step backward by an introduction rule ("assume A and aim
// for C: →I") or forward by an elimination rule the open lines allow. Only rules of the set.
std::string Hint(const Proof& proof, const RuleSet& rules, const ProofCheck& check);

}  // namespace proofs
