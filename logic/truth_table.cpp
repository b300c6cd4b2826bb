#include "logic/truth_table.h"

#include <stdexcept>
#include <string>

#include "logic/bit_evaluator.h"
#include "logic/formula_printer.h"

namespace logic {

namespace {

// Heads of step columns may not grow past this many characters together.
constexpr std::uint64_t kMaxHeadCharacters = 4'000'000;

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
    if (variables_ > kMaxVariables)
        throw TableTooLarge("the table is too large: " + std::to_string(variables_) + " variables, at most " +
                            std::to_string(kMaxVariables) + " have a table");
    if (with_steps) {
        kept_ = StepNodes(formula);
        if (kept_.size() > kMaxStepColumns)
            throw TableTooLarge("too many step columns: " + std::to_string(kept_.size()) +
                                " subformulas, at most " + std::to_string(kMaxStepColumns) + " are shown");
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
    heads_ = formula.variables;
    for (NodeId id : kept_) heads_.push_back(ToText(formula, id, symbols));
    labels_.assign(heads_.size(), "");
    if (formula.question != Question::Formula) {
        std::size_t first = heads_.size() - results.size();
        for (std::size_t k = 0; k < results.size(); ++k)
            labels_[first + k] = formula.question != Question::Argument ? "Formula " + std::to_string(k + 1)
                                 : k + 1 < results.size()               ? "Premise " + std::to_string(k + 1)
                                                                        : "Conclusion";
    }
    bits_.assign(kept_.size(), std::vector<std::uint64_t>(evaluator.words()));
    evaluator.Run([&](std::uint64_t first, std::uint64_t count, const auto& word) {
        for (std::size_t c = 0; c < kept_.size(); ++c)
            for (std::uint64_t k = 0; k < count; ++k) bits_[c][first + k] = word(kept_[c], k);
        return true;
    });
}

bool TruthTable::value(std::size_t column, std::uint64_t row) const {
    if (column < variables_) return (row >> (variables_ - 1 - column)) & 1;
    return (bits_[column - variables_][row / 64] >> (row % 64)) & 1;
}

}  // namespace logic
