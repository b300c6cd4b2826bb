#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <vector>

#include "logic/table_writer.h"
#include "logic/truth_table.h"

// A truth table for a view, each cell worked out from the table's bits when the view asks,
// so that a million rows cost no strings. Rows where the formula is false (for an argument:
// where the premises hold and the conclusion does not) are marked, in colour and in words.
class TruthTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the table of a formula with `premises` premise columns before its last; none clears.
    void SetTable(std::shared_ptr<const logic::TruthTable> table, std::size_t premises);
    const logic::TruthTable* Table() const { return table_.get(); }

    bool IsCounterexample(int row) const { return marked_[static_cast<std::size_t>(row)]; }
    bool HasCounterexamples() const { return first_marked_.has_value(); }
    // The first marked row after `row`, from the top again past the end.
    std::optional<int> NextCounterexample(int row) const;

    // The rectangle of cells from (top, left) to (bottom, right), heads included, for writing out.
    logic::TableSource Source(int top, int left, int bottom, int right) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const logic::TruthTable> table_;
    std::vector<bool> marked_;
    std::optional<int> first_marked_;
};
