#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/formula.h"
#include "logic/formula_printer.h"
#include "practice/sheet.h"

namespace practice {

// The table an exercise asks for: the variables' columns, then a column for each distinct
// subformula, inner before outer, then the formulas the question is about ("main" columns).
// Rows are in the sheet's order.
class ExerciseTable {
public:
    ExerciseTable(const Exercise& exercise, logic::RowOrder order);

    const Exercise& exercise() const { return *exercise_; }
    std::size_t columns() const { return nodes_.size(); }
    std::size_t rows() const { return rows_; }
    std::size_t variables() const { return exercise_->formula.variables.size(); }
    bool is_variable(std::size_t column) const { return column < variables(); }
    bool is_main(std::size_t column) const { return column >= first_main_; }
    logic::NodeId node(std::size_t column) const { return nodes_[column]; }
    std::string Head(std::size_t column, logic::Symbols symbols) const;
    // "Premise 1", "Conclusion", "Formula 2", or empty.
    std::string Label(std::size_t column) const;
    // The column that shows a node: a variable's own column, else the first that holds it.
    std::optional<std::size_t> ColumnOf(logic::NodeId node) const;
    // The variables' values on a row of the sheet's order.
    std::vector<bool> Assignment(std::size_t row) const;
    // A variable's value on a row of the sheet's order.
    bool Value(std::size_t row, std::size_t variable) const {
        return (logic::RowAt(order_, rows_, row) >> (variables() - 1 - variable)) & 1;
    }
    // Every node's value on a row of the sheet's order.
    const std::vector<bool>& Truth(std::size_t row) const { return truth_[row]; }
    // A column's subformula in the canonical form, against which a student's heads are matched.
    const std::string& canonical(std::size_t column) const { return canonical_[column]; }

private:
    const Exercise* exercise_;
    logic::RowOrder order_;
    std::size_t rows_;
    std::size_t first_main_;
    std::vector<logic::NodeId> nodes_;
    std::vector<std::optional<std::size_t>> column_of_node_;
    std::vector<std::string> canonical_;
    std::vector<std::vector<bool>> truth_;
};

// A formula's text in a canonical form, so that two spellings of one subformula compare equal.
std::string Canonical(const logic::Formula& formula, logic::NodeId node);

}  // namespace practice
