/*
 * Answers a formula's question by looking for a row that says "no", a row that says "yes", or
 * both. Decide picks the table or the solver by estimated work. DecideByTable remembers rows as
 * numbers while it scans, then RowAssignment expands them into values and KindOf turns what was
 * found into the verdict.
 */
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
        case VerdictKind::Equivalent: return "equivalent";
        case VerdictKind::NotEquivalent: return "not equivalent";
        case VerdictKind::Consistent: return "consistent";
        case VerdictKind::Inconsistent: return "inconsistent";
    }
    return {};
}

bool IsYes(VerdictKind kind) {
    return kind == VerdictKind::Tautology || kind == VerdictKind::Valid || kind == VerdictKind::Equivalent ||
           kind == VerdictKind::Consistent;
}

// A missing row counts as proof that none exists, so the search must have been complete for each
// flag its question uses. An argument whose premises are never true together has no falsifying row
// and is therefore valid.
VerdictKind KindOf(Question question, bool falsifying, bool satisfying) {
    switch (question) {
        case Question::Formula:
            return !falsifying ? VerdictKind::Tautology : !satisfying ? VerdictKind::Contradiction : VerdictKind::Contingent;
        case Question::Argument: return falsifying ? VerdictKind::Invalid : VerdictKind::Valid;
        case Question::Equivalence: return falsifying ? VerdictKind::NotEquivalent : VerdictKind::Equivalent;
        case Question::Consistency: return satisfying ? VerdictKind::Consistent : VerdictKind::Inconsistent;
    }
    return VerdictKind::Contingent;
}

std::string Describe(const Formula& formula, const Assignment& assignment, ValueStyle style) {
    std::string text;
    for (std::size_t i = 0; i < assignment.size(); ++i) {
        if (i > 0) text += ' ';
        text += formula.variables[i];
        text += '=';
        text += InputText(style, assignment[i]);
    }
    return text;
}

// One forward pass suffices only if operands have smaller ids than the nodes using them. For a
// variable, left is its index in the assignment; for every other op both left and right are read
// as node ids, even where the op ignores one.
std::vector<bool> ValuesAt(const Formula& formula, const Assignment& assignment) {
    std::vector<bool> value(formula.nodes.size());
    for (NodeId id = 0; id < formula.nodes.size(); ++id) {
        const Node& n = formula.nodes[id];
        value[id] = n.op == Op::Var ? assignment[n.left] : Apply(n.op, value[n.left], value[n.right]);
    }
    return value;
}

namespace {

// Uses the same numbering as TruthTable::value: with three variables, row 6 is 110, so the first
// two are true and the third is false.
Assignment RowAssignment(std::size_t variables, std::uint64_t row) {
    Assignment assignment(variables);
    for (std::size_t i = 0; i < variables; ++i) assignment[i] = (row >> (variables - 1 - i)) & 1;
    return assignment;
}

}  // namespace

// Row 0 makes every variable false and the last row makes every one true. FalseFirst keeps the
// earliest hit and can stop early; TrueFirst scans to the end and keeps the latest hit.
Verdict DecideByTable(const Formula& formula, RowOrder order) {
    BitEvaluator evaluator(formula);
    std::size_t n = formula.variables.size();
    std::optional<std::uint64_t> bad_row, good_row;
    // Which rows each question needs: a formula both kinds, the others one.
    bool wants_bad = formula.question != Question::Consistency;
    bool wants_good = formula.question == Question::Formula || formula.question == Question::Consistency;
    bool true_first = order == RowOrder::TrueFirst;
    // For word 2 with bits 1010, FalseFirst gives row 129 and TrueFirst row 131. Zero bits must be
    // skipped, as counting their zeros gives 64, a row outside this word.
    auto note = [&](std::optional<std::uint64_t>& row, std::uint64_t word, std::uint64_t bits) {
        if (!bits || (row && !true_first)) return;
        row = word * 64 + (true_first ? 63 - std::countl_zero(bits) : std::countr_zero(bits));
    };
    evaluator.Run([&](std::uint64_t first, std::uint64_t count, const auto& word) {
        for (std::uint64_t k = 0; k < count; ++k) {
            // With no premises the mask stays as it is, so the conclusion alone decides. Masking
            // also matters below, where ~value sets bits past the end of a table shorter than 64
            // rows.
            std::uint64_t all_premises = evaluator.Mask();
            for (NodeId p : formula.premises) all_premises &= word(p, k);
            std::uint64_t value = word(formula.conclusion, k);
            std::uint64_t bad = 0, good = 0;
            switch (formula.question) {
                case Question::Formula: bad = evaluator.Mask() & ~value, good = evaluator.Mask() & value; break;
                case Question::Argument: bad = all_premises & ~value; break;
                // The two formulas compared are the first premise and the conclusion; XOR marks
                // the rows where they differ.
                case Question::Equivalence: bad = evaluator.Mask() & (word(formula.premises.front(), k) ^ value); break;
                case Question::Consistency: good = all_premises & value; break;
            }
            note(bad_row, first + k, bad);
            note(good_row, first + k, good);
            // A kind of row the question never looks for must not be waited for, or an argument's
            // scan would run on after its counterexample.
            if (!true_first && (bad_row || !wants_bad) && (good_row || !wants_good)) return false;
        }
        return true;
    });
    Verdict verdict;
    if (bad_row) verdict.falsifying = RowAssignment(n, *bad_row);
    if (good_row) verdict.satisfying = RowAssignment(n, *good_row);
    verdict.kind = KindOf(formula.question, bad_row.has_value(), good_row.has_value());
    return verdict;
}

// The variable count is tested first, so no evaluator is built for a formula beyond its limit.
// Only the solver receives stop, so the table path always returns a verdict; order reaches only
// the table, so a row from the solver need not be the first in that order.
std::optional<Verdict> Decide(const Formula& formula, const std::atomic<bool>* stop, RowOrder order) {
    // Up to a few million word operations the table answers in well under a millisecond
    // or two; past that, or past the table's limit, the solver is faster.
    if (formula.variables.size() <= BitEvaluator::kMaxVariables &&
        BitEvaluator(formula).Work() <= (std::uint64_t{1} << 22))
        return DecideByTable(formula, order);
    return DecideBySolver(formula, stop);
}

}  // namespace logic
