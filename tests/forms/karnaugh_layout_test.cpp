// The Karnaugh map as data: Gray-code order, neighbours one variable apart, groups that wrap.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "forms/karnaugh_layout.h"

namespace {

using forms::Cube;
using forms::KarnaughLayout;

TEST(KarnaughLayout, EveryRowOnceAndEveryNeighbourOneVariableAwayRoundTheEdges) {
    for (std::size_t n = 2; n <= 6; ++n) {
        KarnaughLayout map(n);
        std::set<std::uint32_t> seen;
        for (int r = 0; r < map.GridRows(); ++r)
            for (int c = 0; c < map.GridColumns(); ++c) {
                std::uint32_t row = map.RowAt(r, c);
                EXPECT_TRUE(seen.insert(row).second) << n << " variables, cell " << r << "," << c;
                // Within its map, the next cell across and down, round the edges.
                int r0 = r / map.MapRows() * map.MapRows(), c0 = c / map.MapColumns() * map.MapColumns();
                std::uint32_t right = map.RowAt(r, c0 + (c - c0 + 1) % map.MapColumns());
                std::uint32_t below = map.RowAt(r0 + (r - r0 + 1) % map.MapRows(), c);
                if (map.MapColumns() > 1) {
                    EXPECT_EQ(std::popcount(row ^ right), 1) << n << ": " << r << "," << c;
                }
                if (map.MapRows() > 1) {
                    EXPECT_EQ(std::popcount(row ^ below), 1) << n << ": " << r << "," << c;
                }
                // The same cell of the next map differs in the maps' variables alone, by one.
                if (c + map.MapColumns() < map.GridColumns()) {
                    EXPECT_EQ(std::popcount(row ^ map.RowAt(r, c + map.MapColumns())), 1);
                }
                if (r + map.MapRows() < map.GridRows()) {
                    EXPECT_EQ(std::popcount(row ^ map.RowAt(r + map.MapRows(), c)), 1);
                }
            }
        EXPECT_EQ(seen.size(), std::size_t{1} << n);
    }
    KarnaughLayout four(4);
    // Rows AB and columns CD in the order 00 01 11 10.
    EXPECT_EQ(four.RowAt(0, 2), 0b0011u);
    EXPECT_EQ(four.RowAt(0, 3), 0b0010u);
    EXPECT_EQ(four.RowAt(2, 0), 0b1100u);
    EXPECT_EQ(four.RowVariables(), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(four.ColumnVariables(), (std::vector<std::size_t>{2, 3}));
}

TEST(KarnaughLayout, GroupsThatWrapAreDrawnInPieces) {
    using Piece = KarnaughLayout::Piece;
    auto pieces = [](std::size_t n, Cube cube) {
        std::vector<std::tuple<int, int, int, int>> out;
        for (Piece p : KarnaughLayout(n).PiecesOf(cube)) out.push_back({p.row, p.column, p.rows, p.columns});
        return out;
    };
    using P = std::vector<std::tuple<int, int, int, int>>;
    // Over A B C D, bit 3 is A and bit 0 is D.
    EXPECT_EQ(pieces(4, {0b0101, 0b0000}), (P{{0, 0, 1, 1}, {0, 3, 1, 1}, {3, 0, 1, 1}, {3, 3, 1, 1}}));  // ¬B¬D: corners
    EXPECT_EQ(pieces(4, {0b0001, 0b0000}), (P{{0, 0, 4, 1}, {0, 3, 4, 1}}));  // ¬D: first and last columns
    EXPECT_EQ(pieces(4, {0b0100, 0b0000}), (P{{0, 0, 1, 4}, {3, 0, 1, 4}}));  // ¬B: top and bottom rows
    EXPECT_EQ(pieces(4, {0b0011, 0b0000}), (P{{0, 0, 4, 1}}));  // ¬C¬D: a whole column
    EXPECT_EQ(pieces(4, {0b1111, 0b0110}), (P{{1, 3, 1, 1}}));  // one cell, ¬A B C ¬D: row 01, column 10
    // Five variables: A picks the map; ¬E on both maps, wrapping on each.
    EXPECT_EQ(pieces(5, {0b00001, 0b00000}), (P{{0, 0, 4, 1}, {0, 3, 4, 1}, {0, 4, 4, 1}, {0, 7, 4, 1}}));
    EXPECT_EQ(pieces(5, {0b10000, 0b10000}), (P{{0, 4, 4, 4}}));  // A: the second map whole
}

// Each piece of a wrapping group is open on the side where it goes on round the edge, so that
// the four corners read as one group; a group that does not wrap is closed all round.
TEST(KarnaughLayout, AWrappingPieceIsOpenWhereItWraps) {
    auto sides = [](std::size_t n, Cube cube) {
        std::string out;
        for (KarnaughLayout::Piece p : KarnaughLayout(n).PiecesOf(cube))
            out += std::string(p.open_top ? "t" : "") + (p.open_bottom ? "b" : "") + (p.open_left ? "l" : "") +
                   (p.open_right ? "r" : "") + ";";
        return out;
    };
    EXPECT_EQ(sides(4, {0b0101, 0b0000}), "tl;tr;bl;br;");  // the corners: top left, top right, ...
    EXPECT_EQ(sides(4, {0b0001, 0b0000}), "l;r;");         // first and last columns
    EXPECT_EQ(sides(4, {0b0100, 0b0000}), "t;b;");         // top and bottom rows
    EXPECT_EQ(sides(4, {0b0011, 0b0000}), ";");            // a whole column, inside the map
    EXPECT_EQ(sides(5, {0b00001, 0b00000}), "l;r;l;r;");   // each map wraps on its own
    EXPECT_EQ(sides(3, {0b001, 0b000}), "l;r;");           // ¬C on a 2 × 4 map
}

}  // namespace
