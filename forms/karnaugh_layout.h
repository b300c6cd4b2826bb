#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/cube.h"

namespace forms {

// A Karnaugh map of 2 to 6 variables as data: one map of up to 4 × 4 cells, or two (5
// variables) or four (6) of them side by side, rows and columns in Gray-code order.
class KarnaughLayout {
public:
    static constexpr std::size_t kMinVariables = 2, kMaxVariables = 6;

    explicit KarnaughLayout(std::size_t variables);

    std::size_t variables() const { return variables_; }
    // The whole grid, the maps side by side (5 variables) or two by two (6).
    int GridRows() const { return map_rows_ * maps_down_; }
    int GridColumns() const { return map_columns_ * maps_across_; }
    int MapRows() const { return map_rows_; }
    int MapColumns() const { return map_columns_; }
    // The table row a cell of the grid shows.
    std::uint32_t RowAt(int grid_row, int grid_column) const;

    // Which variables select the map, label the rows and label the columns, by index.
    std::vector<std::size_t> MapVariables() const;
    std::vector<std::size_t> RowVariables() const;
    std::vector<std::size_t> ColumnVariables() const;
    // The values of those variables along an axis, "00 01 11 10": position k's bits.
    std::uint32_t GrayCode(int position) const;

    // A rectangle of cells of the grid. A piece of a group that wraps round its map's edges is
    // open on the side where it wraps: it goes on at the far side of the same map.
    struct Piece {
        int row, column, rows, columns;
        bool open_top = false, open_bottom = false, open_left = false, open_right = false;
    };
    // Where a cube lies on the grid: as rectangles, split where it wraps round a map's edges.
    std::vector<Piece> PiecesOf(const Cube& cube) const;

private:
    std::size_t variables_;
    int map_variables_, row_variables_, column_variables_;
    int map_rows_, map_columns_, maps_across_, maps_down_;
};

}  // namespace forms
