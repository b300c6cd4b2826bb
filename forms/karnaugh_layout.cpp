#include "forms/karnaugh_layout.h"

#include <stdexcept>

namespace forms {

namespace {

std::uint32_t Gray(int k) { return static_cast<std::uint32_t>(k ^ (k >> 1)); }

// The runs of consecutive positions of a set of positions on an axis of `size`, where the last
// position is next to the first: split into runs that do not wrap, as a map draws them.
std::vector<std::pair<int, int>> Runs(const std::vector<bool>& in) {
    std::vector<std::pair<int, int>> runs;
    const int size = static_cast<int>(in.size());
    for (int k = 0; k < size;) {
        if (!in[k]) {
            ++k;
            continue;
        }
        int start = k;
        while (k < size && in[k]) ++k;
        runs.push_back({start, k - start});
    }
    return runs;
}

}  // namespace

KarnaughLayout::KarnaughLayout(std::size_t variables) : variables_(variables) {
    if (variables < kMinVariables || variables > kMaxVariables) throw std::invalid_argument("2 to 6 variables");
    map_variables_ = variables > 4 ? static_cast<int>(variables) - 4 : 0;
    int inside = static_cast<int>(variables) - map_variables_;
    row_variables_ = inside / 2;
    column_variables_ = inside - row_variables_;
    map_rows_ = 1 << row_variables_;
    map_columns_ = 1 << column_variables_;
    maps_across_ = map_variables_ >= 1 ? 2 : 1;
    maps_down_ = map_variables_ == 2 ? 2 : 1;
}

std::uint32_t KarnaughLayout::GrayCode(int position) const { return Gray(position); }

std::vector<std::size_t> KarnaughLayout::MapVariables() const {
    std::vector<std::size_t> v;
    for (int i = 0; i < map_variables_; ++i) v.push_back(static_cast<std::size_t>(i));
    return v;
}

std::vector<std::size_t> KarnaughLayout::RowVariables() const {
    std::vector<std::size_t> v;
    for (int i = 0; i < row_variables_; ++i) v.push_back(static_cast<std::size_t>(map_variables_ + i));
    return v;
}

std::vector<std::size_t> KarnaughLayout::ColumnVariables() const {
    std::vector<std::size_t> v;
    for (int i = 0; i < column_variables_; ++i) v.push_back(static_cast<std::size_t>(map_variables_ + row_variables_ + i));
    return v;
}

std::uint32_t KarnaughLayout::RowAt(int grid_row, int grid_column) const {
    // The map's variables, the most significant: the first picks the map down, the last across,
    // so that maps side by side or one above the other differ in one variable.
    std::uint32_t map = static_cast<std::uint32_t>((grid_row / map_rows_) * maps_across_ + grid_column / map_columns_);
    std::uint32_t row = Gray(grid_row % map_rows_), column = Gray(grid_column % map_columns_);
    return (map << (row_variables_ + column_variables_)) | (row << column_variables_) | column;
}

std::vector<KarnaughLayout::Piece> KarnaughLayout::PiecesOf(const Cube& cube) const {
    std::vector<Piece> pieces;
    for (int down = 0; down < maps_down_; ++down)
        for (int across = 0; across < maps_across_; ++across) {
            // The rows and the columns of this map that the cube takes in.
            std::vector<bool> rows(static_cast<std::size_t>(map_rows_)), columns(static_cast<std::size_t>(map_columns_));
            bool any = false;
            for (int r = 0; r < map_rows_; ++r)
                for (int c = 0; c < map_columns_; ++c)
                    if (cube.Covers(RowAt(down * map_rows_ + r, across * map_columns_ + c)))
                        rows[static_cast<std::size_t>(r)] = columns[static_cast<std::size_t>(c)] = any = true;
            if (!any) continue;
            // Two runs along an axis are one run round the map's edge: the first starts at the
            // edge and the second ends at the other.
            const auto row_runs = Runs(rows), column_runs = Runs(columns);
            const bool wraps_down = row_runs.size() == 2, wraps_across = column_runs.size() == 2;
            for (std::size_t i = 0; i < row_runs.size(); ++i)
                for (std::size_t j = 0; j < column_runs.size(); ++j) {
                    auto [r, height] = row_runs[i];
                    auto [c, width] = column_runs[j];
                    pieces.push_back({down * map_rows_ + r, across * map_columns_ + c, height, width, wraps_down && i == 0,
                                      wraps_down && i == 1, wraps_across && j == 0, wraps_across && j == 1});
                }
        }
    return pieces;
}

}  // namespace forms
