#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "proofs/proof_text.h"

namespace proofs {

// A subproof: the steps from `first` to `last` (indices from 0), `depth` bars deep.
struct Subproof {
    std::size_t first = 0, last = 0, depth = 0;
    bool assumed = false;  // opened by an assumption; a step indented too far opens one that is not
};

// Which subproofs each step of a proof stands in, and so which steps and subproofs it may cite.
class Scopes {
public:
    explicit Scopes(const std::vector<ProofStep>& steps);

    // Why a step's indentation is wrong; empty when it is right.
    const std::string& IndentFault(std::size_t step) const { return indent_faults_[step]; }
    // Why step `cited` (a number from 1, as written) cannot be cited at step `citing`; nothing when it can.
    std::optional<std::string> StepFault(std::size_t citing, std::size_t cited) const;
    // The subproof `from`-`to` (numbers from 1) when step `citing` may cite it; otherwise why not.
    const Subproof* Range(std::size_t citing, std::size_t from, std::size_t to, std::string& why) const;
    // The subproofs that `step` stands in, outermost first.
    const std::vector<std::size_t>& ChainOf(std::size_t step) const { return chains_[step]; }
    const Subproof& operator[](std::size_t subproof) const { return subproofs_[subproof]; }
    // Whether a step after the last, at the depth the last leaves open, may cite step `cited` (from 0).
    bool AvailableAtEnd(std::size_t cited) const { return Encloses(chains_[cited], chains_[cited].size(), open_); }
    // Those still open after the last step, outermost first.
    const std::vector<std::size_t>& OpenAtEnd() const { return open_; }

private:
    bool Encloses(const std::vector<std::size_t>& outer, std::size_t count, const std::vector<std::size_t>& inner) const;
    std::string Name(std::size_t subproof) const;

    std::vector<Subproof> subproofs_;
    std::vector<std::vector<std::size_t>> chains_;
    std::vector<std::string> indent_faults_;
    std::vector<std::size_t> open_;
};

}  // namespace proofs
