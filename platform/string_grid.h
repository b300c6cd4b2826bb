#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/control.h"

class QTableView;

namespace platform {

class GridModel;

// A grid of text cells addressed as (column, row) from 0; row 0 is the fixed head row.
// The cells live here, apart from the counts: a cell outside the current counts keeps its
// text, hidden, and shows again when the counts grow. The user selects cells, never edits them.
class TStringGrid : public TControl {
public:
    explicit TStringGrid(TControl* parent);
    ~TStringGrid() override;

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    void SetColCount(int count);
    void SetRowCount(int count);

    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    // Empties the column in every current row, the head included.
    void ClearColumn(int col);

    // The selected cells, or all when none is selected, with their heads: tab-separated
    // text as spreadsheets take it. Copy puts it on the clipboard (Ctrl+C, or the grid's
    // context menu).
    std::string SelectedText() const;
    void Copy();

    QTableView* View() const { return view_; }

private:
    // Every column and row has this size, the head row too.
    static constexpr int kColumnWidth = 64;
    static constexpr int kRowHeight = 24;

    void FontChanged() override;

    friend class GridModel;
    class CopyKey;
    std::unique_ptr<CopyKey> copyKey_;
    std::map<std::pair<int, int>, std::string> cells_;
    int colCount_ = 5;
    int rowCount_ = 5;
    QTableView* view_;
    GridModel* model_;
};

}  // namespace platform
