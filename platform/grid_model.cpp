#include "platform/grid_model.h"

#include <QSize>

#include "platform/string_grid.h"

namespace platform {

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.RowCount() - 1; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColCount(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(grid_.Cells(index.column(), index.row() + 1));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return QString::fromStdString(grid_.Cells(section, 0));
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    // Both heads' sections have a fixed size (the row head is hidden): saying so spares the view
    // measuring each heading in its font, and loading that font's bold face, on every change.
    if (role == Qt::SizeHintRole) return QSize(TStringGrid::kColumnWidth, TStringGrid::kRowHeight);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::CellChanged(int col, int row) {
    if (col >= grid_.ColCount() || row >= grid_.RowCount()) return;  // hidden: nothing to show
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex cell = index(row - 1, col);
        emit dataChanged(cell, cell);
    }
}

void GridModel::Reshape(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

}  // namespace platform
