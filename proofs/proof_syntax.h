#pragma once

#include <string_view>

namespace proofs {

// How a proof is written, for the proof window's Help: the header, steps and their rules,
// subproofs, citations and ⊥.
std::string_view ProofSyntaxSummary();

}  // namespace proofs
