/*
 * Writes a table of texts as aligned text, CSV, tab-separated text, Markdown or LaTeX. SourceOf
 * wraps a truth table in a TableSource's callbacks; WriteTable picks the format's writer, which
 * writes the heads and gives WriteRows a function that puts one cell and its separators on the
 * line. WriteRows asks for cells one by one or, where the source has both `bits` and `text`,
 * assembles lines from 64-row words and ready-made pieces. Output passes through a Buffer, which
 * has to be flushed before anything else writes to the same stream.
 */
#include "logic/table_writer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "logic/formula_lexer.h"
#include "logic/truth_table.h"

namespace logic {

// Names are matched exactly, case included. Tab has no name here, so "tab" gives nothing.
std::optional<TableFormat> FormatNamed(std::string_view name) {
    if (name == "text") return TableFormat::Text;
    if (name == "csv") return TableFormat::Csv;
    if (name == "markdown") return TableFormat::Markdown;
    if (name == "latex") return TableFormat::Latex;
    return std::nullopt;
}

namespace {

// Swaps neighbouring bits, then pairs, then groups of four, and last the bytes, so bit k ends up
// at bit 63 - k.
std::uint64_t ReversedBits(std::uint64_t x) {
    x = ((x >> 1) & 0x5555555555555555) | ((x & 0x5555555555555555) << 1);
    x = ((x >> 2) & 0x3333333333333333) | ((x & 0x3333333333333333) << 2);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0F) | ((x & 0x0F0F0F0F0F0F0F0F) << 4);
    return __builtin_bswap64(x);
}

}  // namespace

// The callbacks hold a reference to `table`, which must therefore outlive the source; the style
// and the order are copied.
TableSource SourceOf(const TruthTable& table, ValueStyle values, RowOrder order) {
    TableSource source;
    source.columns = table.columns();
    source.rows = table.rows();
    source.head = [&table](std::size_t c) -> std::string_view { return table.head(c); };
    source.label = [&table](std::size_t c) -> std::string_view { return table.label(c); };
    source.cell = [&table, values, order](std::uint64_t r, std::size_t c) -> std::string_view {
        // The row order applies to a whole table only; otherwise row r is taken as the table has
        // it.
        bool v = table.value(c, table.is_whole() ? RowAt(order, table.rows(), r) : r);
        return table.is_input(c) ? InputText(values, v) : ValueText(values, v);
    };
    // Spares TextWidths a pass over every row. The number must not be less than the widest cell,
    // since WriteText subtracts a cell's length from it.
    source.cell_width = [&table, values](std::size_t c) -> std::size_t {
        return table.is_input(c) || values != ValueStyle::Words ? 1 : 5;
    };
    // Without `text` and `bits`, WriteRows falls back to one `cell` call per cell.
    if (!table.is_whole()) return source;
    source.text = [&table, values](std::size_t c, bool v) {
        return table.is_input(c) ? InputText(values, v) : ValueText(values, v);
    };
    source.bits = [&table, order](std::uint64_t w, std::size_t c) -> std::uint64_t {
        if (order == RowOrder::FalseFirst) return table.word(c, w);
        // From the last row up: the words in reverse, each read backwards.
        const std::uint64_t rows = table.rows();
        // With 8 rows the reversal moves rows 0 to 7 to bits 63 to 56; shifting right by 56 leaves
        // row 7 at bit 0 and row 0 at bit 7.
        if (rows < 64) return ReversedBits(table.word(c, 0)) >> (64 - rows);
        // With 128 rows, word 0 of the output is word 1 of the table reversed, so row 127 comes
        // first. This relies on the row count being a multiple of 64.
        return ReversedBits(table.word(c, rows / 64 - 1 - w));
    };
    return source;
}

bool HasLabels(const TableSource& table) {
    if (!table.label) return false;
    for (std::size_t c = 0; c < table.columns; ++c)
        if (!table.label(c).empty()) return true;
    return false;
}

namespace {

// A head with its label before it, where one-line heads are all a format has: "premise 1: p".
std::string LabelledHead(const TableSource& table, std::size_t c) {
    std::string head(table.head(c));
    std::string_view label = table.label ? table.label(c) : std::string_view();
    if (label.empty()) return head;
    std::string lower(label);
    // The label is known not to be empty here, so it has a first character; only that one is
    // lowered.
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    return lower + ": " + head;
}

// Collects output and hands it on in large pieces.
class Buffer {
public:
    explicit Buffer(std::ostream& out) : out_(out) {}
    // Whatever is still held reaches the stream here at the latest. Code that goes on to use the
    // stream itself must end the Buffer's scope first.
    ~Buffer() { Flush(); }
    Buffer& operator<<(std::string_view s) {
        text_ += s;
        if (text_.size() >= 1 << 16) Flush();
        return *this;
    }
    // Does not check the size itself; the next << does.
    void Pad(std::size_t n) { text_.append(n, ' '); }
    // A large piece, handed on as it is.
    void Pass(std::string_view s) {
        // What was collected earlier goes out first, or the large piece would overtake it.
        Flush();
        out_.write(s.data(), static_cast<std::streamsize>(s.size()));
    }

private:
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
    std::ostream& out_;
    std::string text_;
};

// A field with a comma, a quote or a line break is put in quotes and its own quotes are doubled:
// a"b becomes "a""b". Other fields go out as they are.
void WriteCsvField(Buffer& out, std::string_view s) {
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << s;
        return;
    }
    out << "\"";
    for (char c : s) out << (c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1));
    out << "\"";
}

// Nothing is quoted here, so a tab or line break inside a field becomes a space; left in, it would
// start a new column or row.
void WriteTabField(Buffer& out, std::string_view s) {
    for (char c : s) out << (c == '\t' || c == '\n' || c == '\r' ? std::string_view(" ") : std::string_view(&c, 1));
}

void WriteMarkdownField(Buffer& out, std::string_view s) {
    // A bare bar would end the cell.
    for (char c : s) out << (c == '|' ? std::string_view("\\|") : std::string_view(&c, 1));
}

// A head in math mode, the formula's symbols as LaTeX's; a cell as escaped text.
void WriteLatexHead(Buffer& out, std::string_view s) {
    // The first match wins, so a longer symbol stands before one it begins with: "|=" before "|",
    // " xor " before " ". Spaces are dropped, since math mode sets its own, and the replacements
    // that are commands end in a space so that a following letter does not run into their name.
    static const std::pair<std::string_view, std::string_view> symbols[] = {
        {"<->", "\\leftrightarrow "}, {"->", "\\rightarrow "}, {"\u00AC", "\\neg "}, {"&", "\\land "},
        {"V", "\\lor "}, {"|=", "\\models "}, {"\u22A8", "\\models "}, {"|", "\\lor "}, {"\u2194", "\\leftrightarrow "}, {"\u2192", "\\rightarrow "},
        {"\u2227", "\\land "}, {"\u2228", "\\lor "}, {"\u2295", "\\oplus "}, {"\u2191", "\\uparrow "},
        {"\u2193", "\\downarrow "}, {"\u22A4", "\\top "}, {"\u2200", "\\forall "}, {"\u2203", "\\exists "}, {"\u2260", "\\neq "}, {"\u22A5", "\\bot "}, {" xor ", "\\oplus "},
        {" nand ", "\\uparrow "}, {" nor ", "\\downarrow "}, {"_", "\\_"}, {"\\", "\\backslash "}, {"{", "\\{"}, {"}", "\\}"}, {"$", "\\$"},
        {"%", "\\%"}, {"#", "\\#"}, {"^", "\\hat{}"}, {"~", "\\sim "}, {" ", ""}};
    out << "$";
    // The replacements are not scanned again, so a backslash they bring in is not escaped. "p ->
    // q" becomes "$p\rightarrow q$".
    for (std::size_t i = 0; i < s.size();) {
        bool matched = false;
        for (const auto& [from, to] : symbols) {
            if (s.substr(i, from.size()) == from) {
                out << to;
                i += from.size();
                matched = true;
                break;
            }
        }
        // One byte at a time is enough: the bytes of an unlisted character follow one another
        // unchanged.
        if (!matched) out << s.substr(i++, 1);
    }
    out << "$";
}

void WriteLatexCell(Buffer& out, std::string_view s) {
    for (char c : s) {
        // A cell is ordinary text, not math, so these characters need a backslash: "a_b" becomes
        // "a\_b".
        if (std::string_view("&%$#_{}").find(c) != std::string_view::npos) out << "\\";
        out << std::string_view(&c, 1);
    }
}

// A format's rows: each cell written with what goes with it on the line (padding, separators,
// the line's end) by `piece(out, column, text)`.
template <class Piece>
void WriteRows(Buffer& out, const TableSource& table, Piece piece) {
    // Both callbacks are needed for the fast way. The plain way goes row by row from left to
    // right, which the pieces count on for their separators and line ends.
    if (!table.bits || !table.text) {
        for (std::uint64_t r = 0; r < table.rows; ++r)
            for (std::size_t c = 0; c < table.columns; ++c) piece(out, c, table.cell(r, c));
        return;
    }
    // Each column's two pieces made once and kept in whole 8-byte words, so that a cell is
    // copied by a few fixed-size moves; 64 rows at a time.
    struct Ready {
        // Index 0 is the piece for false, 1 for true. `size` is the length to write, while `bytes`
        // is padded beyond it.
        std::string bytes[2];
        std::size_t size[2];
    };
    std::vector<Ready> ready(table.columns);
    std::size_t widest_line = 0;
    for (std::size_t c = 0; c < table.columns; ++c) {
        std::size_t widest = 0;
        // `piece` runs just twice per column here, so what it writes may depend on the column and
        // the text but not on the row.
        for (int v = 0; v < 2; ++v) {
            std::ostringstream text;
            {
                // The inner scope ends the Buffer, and so flushes it, before the stream's text is
                // read.
                Buffer piece_out(text);
                piece(piece_out, c, table.text(c, v == 1));
            }
            ready[c].bytes[v] = text.str();
            ready[c].size[v] = ready[c].bytes[v].size();
            // A piece of 5 bytes is kept in 8, so the 8-byte moves below never read past the
            // string.
            ready[c].bytes[v].resize((ready[c].size[v] + 7) / 8 * 8);
            widest = std::max(widest, ready[c].bytes[v].size());
        }
        // Sums the longer padded piece of each column, so no line can take more bytes than this.
        widest_line += widest;
    }
    // The leading columns whose two pieces are of one length (the letters', as a rule) lie at
    // the same place on every line and differ only in the bytes where their pieces do: their part
    // of a line is made for 64 rows at once, by copying one line and setting those bytes, the
    // columns that keep one value through the 64 rows set before the copying.
    std::size_t fixed = 0;
    while (fixed < table.columns && ready[fixed].size[0] == ready[fixed].size[1]) ++fixed;
    struct Patch {
        std::size_t at, length;
        const char* text[2];
    };
    std::string line;
    std::vector<Patch> patches(fixed);
    for (std::size_t c = 0; c < fixed; ++c) {
        const std::string& off = ready[c].bytes[0];
        const std::string& on = ready[c].bytes[1];
        // Cuts off what the two pieces share at both ends: "T  " and "F  " leave one byte at
        // offset 0. The patch points into `ready`, whose strings must not change from here on.
        std::size_t first = 0, last = ready[c].size[0];
        while (first < last && off[first] == on[first]) ++first;
        while (last > first && off[last - 1] == on[last - 1]) --last;
        patches[c] = {line.size() + first, last - first, {off.data() + first, on.data() + first}};
        // The model line carries the false pieces; the patches put in the true ones.
        line.append(off, 0, ready[c].size[0]);
    }
    // Rounded up to 32, so that the 32-byte moves read within a line's own slot: a line of 40
    // bytes gets 64.
    const std::size_t stride = (line.size() + 31) / 32 * 32;
    std::string lines(64 * stride, '\0');
    // Handed on in pieces of a quarter of a megabyte or more, not a system call per 64 rows;
    // with room for a line's last 32-byte move to reach past its end.
    std::string block(std::max<std::size_t>(64 * widest_line, std::size_t{1} << 18) + 64 * widest_line + 8 + stride, '\0');
    std::vector<std::uint64_t> words(table.columns);
    char* at = block.data();
    for (std::uint64_t w = 0; w * 64 < table.rows; ++w) {
        for (std::size_t c = 0; c < table.columns; ++c) words[c] = table.bits(w, c);
        const std::uint64_t count = std::min<std::uint64_t>(64, table.rows - w * 64);
        // Masks off bits past the last row: 8 rows give 0xFF. A full word is a case of its own
        // because shifting a 64-bit value by 64 is undefined.
        const std::uint64_t all = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        if (fixed > 0) {
            // The first line is made afresh for each word, since the last round left its own
            // patches in it.
            std::memcpy(lines.data(), line.data(), line.size());
            for (std::size_t c = 0; c < fixed; ++c) {
                std::uint64_t bits = words[c] & all;
                // A column with one value through all these rows is set here once and then spread
                // by the copying.
                if (bits == 0 || bits == all) std::memcpy(lines.data() + patches[c].at, patches[c].text[bits != 0], patches[c].length);
            }
            // Each pass copies all the lines made so far, so 64 lines take six copies; with 5 rows
            // the count goes 1, 2, 4, 5.
            for (std::uint64_t made = 1; made < count;) {
                std::uint64_t more = std::min(made, count - made);
                std::memcpy(lines.data() + made * stride, lines.data(), more * stride);
                made += more;
            }
            // The remaining columns change within these rows and are set line by line, bit k
            // choosing the piece for line k.
            for (std::size_t c = 0; c < fixed; ++c) {
                std::uint64_t bits = words[c] & all;
                if (bits == 0 || bits == all) continue;
                const Patch& p = patches[c];
                char* cell = lines.data() + p.at;
                if (p.length == 1) {
                    const char bytes[2] = {p.text[0][0], p.text[1][0]};
                    for (std::uint64_t k = 0; k < count; ++k, cell += stride) *cell = bytes[(bits >> k) & 1];
                } else {
                    for (std::uint64_t k = 0; k < count; ++k, cell += stride) std::memcpy(cell, p.text[(bits >> k) & 1], p.length);
                }
            }
        }
        for (std::uint64_t k = 0; k < count; ++k) {
            const char* made = lines.data() + k * stride;
            // The last move may write past the line's end. The next piece or line overwrites the
            // excess, and the spare room in `block` takes it at the very end.
            for (std::size_t i = 0; i < line.size(); i += 32) std::memcpy(at + i, made + i, 32);
            at += line.size();
            // From the first column with pieces of unequal length on, places vary from line to
            // line, so pieces are appended one after another.
            for (std::size_t c = fixed; c < table.columns; ++c) {
                const int v = static_cast<int>((words[c] >> k) & 1);
                const char* from = ready[c].bytes[v].data();
                for (std::size_t i = 0; i < ready[c].size[v]; i += 8) std::memcpy(at + i, from + i, 8);
                // Moves on by the real length, not the padded one, so the next piece covers the
                // padding.
                at += ready[c].size[v];
            }
        }
        // Hands the block on as soon as another 64 rows might not fit, by the same bound that
        // sized it, so each round starts with enough room.
        if (static_cast<std::size_t>(at - block.data()) + 64 * widest_line + 8 + stride > block.size()) {
            out.Pass(std::string_view(block.data(), static_cast<std::size_t>(at - block.data())));
            at = block.data();
        }
    }
    // Also writes the last rows, which seldom fill the block.
    out.Pass(std::string_view(block.data(), static_cast<std::size_t>(at - block.data())));
}

std::vector<std::size_t> TextWidths(const TableSource& table) {
    std::vector<std::size_t> widths(table.columns);
    bool labels = HasLabels(table);
    for (std::size_t c = 0; c < table.columns; ++c) {
        // Widths count characters, not bytes, since a symbol such as → takes three bytes but one
        // place.
        std::size_t width = CharacterCount(table.head(c));
        if (labels) width = std::max(width, CharacterCount(table.label(c)));
        if (table.cell_width) {
            width = std::max(width, table.cell_width(c));
        } else {
            // Without `cell_width` every cell is read here and again when it is written, so the
            // source must give the same texts both times.
            for (std::uint64_t r = 0; r < table.rows; ++r) width = std::max(width, CharacterCount(table.cell(r, c)));
        }
        widths[c] = width;
    }
    return widths;
}

void WriteText(Buffer& out, const TableSource& table) {
    std::vector<std::size_t> widths = TextWidths(table);
    auto line = [&](auto text_of) {
        for (std::size_t c = 0; c < table.columns; ++c) {
            std::string_view s = text_of(c);
            out << s;
            // Fills up to the column's width and adds a gap of two: "p" in a column of width 5
            // gets 6 spaces. The widths are unsigned and must be no less than the text. The last
            // column gets no trailing spaces.
            if (c + 1 < table.columns) out.Pad(widths[c] - CharacterCount(s) + 2);
        }
        out << "\n";
    };
    if (HasLabels(table)) line([&](std::size_t c) { return table.label(c); });
    line([&](std::size_t c) { return table.head(c); });
    for (std::size_t c = 0; c < table.columns; ++c) {
        out << std::string(widths[c], '-');
        if (c + 1 < table.columns) out.Pad(2);
    }
    out << "\n";
    WriteRows(out, table, [&](Buffer& o, std::size_t c, std::string_view s) {
        o << s;
        if (c + 1 < table.columns) o.Pad(widths[c] - CharacterCount(s) + 2);
        else o << "\n";
    });
}

void WriteSeparated(Buffer& out, const TableSource& table, TableFormat format) {
    std::string_view separator = format == TableFormat::Csv ? "," : "\t";
    std::string_view end = format == TableFormat::Csv ? "\r\n" : "\n";
    auto field = format == TableFormat::Csv ? WriteCsvField : WriteTabField;
    auto line = [&](auto text_of) {
        for (std::size_t c = 0; c < table.columns; ++c) {
            if (c > 0) out << separator;
            // The head may be a temporary string; it lives until this call returns, which is long
            // enough for the field to be copied out.
            field(out, text_of(c));
        }
        out << end;
    };
    line([&](std::size_t c) { return LabelledHead(table, c); });
    WriteRows(out, table, [&](Buffer& o, std::size_t c, std::string_view s) {
        if (c > 0) o << separator;
        field(o, s);
        if (c + 1 == table.columns) o << end;
    });
}

void WriteMarkdown(Buffer& out, const TableSource& table) {
    auto line = [&](auto text_of) {
        out << "|";
        for (std::size_t c = 0; c < table.columns; ++c) {
            out << " ";
            WriteMarkdownField(out, text_of(c));
            out << " |";
        }
        out << "\n";
    };
    line([&](std::size_t c) { return LabelledHead(table, c); });
    out << "|";
    // A Markdown pipe table needs this row under its heads; two columns give "|---|---|".
    for (std::size_t c = 0; c < table.columns; ++c) out << "---|";
    out << "\n";
    WriteRows(out, table, [&](Buffer& o, std::size_t c, std::string_view s) {
        // The first cell brings the opening bar and each cell its closing one, so two cells make
        // "| T | F |".
        o << (c == 0 ? "| " : " ");
        WriteMarkdownField(o, s);
        o << (c + 1 == table.columns ? " |\n" : " |");
    });
}

void WriteLatex(Buffer& out, const TableSource& table) {
    // One centred column each: three columns give {ccc}.
    out << "\\begin{tabular}{" << std::string(table.columns, 'c') << "}\n\\hline\n";
    auto line = [&](auto write) {
        for (std::size_t c = 0; c < table.columns; ++c) {
            if (c > 0) out << " & ";
            write(c);
        }
        out << " \\\\\n";
    };
    // Labels get a row of their own as text, whereas heads are set as math.
    if (HasLabels(table)) line([&](std::size_t c) { WriteLatexCell(out, table.label(c)); });
    line([&](std::size_t c) { WriteLatexHead(out, table.head(c)); });
    out << "\\hline\n";
    WriteRows(out, table, [&](Buffer& o, std::size_t c, std::string_view s) {
        if (c > 0) o << " & ";
        WriteLatexCell(o, s);
        if (c + 1 == table.columns) o << " \\\\\n";
    });
    out << "\\hline\n\\end{tabular}\n";
}

}  // namespace

void WriteTable(std::ostream& out, TableFormat format, const TableSource& table) {
    // Local to this call, so the whole table has reached `out` when it returns.
    Buffer buffer(out);
    switch (format) {
        case TableFormat::Text: return WriteText(buffer, table);
        case TableFormat::Csv:
        case TableFormat::Tab: return WriteSeparated(buffer, table, format);
        case TableFormat::Markdown: return WriteMarkdown(buffer, table);
        case TableFormat::Latex: return WriteLatex(buffer, table);
    }
}

std::string LatexMath(std::string_view formula) {
    std::ostringstream out;
    {
        // The block ends the Buffer so that its text is in `out` before str() reads it.
        Buffer buffer(out);
        WriteLatexHead(buffer, formula);
    }
    return out.str();
}

void WriteTableDocument(std::ostream& out, TableFormat format, const TableSource& table, std::string_view formula,
                        std::string_view verdict, bool whole_document) {
    {
        // Scoped so that the caption is flushed before WriteTable writes through a Buffer of its
        // own; otherwise the table would come first.
        Buffer buffer(out);
        // Text, CSV and tab-separated output match neither branch and get the table alone.
        if (format == TableFormat::Markdown) {
            buffer << "**";
            WriteMarkdownField(buffer, formula);
            buffer << "**: ";
            WriteMarkdownField(buffer, verdict);
            buffer << "\n\n";
        } else if (format == TableFormat::Latex) {
            // Without the preamble the result is a table environment to be placed in another
            // document.
            if (whole_document)
                buffer << "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb}\n"
                          "\\begin{document}\n";
            buffer << "\\begin{table}[h]\n\\centering\n\\caption{";
            WriteLatexHead(buffer, formula);
            buffer << ": ";
            WriteLatexCell(buffer, verdict);
            buffer << "}\n";
        }
    }
    WriteTable(out, format, table);
    // Closes the environments in the reverse of the order they were opened in.
    if (format == TableFormat::Latex) {
        out << "\\end{table}\n";
        if (whole_document) out << "\\end{document}\n";
    }
}

}  // namespace logic
