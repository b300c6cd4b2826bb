#pragma once

#include <QTableView>
#include <memory>
#include <optional>

#include "forms/cube.h"
#include "forms/karnaugh_layout.h"
#include "forms/truth_function.h"
#include "logic/presentation.h"

class QStandardItemModel;

// A Karnaugh map of 2 to 6 variables: the values in Gray-code order with the variables named
// on each edge, and the groups of a minimal form drawn as rounded rectangles, split where they
// wrap round the edges. A table underneath, so that keyboard and screen readers reach every
// cell: each says its row, its value and its groups.
class KarnaughMap : public QTableView {
public:
    explicit KarnaughMap(QWidget* parent = nullptr);
    ~KarnaughMap() override;

    // Shows a function with the groups of its minimal DNF (or of the zeros of its minimal CNF);
    // nothing outside 2 to 6 variables.
    void Show(const forms::TruthFunction& function, const std::vector<forms::Cube>& groups,
              const std::vector<std::string>& group_names, bool zeros, logic::ValueStyle values);
    void Clear();
    // The table row that a cell of the map shows; none outside the map.
    std::optional<std::uint32_t> RowOf(const QModelIndex& cell) const;
    std::size_t GroupCount() const { return groups_.size(); }
    // The map as texts: the first row the columns' heads, then each row with its head first.
    std::vector<std::vector<std::string>> Grid() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStandardItemModel* model_;
    std::unique_ptr<forms::KarnaughLayout> layout_;
    std::vector<forms::Cube> groups_;
};
