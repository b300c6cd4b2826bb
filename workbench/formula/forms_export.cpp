/*
 * Turns the forms and the map of a FormsShown into text and adds it to an exported table.
 * AppendForms picks one of three builders by the table's format; each returns its whole section as
 * a string, the forms first and then the map, which it leaves out when the grid is empty. The
 * section goes at the document's end, except in a whole LaTeX document, where it goes in before
 * the closing line.
 */
#include "workbench/formula/forms_export.h"

#include "logic/safe_text.h"

namespace {

// Puts a backslash before the five characters listed, so "A | B" becomes "A \| B". A bare bar in a
// map cell would otherwise end the cell.
std::string Markdown(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`') out += '\\';
        out += c;
    }
    return out;
}

// Opens with a line end, so the section stands after a blank line when the table's last row ended
// with its own.
std::string Csv(const FormsShown& shown) {
    std::string out("\r\nform,text,cost\r\n");
    for (const auto& line : shown.forms)
        out += logic::CsvField(line.name) + "," + logic::CsvField(line.form) + "," + logic::CsvField(line.cost) + "\r\n";
    if (!shown.map.empty()) out += "\r\nKarnaugh map\r\n";
    for (const auto& row : shown.map) {
        // The comma goes before each cell but the first, so a row has no trailing comma.
        for (std::size_t c = 0; c < row.size(); ++c) out.append(c ? "," : "").append(logic::CsvField(row[c]));
        out += "\r\n";
    }
    return out;
}

std::string MarkdownSection(const FormsShown& shown) {
    std::string out = "\n## Normal forms\n\n";
    for (const auto& line : shown.forms) out += "- " + line.name + ": " + Markdown(line.form) + " (" + line.cost + ")\n";
    if (shown.map.empty()) return out;
    out += "\n## Karnaugh map\n\n";
    for (std::size_t r = 0; r < shown.map.size(); ++r) {
        out += "|";
        for (const std::string& cell : shown.map[r]) out.append(" ").append(Markdown(cell)).append(" |");
        out += "\n";
        // Markdown takes the grid for a table only if a row of dashes follows the heads, one cell
        // for each column.
        if (r == 0) {
            out += "|";
            for (std::size_t c = 0; c < shown.map[r].size(); ++c) out += " --- |";
            out += "\n";
        }
    }
    return out;
}

std::string LatexSection(const FormsShown& shown) {
    std::string out = "\n\\paragraph{Normal forms}\n\\begin{itemize}\n";
    for (const auto& line : shown.forms)
        out += "\\item " + logic::LatexText(line.name) + ": " + logic::LatexMath(line.form) + " (" + logic::LatexText(line.cost) + ")\n";
    out += "\\end{itemize}\n";
    if (shown.map.empty()) return out;
    // The first row sets the number of columns: five cells give {|ccccc|}. Rows with more cells
    // would not fit the tabular.
    out += "\n\\paragraph{Karnaugh map}\n\\begin{tabular}{|" + std::string(shown.map[0].size(), 'c') + "|}\n\\hline\n";
    for (const auto& row : shown.map) {
        for (std::size_t c = 0; c < row.size(); ++c) out += (c ? " & " : "") + logic::LatexText(row[c]);
        out += " \\\\\n\\hline\n";
    }
    return out + "\\end{tabular}\n";
}

}  // namespace

void AppendForms(std::string& document, logic::TableFormat format, bool whole_document, const FormsShown& shown) {
    if (shown.empty()) return;
    switch (format) {
        case logic::TableFormat::Csv: document += Csv(shown); return;
        case logic::TableFormat::Markdown: document += MarkdownSection(shown); return;
        case logic::TableFormat::Latex: {
            const std::string section = LatexSection(shown);
            const std::string end = "\\end{document}\n";
            // Text after \end{document} is not typeset, so the section goes before it. The size is
            // compared first because the subtraction would wrap round on a shorter document. A
            // document that does not end in exactly this line gets the section appended.
            if (whole_document && document.size() >= end.size() && document.compare(document.size() - end.size(), end.size(), end) == 0)
                document.insert(document.size() - end.size(), section + "\n");
            else
                document += section;
            return;
        }
        default: return;  // the other formats are for the terminal and the clipboard, not for export
    }
}
