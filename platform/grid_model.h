#pragma once

#include <QAbstractTableModel>
#include <functional>

namespace platform {

class TStringGrid;

// Shows a grid's cells to its view: row 0 as the header, the other rows as the body.
// Read-only: the flags offer selection but never editing.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const TStringGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void CellChanged(int col, int row);
    void Reshape(const std::function<void()>& change);

private:
    const TStringGrid& grid_;
};

}  // namespace platform
