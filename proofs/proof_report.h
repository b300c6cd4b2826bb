#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proofs/proof_checker.h"

namespace proofs {

enum class ProofFormat { Text, Json, Latex };
// "text", "json" or "latex"; nothing for another name.
std::optional<ProofFormat> ProofFormatNamed(std::string_view name);

// One proof file's outcome: what was read, its check (none when the text or its rule set
// could not be read, and `problems` say why, "line:column: message"), and a hint when asked.
struct ProofReport {
    std::string file;
    Proof proof;
    std::optional<ProofCheck> check;
    std::vector<std::string> problems;
    std::string hint;
};

// Each step with its number, formula and finding, then what concerns the whole.
std::string WriteText(const ProofReport& report);
// A list with one object per file.
std::string WriteJson(const std::vector<ProofReport>& reports);
// A whole LaTeX document with each proof typeset by the lplfitch package.
std::string WriteLatex(const std::vector<ProofReport>& reports);

}  // namespace proofs
