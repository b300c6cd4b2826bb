#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <vector>

#include "logic/formula.h"
#include "logic/presentation.h"
#include "logic/table_writer.h"
#include "logic/truth_table.h"

// A truth table for a view, each cell worked out from the table's bits when the view asks,
// so that a million rows cost no strings. The rows that answer the question are marked, in
// colour and in words: where a formula is false, where an argument's premises hold and its
// conclusion does not, where two formulas differ, where all formulas are true.
class TruthTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the table of a question whose last `results` columns are its formulas; none clears.
    void SetTable(std::shared_ptr<const logic::TruthTable> table, logic::Question question, std::size_t results);
    void SetPresentation(logic::ValueStyle values, logic::RowOrder order);
    // Names for the rows in place of their numbers, for a table of chosen rows.
    void SetRowNames(std::vector<QString> names);
    const logic::TruthTable* Table() const { return table_.get(); }
    logic::ValueStyle Values() const { return values_; }
    logic::RowOrder Order() const { return order_; }

    // Whether a row as shown is marked; the marked rows are counterexamples but in a
    // consistency question, where they are the rows in which all formulas are true.
    bool IsMarked(int row) const;
    bool IsCounterexample(int row) const { return IsMarked(row) && question_ != logic::Question::Consistency; }
    // In an argument, whether every premise is true on the row, a counterexample or not.
    bool PremisesHold(int row) const;
    bool HasMarks() const { return marks_ > 0; }
    std::size_t MarkCount() const { return marks_; }
    // The first marked row after `row` as shown, from the top again past the end; and before.
    std::optional<int> NextMarked(int row) const;
    std::optional<int> PreviousMarked(int row) const;
    // Which marked row this is, counted from 1 in the shown order.
    std::size_t MarkNumber(int row) const;
    // The word a marked row's label carries: "false", "differ" or "all true".
    QString MarkWord() const;

    // The rectangle of cells from (top, left) to (bottom, right) as shown, heads included.
    logic::TableSource Source(int top, int left, int bottom, int right) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The first shown row whose input columns take these values; a letter not given may take
    // either. None when no row does (or the table does not show every row).
    std::optional<int> RowWith(const std::vector<std::pair<std::string, bool>>& values) const;

private:
    std::uint64_t TableRow(int shown) const;

    std::shared_ptr<const logic::TruthTable> table_;
    logic::Question question_ = logic::Question::Formula;
    std::vector<bool> marked_;  // by the table's own row
    std::vector<bool> premises_hold_;  // likewise, for an argument
    std::vector<QString> row_names_;
    std::vector<std::uint32_t> rank_;  // marked rows before each row, in the table's order
    std::size_t marks_ = 0;
    logic::ValueStyle values_ = logic::ValueStyle::Words;
    logic::RowOrder order_ = logic::RowOrder::FalseFirst;
};
