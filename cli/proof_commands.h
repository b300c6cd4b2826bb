#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "proofs/proof_report.h"

namespace cli {

// --proof FILE... [--rules FILE] [--hint]: every proof checked step by step. Returns 0 when
// every proof is complete, 1 when one is not, 2 when a proof or the rule set cannot be read.
int CheckProofs(const std::vector<std::string>& files, const std::optional<std::string>& rules_file, bool hint,
                proofs::ProofFormat format, std::ostream& out, std::ostream& err);

}  // namespace cli
