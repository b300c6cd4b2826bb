#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "logic/formula.h"

namespace logic {

// A value for each of a formula's variables, in the formula's order.
using Assignment = std::vector<bool>;

enum class VerdictKind { Tautology, Contradiction, Contingent, Valid, Invalid };

struct Verdict {
    VerdictKind kind;
    // Where the formula is false; for an argument, premises true and the conclusion false.
    std::optional<Assignment> falsifying;
    // Where the formula is true (formulas only).
    std::optional<Assignment> satisfying;
};

// "tautology", "contradiction", "contingent", "valid" or "invalid".
std::string Word(VerdictKind kind);
// "p=0 q=1".
std::string Describe(const Formula& formula, const Assignment& assignment);

// The verdict by the truth table: up to the table's limit of variables.
Verdict DecideByTable(const Formula& formula);
// The verdict by the SAT solver on a Tseitin encoding: any size. Returns nothing when
// `stop` is set while it works.
std::optional<Verdict> DecideBySolver(const Formula& formula, const std::atomic<bool>* stop = nullptr);
// The faster of the two for this formula.
std::optional<Verdict> Decide(const Formula& formula, const std::atomic<bool>* stop = nullptr);

}  // namespace logic
