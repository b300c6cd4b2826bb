#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

#include "logic/presentation.h"

namespace logic {

class TruthTable;

// The ways a table is written out: aligned for a terminal, RFC 4180 CSV, a Markdown pipe
// table, a LaTeX tabular, and tab-separated text for the clipboard.
enum class TableFormat { Text, Csv, Markdown, Latex, Tab };

// "text", "csv", "markdown" or "latex"; nothing for any other name.
std::optional<TableFormat> FormatNamed(std::string_view name);

// Any table of texts: a head row and cells read when they are written, so that a table of a
// million rows is streamed without being held as text.
struct TableSource {
    std::size_t columns = 0;
    std::uint64_t rows = 0;
    std::function<std::string_view(std::size_t column)> head;
    std::function<std::string_view(std::uint64_t row, std::size_t column)> cell;
    // What a column is in its question ("Premise 1"), or empty: written as a line of its own
    // above the heads in text and LaTeX, and before the head ("premise 1: p") in the others.
    std::function<std::string_view(std::size_t column)> label;
    // The widest cell of a column in characters, heads apart; read from the cells when unset.
    std::function<std::size_t(std::size_t column)> cell_width;
    // Where every cell of a column is one of two texts, by a bit: 64 rows of a column at once in
    // the order written (row 64 * word + k as bit k), and the two texts. When both are set the
    // rows are written from a word per column and ready pieces, with no call per cell.
    std::function<std::uint64_t(std::uint64_t word, std::size_t column)> bits;
    std::function<std::string_view(std::size_t column, bool value)> text;
};

// A truth table's texts, its values written and its rows ordered as asked.
TableSource SourceOf(const TruthTable& table, ValueStyle values = ValueStyle::Words,
                     RowOrder order = RowOrder::FalseFirst);

void WriteTable(std::ostream& out, TableFormat format, const TableSource& table);

// Whether any column has a label.
bool HasLabels(const TableSource& table);

// A formula as LaTeX math, its symbols as LaTeX's: "$p\\rightarrow q$".
std::string LatexMath(std::string_view formula);

// A table as a file of its own, its formula and verdict as the caption: Markdown with the caption
// above, a LaTeX table with \caption (a whole document that compiles when `whole_document`),
// CSV as the table alone, since CSV has no place for a caption.
void WriteTableDocument(std::ostream& out, TableFormat format, const TableSource& table, std::string_view formula,
                        std::string_view verdict, bool whole_document);

}  // namespace logic
