/*
 * Serves a truth table to a Qt view cell by cell and finds the rows that refute the formula or
 * argument. SetTable scans the table once and keeps the result in marked_ and first_marked_; data,
 * headerData and NextCounterexample read those marks instead of judging a row again. Source hands
 * out a rectangle of the same table for writing.
 */
#include "workbench/truth_table_model.h"

#include <QColor>

namespace {
const QColor kFalseRow(255, 214, 214);
}

// The table and its marks change together inside the reset, so that a view does not pair new cells
// with old marks. `premises` must be less than the column count, or the unsigned subtraction below
// wraps round.
void TruthTableModel::SetTable(std::shared_ptr<const logic::TruthTable> table, std::size_t premises) {
    beginResetModel();
    table_ = std::move(table);
    marked_.clear();
    first_marked_.reset();
    if (table_) {
        std::size_t last = table_->columns() - 1;
        marked_.resize(table_->rows());
        for (std::uint64_t r = 0; r < table_->rows(); ++r) {
            bool premises_hold = true;
            // With 5 columns and 2 premises, last is 4 and p takes 2 and 3. With no premises the
            // loop does not run, and a row is marked when its last column is false.
            for (std::size_t p = last - premises; p < last && premises_hold; ++p) premises_hold = table_->value(p, r);
            marked_[r] = premises_hold && !table_->value(last, r);
            if (marked_[r] && !first_marked_) first_marked_ = static_cast<int>(r);
        }
    }
    endResetModel();
}

// A `row` of -1 searches from the top. A sole marked row is returned again for itself; with no
// marks the result is empty.
std::optional<int> TruthTableModel::NextCounterexample(int row) const {
    for (std::size_t r = static_cast<std::size_t>(row + 1); r < marked_.size(); ++r)
        if (marked_[r]) return static_cast<int>(r);
    return first_marked_;
}

int TruthTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows());
}

int TruthTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->columns());
}

QVariant TruthTableModel::data(const QModelIndex& index, int role) const {
    if (!table_ || !index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: {
            bool v = table_->value(static_cast<std::size_t>(index.column()), static_cast<std::uint64_t>(index.row()));
            if (table_->is_input(static_cast<std::size_t>(index.column()))) return v ? "1" : "0";
            return v ? "True" : "False";
        }
        case Qt::BackgroundRole:
            return IsCounterexample(index.row()) ? QVariant(kFalseRow) : QVariant();
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        default: return {};
    }
}

QVariant TruthTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!table_ || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    if (orientation == Qt::Horizontal) return QString::fromStdString(table_->head(static_cast<std::size_t>(section)));
    // Row numbers from 1, and the word that a screen reader reads where the colour shows.
    return IsCounterexample(section) ? QString("%1 false").arg(section + 1) : QString::number(section + 1);
}

logic::TableSource TruthTableModel::Source(int top, int left, int bottom, int right) const {
    logic::TableSource source = logic::SourceOf(*table_);
    logic::TableSource whole = source;
    source.columns = static_cast<std::size_t>(right - left + 1);
    source.rows = static_cast<std::uint64_t>(bottom - top + 1);
    auto dx = static_cast<std::size_t>(left);
    auto dy = static_cast<std::uint64_t>(top);
    // The functions hold copies of `whole`, since they run after this call returns. With top 3 and
    // bottom 5 there are 3 rows, and row 0 reads row 3.
    source.head = [whole, dx](std::size_t c) { return whole.head(c + dx); };
    source.cell = [whole, dx, dy](std::uint64_t r, std::size_t c) { return whole.cell(r + dy, c + dx); };
    source.cell_width = [whole, dx](std::size_t c) { return whole.cell_width(c + dx); };
    return source;
}
