#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "logic/formula.h"
#include "logic/presentation.h"

namespace logic {

// A value for each of a formula's variables, in the formula's order.
using Assignment = std::vector<bool>;

enum class VerdictKind {
    Tautology, Contradiction, Contingent,  // a formula
    Valid, Invalid,                        // an argument
    Equivalent, NotEquivalent,             // two formulas compared
    Consistent, Inconsistent,              // formulas asked to be true together
};

struct Verdict {
    VerdictKind kind;
    // A row that answers "no": where a formula is false; where an argument's premises hold and
    // its conclusion does not; where two formulas differ.
    std::optional<Assignment> falsifying;
    // A row that answers "yes": where a formula is true; where all formulas of a consistency
    // question are true.
    std::optional<Assignment> satisfying;
};

// "tautology", "contradiction", "contingent", "valid", "invalid", "equivalent",
// "not equivalent", "consistent" or "inconsistent".
std::string Word(VerdictKind kind);
// Whether the answer to the question is yes: a tautology, a valid argument, equivalent
// formulas, consistent ones.
bool IsYes(VerdictKind kind);
// The verdict of a question from whether a row answering it "no" (falsifying) and a row
// answering it "yes" (satisfying) were found.
VerdictKind KindOf(Question question, bool falsifying, bool satisfying);
// "p=0 q=1", or "A=T B=F" with letters.
std::string Describe(const Formula& formula, const Assignment& assignment, ValueStyle style = ValueStyle::Words);

// The value of every node under one assignment.
std::vector<bool> ValuesAt(const Formula& formula, const Assignment& assignment);

// The verdict by the truth table, up to the table's limit of variables. The rows it names
// are the first in the given order.
Verdict DecideByTable(const Formula& formula, RowOrder order = RowOrder::FalseFirst);
// The verdict by the SAT solver on a Tseitin encoding: any size. Returns nothing when
// `stop` is set while it works.
std::optional<Verdict> DecideBySolver(const Formula& formula, const std::atomic<bool>* stop = nullptr);
// The faster of the two for this formula.
std::optional<Verdict> Decide(const Formula& formula, const std::atomic<bool>* stop = nullptr,
                              RowOrder order = RowOrder::FalseFirst);

}  // namespace logic
