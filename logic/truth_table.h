#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "logic/formula.h"
#include "logic/formula_printer.h"

namespace logic {

// The truth table of a formula or an argument: its columns are the variables, then (when
// asked) a step column for each distinct subformula, inner before outer, then the premises
// and the conclusion. Values are held as bits, 64 rows to a word.
class TruthTable {
public:
    static constexpr int kMaxVariables = 20;
    static constexpr std::size_t kMaxStepColumns = 1000;

    // Throws TableTooLarge past the limits.
    TruthTable(const Formula& formula, bool with_steps, Symbols symbols = Symbols::Compact);

    // A table of only the rows given, for a formula of any number of variables, without step
    // columns: a counterexample and a row where it is true, where the whole table is too large.
    static TruthTable OfRows(const Formula& formula, const std::vector<std::vector<bool>>& rows,
                             Symbols symbols = Symbols::Compact);

    std::size_t variable_count() const { return variables_; }
    // Whether this is the whole table, every row in order, rather than rows given.
    bool is_whole() const { return given_rows_.empty(); }
    std::uint64_t rows() const { return rows_; }
    std::size_t columns() const { return heads_.size(); }
    const std::string& head(std::size_t column) const { return heads_[column]; }
    // What a result column is in its question: "Premise 1", "Conclusion", "Formula 2"; else empty.
    const std::string& label(std::size_t column) const { return labels_[column]; }
    bool value(std::size_t column, std::uint64_t row) const;
    // Rows 64 * word to 64 * word + 63 of a column, row 64 * word + k as bit k; bits past the
    // last row are 0.
    std::uint64_t word(std::size_t column, std::uint64_t word) const;
    bool is_input(std::size_t column) const { return column < variables_; }

private:
    explicit TruthTable(std::size_t variables) : variables_(variables) {}
    void NameColumns(const Formula& formula, Symbols symbols);

    std::size_t variables_;
    std::uint64_t rows_ = 0;
    std::vector<std::vector<bool>> given_rows_;  // the inputs of a table of given rows
    std::vector<std::string> heads_;
    std::vector<std::string> labels_;
    std::vector<NodeId> kept_;  // the nodes of the computed columns, in column order
    std::vector<std::vector<std::uint64_t>> bits_;
};

// A row of a question's table, read off its last `results` columns (the premises or the
// formulas compared, then the conclusion): whether the premises hold there, and whether the row
// answers the question, as the table marks it (false for a formula, premises true and conclusion
// false for an argument, the two differing for an equivalence, all true for sentences).
struct RowAnswer {
    bool premises;
    bool marked;
};
RowAnswer AnswerAt(const TruthTable& table, Question question, std::size_t results, std::uint64_t row);

struct TableTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace logic
