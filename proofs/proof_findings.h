#pragma once

#include <string>
#include <string_view>

#include "logic/work_findings.h"
#include "proofs/proof_report.h"

namespace proofs {

// A proof's check as its margin, findings and summary show it; a place named as the margin
// names it ("Step 3", "The header", "Line 9").
logic::WorkFindings ProofFindings(const ProofReport& report);

// What to say of one line (from 0) whose text is `text`.
std::string ProofLineFinding(const ProofReport& report, const logic::WorkFindings& findings, int line, std::string_view text);

}  // namespace proofs
