/*
 * Lays out and fills the truth table behind an exercise. The constructor does the work: it orders
 * the columns, notes which column shows which node, and stores the node values of each row. The
 * other methods only look up that result, so their row and column arguments must be in range.
 */
#include "practice/exercise_table.h"

#include "logic/verdict.h"

namespace practice {

// Keeps a pointer to the exercise, not a copy, so the exercise must outlive the table.
ExerciseTable::ExerciseTable(const Exercise& exercise, logic::RowOrder order) : exercise_(&exercise), order_(order) {
    const logic::Formula& f = exercise.formula;
    // A symbolize exercise has no table to fill: its formulas may have any number of letters.
    // Nor has a first-order one: its placeholder formula has no letters.
    const bool one_row = exercise.kind == ExerciseKind::Partial || exercise.kind == ExerciseKind::Symbolize || exercise.first_order;
    // One row for each assignment: three letters give 1 << 3 = 8 rows.
    rows_ = one_row ? 1 : std::size_t{1} << f.variables.size();
    std::vector<bool> is_result(f.nodes.size());
    std::vector<logic::NodeId> results = f.Results();
    for (logic::NodeId id : results) is_result[id] = true;
    column_of_node_.assign(f.nodes.size(), std::nullopt);
    // A Var node's left field is the variable's index, which is also its column.
    for (logic::NodeId id = 0; id < f.nodes.size(); ++id)
        if (f.nodes[id].op == logic::Op::Var) column_of_node_[id] = f.nodes[id].left;
    nodes_.resize(f.variables.size());
    for (logic::NodeId id = 0; id < f.nodes.size(); ++id)
        if (f.nodes[id].op == logic::Op::Var) nodes_[f.nodes[id].left] = id;
    // With one row there are only variable columns. first_main_ equals the column count, so no
    // column is main, and truth_ stays empty.
    if (one_row) {
        first_main_ = nodes_.size();
        for (logic::NodeId id : nodes_) canonical_.push_back(Canonical(f, id));
        return;
    }
    for (logic::NodeId id = 0; id < f.nodes.size(); ++id) {
        logic::Op op = f.nodes[id].op;
        if (op == logic::Op::Var || op == logic::Op::True || op == logic::Op::False || is_result[id]) continue;
        column_of_node_[id] = nodes_.size();
        nodes_.push_back(id);
    }
    first_main_ = nodes_.size();
    for (logic::NodeId id : results) {
        // A result that is a bare variable keeps its own column here but still gets a main one.
        // For p, p → q |= q the columns are p, q, then the three results at 2 to 4, and
        // ColumnOf(p) stays 0.
        if (!column_of_node_[id]) column_of_node_[id] = nodes_.size();
        nodes_.push_back(id);
    }
    for (logic::NodeId id : nodes_) canonical_.push_back(Canonical(f, id));
    for (std::size_t r = 0; r < rows_; ++r) truth_.push_back(logic::ValuesAt(f, Assignment(r)));
}

std::string ExerciseTable::Head(std::size_t column, logic::Symbols symbols) const {
    return logic::ToText(exercise_->formula, nodes_[column], symbols);
}

std::string ExerciseTable::Label(std::size_t column) const {
    if (!is_main(column)) return {};
    const logic::Formula& f = exercise_->formula;
    // Main columns count from first_main_: with two premises, k = 0 and 1 are premises and k = 2
    // is the conclusion.
    std::size_t k = column - first_main_;
    if (f.question == logic::Question::Formula) return {};
    if (f.question != logic::Question::Argument) return "Formula " + std::to_string(k + 1);
    return k < f.premises.size() ? "Premise " + std::to_string(k + 1) : "Conclusion";
}

std::optional<std::size_t> ExerciseTable::ColumnOf(logic::NodeId node) const { return column_of_node_[node]; }

std::vector<bool> ExerciseTable::Assignment(std::size_t row) const {
    std::vector<bool> values(variables());
    // Value takes the first variable from the highest bit: row number 5 (101) over three variables
    // gives true, false, true.
    for (std::size_t v = 0; v < values.size(); ++v) values[v] = Value(row, v);
    return values;
}

std::string Canonical(const logic::Formula& formula, logic::NodeId node) {
    return logic::ToText(formula, node, logic::Symbols::Ascii);
}

}  // namespace practice
