#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proofs/first_order_lines.h"
#include "proofs/terms.h"

namespace proofs {

// A cited step, or a whole subproof `from`-`to`.
struct Citation {
    std::size_t from = 0, to = 0;
    bool range = false;
};

// One step of a proof as written: "| B   :->E 1,3".
struct ProofStep {
    std::size_t number = 0;  // from 1; the header is not a step
    std::size_t line = 0;    // in the text, from 1
    std::size_t depth = 0;   // the leading | marks
    std::string formula_text;
    std::optional<Term> formula;  // none when the formula cannot be read
    std::string rule;             // as written
    std::vector<Citation> citations;
    std::string citations_text;   // as written, for a message and for typesetting
    std::string fault;            // why the step cannot be read; empty when it can
};

// A fault that keeps the whole text from being checked, with its place (from 1).
struct ProofProblem {
    std::size_t line = 0, column = 0;
    std::string message;
};

// What an argument's header says: its premises and conclusion.
struct Sequent {
    std::vector<Term> premises;
    Term conclusion = 0;
};

struct Proof {
    Pool pool;
    std::string rules = "basic";  // the set a `rules:` line names
    std::size_t rules_line = 0;   // 0 when no line names one
    std::size_t rules_column = 0; // where the set's name starts
    std::optional<Sequent> goal;  // none when the header is missing or cannot be read
    std::vector<ProofStep> steps;
    std::vector<ProofProblem> problems;
    // A proof whose header is first-order: its formulas as read. Its pool's letters are then
    // the atoms, identities and quantified parts, each named by its text.
    std::shared_ptr<FirstOrderLines> first_order;
};

// Reads "PREMISE, PREMISE |- CONCLUSION" (also ⊢; no premise is allowed) into a pool. On a
// fault, returns nothing and says what and at which column of the text.
std::optional<Sequent> ReadSequent(std::string_view text, Pool& pool, ProofProblem& problem);
// The same of a first-order header, its formulas kept in `lines`.
std::optional<Sequent> ReadFirstOrderSequent(std::string_view text, Pool& pool, FirstOrderLines& lines, ProofProblem& problem);

// Reads a proof: an optional `rules:` line, the `proof:` header, then one step a line. A step
// that cannot be read keeps its fault and the rest is still read; a text that is not UTF-8,
// too long, or has no readable header becomes a problem.
Proof ReadProof(std::string_view text);

// The longest proof text read, in bytes, and the most steps.
inline constexpr std::size_t kMaxProofBytes = 4'000'000;
inline constexpr std::size_t kMaxSteps = 20'000;
// No textbook proof comes near these; they keep a step's checking short whatever the text.
inline constexpr std::size_t kMaxDepth = 100;
inline constexpr std::size_t kMaxCitations = 16;

}  // namespace proofs
