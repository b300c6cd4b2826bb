/*
 * Computes truth tables, whole ones in words of 64 rows at a time and tables of given rows one row
 * at a time, and reads a question's answer off a row. The variables' columns are not in bits_:
 * value and word derive them from the row number or from the given rows, while kept_ names the
 * node behind each stored column. Both ways of building fill kept_ before NameColumns, which takes
 * the heads from it, and put the results last, where the labels and AnswerAt look for them.
 */
#include "logic/truth_table.h"

#include <algorithm>

#include <stdexcept>
#include <string>

#include "logic/bit_evaluator.h"
#include "logic/formula_printer.h"
#include "logic/verdict.h"

namespace logic {

namespace {

// Heads of step columns may not grow past this many characters together.
constexpr std::uint64_t kMaxHeadCharacters = 4'000'000;

// Letters and constants need no step, and a result is left out because it gets its own column at
// the end. For (p ∧ q) → r asked alone, only p ∧ q remains.
std::vector<NodeId> StepNodes(const Formula& formula) {
    std::vector<bool> is_result(formula.nodes.size());
    for (NodeId id : formula.Results()) is_result[id] = true;
    std::vector<NodeId> steps;
    for (NodeId id = 0; id < formula.nodes.size(); ++id) {
        Op op = formula.nodes[id].op;
        if (op != Op::Var && op != Op::True && op != Op::False && !is_result[id]) steps.push_back(id);
    }
    return steps;
}

}  // namespace

TruthTable::TruthTable(const Formula& formula, bool with_steps, Symbols symbols) : variables_(formula.variables.size()) {
    // Checked before the shift below, which is undefined from 64 variables on; the limit of 20
    // gives at most 1,048,576 rows.
    if (variables_ > kMaxVariables)
        throw TableTooLarge("the table is too large: " + std::to_string(variables_) + " variables, at most " +
                            std::to_string(kMaxVariables) + " have a table");
    rows_ = std::uint64_t{1} << variables_;
    if (with_steps) {
        kept_ = StepNodes(formula);
        if (kept_.size() > kMaxStepColumns)
            throw TableTooLarge("too many step columns: " + std::to_string(kept_.size()) +
                                " subformulas, at most " + std::to_string(kMaxStepColumns) + " are shown");
        // The lengths are added up before any head is written, because a formula that shares
        // subformulas can be far longer as text than its nodes suggest.
        std::vector<std::uint64_t> lengths = TextLengths(formula, symbols);
        std::uint64_t total = 0;
        for (NodeId id : kept_) total += lengths[id];
        if (total > kMaxHeadCharacters)
            throw TableTooLarge("the step columns' heads would take " + std::to_string(total) +
                                " characters, more than " + std::to_string(kMaxHeadCharacters));
    }
    std::vector<NodeId> results = formula.Results();
    kept_.insert(kept_.end(), results.begin(), results.end());
    BitEvaluator evaluator(formula);
    // A million rows take 128 KiB a column; keep the whole table within 256 MiB.
    if (kept_.size() * evaluator.words() > (std::uint64_t{256} << 20) / 8)
        throw TableTooLarge("the table is too large: " + std::to_string(kept_.size()) + " columns of " +
                            std::to_string(rows()) + " rows");

    // Past some two billion word operations (seconds of work), a table is not worth the wait.
    if (evaluator.Work() > (std::uint64_t{1} << 31))
        throw TableTooLarge("the table is too large to compute: " + std::to_string(formula.nodes.size()) +
                            " subformulas over " + std::to_string(rows()) + " rows");
    // Heads are written only now, when every limit has been passed.
    NameColumns(formula, symbols);
    bits_.assign(kept_.size(), std::vector<std::uint64_t>(evaluator.words()));
    // The evaluator hands over a block of count words that starts at word first; k counts within
    // the block, so first + k is the place in the column.
    evaluator.Run([&](std::uint64_t first, std::uint64_t count, const auto& word) {
        for (std::size_t c = 0; c < kept_.size(); ++c)
            for (std::uint64_t k = 0; k < count; ++k) bits_[c][first + k] = word(kept_[c], k);
        return true;
    });
}

// Each row needs a value for every variable, in the formula's order. At least one row must be
// given, since an empty given_rows_ is what marks a whole table.
TruthTable TruthTable::OfRows(const Formula& formula, const std::vector<std::vector<bool>>& rows, Symbols symbols) {
    TruthTable table(formula.variables.size());
    table.kept_ = formula.Results();
    table.rows_ = rows.size();
    table.given_rows_ = rows;
    table.NameColumns(formula, symbols);
    // Rounded up to whole words, all zero: 65 rows take two.
    table.bits_.assign(table.kept_.size(), std::vector<std::uint64_t>((rows.size() + 63) / 64));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<bool> values = ValuesAt(formula, rows[r]);
        // Only true values need writing. Row 70 becomes bit 6 of word 1.
        for (std::size_t c = 0; c < table.kept_.size(); ++c)
            if (values[table.kept_[c]]) table.bits_[c][r / 64] |= std::uint64_t{1} << (r % 64);
    }
    return table;
}

// Labels are counted back from the last column, so step columns before the results keep an empty
// one. An argument with three results gets "Premise 1", "Premise 2" and "Conclusion".
void TruthTable::NameColumns(const Formula& formula, Symbols symbols) {
    std::size_t results = formula.Results().size();
    heads_ = formula.variables;
    for (NodeId id : kept_) heads_.push_back(ToText(formula, id, symbols));
    labels_.assign(heads_.size(), "");
    if (formula.question != Question::Formula) {
        std::size_t first = heads_.size() - results;
        for (std::size_t k = 0; k < results; ++k)
            labels_[first + k] = formula.question != Question::Argument ? "Formula " + std::to_string(k + 1)
                                 : k + 1 < results               ? "Premise " + std::to_string(k + 1)
                                                                        : "Conclusion";
    }
}

bool TruthTable::value(std::size_t column, std::uint64_t row) const {
    // The first variable is the row number's highest bit, so it changes slowest: with three
    // variables, row 4 is binary 100, where only the first is true.
    if (column < variables_)
        return given_rows_.empty() ? (row >> (variables_ - 1 - column)) & 1 : given_rows_[row][column];
    return (bits_[column - variables_][row / 64] >> (row % 64)) & 1;
}

std::uint64_t TruthTable::word(std::size_t column, std::uint64_t word) const {
    // The word must start before the last row, or the subtraction wraps around.
    const std::uint64_t first = word * 64, count = std::min<std::uint64_t>(64, rows_ - first);
    // A full word is set apart because shifting by 64 is undefined. A table of 8 rows has count 8
    // and the mask 0xFF.
    const std::uint64_t valid = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    if (column >= variables_) return bits_[column - variables_][word] & valid;
    if (!given_rows_.empty()) {
        std::uint64_t bits = 0;
        for (std::uint64_t k = 0; k < count; ++k) bits |= std::uint64_t{given_rows_[first + k][column]} << k;
        return bits;
    }
    return VariableBits(variables_, column, word) & valid;
}

RowAnswer AnswerAt(const TruthTable& table, Question question, std::size_t results, std::uint64_t row) {
    const std::size_t last = table.columns() - 1, first = table.columns() - results;
    bool premises = true;
    // A single formula has first equal to last, so the loop does not run and the premises hold
    // trivially.
    for (std::size_t c = first; c < last && premises; ++c) premises = table.value(c, row);
    const bool conclusion = table.value(last, row);
    switch (question) {
        case Question::Formula:
        case Question::Argument: return {premises, premises && !conclusion};
        case Question::Equivalence: return {premises, table.value(first, row) != conclusion};
        case Question::Consistency: return {premises, premises && conclusion};
    }
    return {premises, false};
}

}  // namespace logic
