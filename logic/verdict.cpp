#include "logic/verdict.h"

#include <bit>

#include "logic/bit_evaluator.h"

namespace logic {

std::string Word(VerdictKind kind) {
    switch (kind) {
        case VerdictKind::Tautology: return "tautology";
        case VerdictKind::Contradiction: return "contradiction";
        case VerdictKind::Contingent: return "contingent";
        case VerdictKind::Valid: return "valid";
        case VerdictKind::Invalid: return "invalid";
    }
    return {};
}

std::string Describe(const Formula& formula, const Assignment& assignment) {
    std::string text;
    for (std::size_t i = 0; i < assignment.size(); ++i) {
        if (i > 0) text += ' ';
        text += formula.variables[i];
        text += assignment[i] ? "=1" : "=0";
    }
    return text;
}

namespace {

Assignment RowAssignment(std::size_t variables, std::uint64_t row) {
    Assignment assignment(variables);
    for (std::size_t i = 0; i < variables; ++i) assignment[i] = (row >> (variables - 1 - i)) & 1;
    return assignment;
}

}  // namespace

Verdict DecideByTable(const Formula& formula) {
    BitEvaluator evaluator(formula);
    std::size_t n = formula.variables.size();
    std::optional<std::uint64_t> false_row, true_row;
    evaluator.Run([&](std::uint64_t first, std::uint64_t count, const auto& word) {
        for (std::uint64_t k = 0; k < count; ++k) {
            // Bits set where the conclusion is false (with all premises true) and where it is true.
            std::uint64_t all_premises = evaluator.Mask();
            for (NodeId p : formula.premises) all_premises &= word(p, k);
            std::uint64_t value = word(formula.conclusion, k);
            std::uint64_t falses = all_premises & ~value, trues = evaluator.Mask() & value;
            if (!false_row && falses) false_row = (first + k) * 64 + std::countr_zero(falses);
            if (!true_row && trues) true_row = (first + k) * 64 + std::countr_zero(trues);
            if (false_row && (true_row || formula.is_argument)) return false;
        }
        return true;
    });
    Verdict verdict;
    if (false_row) verdict.falsifying = RowAssignment(n, *false_row);
    if (formula.is_argument) {
        verdict.kind = false_row ? VerdictKind::Invalid : VerdictKind::Valid;
        return verdict;
    }
    if (true_row) verdict.satisfying = RowAssignment(n, *true_row);
    verdict.kind = !false_row ? VerdictKind::Tautology : !true_row ? VerdictKind::Contradiction : VerdictKind::Contingent;
    return verdict;
}

std::optional<Verdict> Decide(const Formula& formula, const std::atomic<bool>* stop) {
    // Up to a few million word operations the table answers in well under a millisecond
    // or two; past that, or past the table's limit, the solver is faster.
    if (formula.variables.size() <= BitEvaluator::kMaxVariables &&
        BitEvaluator(formula).Work() <= (std::uint64_t{1} << 22))
        return DecideByTable(formula);
    return DecideBySolver(formula, stop);
}

}  // namespace logic
