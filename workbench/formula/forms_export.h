#pragma once

#include <string>
#include <vector>

#include "logic/table_writer.h"

// What the forms panel shows, for a printout or an exported file: each form with its cost,
// and the Karnaugh map as a grid of texts (the first row the columns' heads, the first column
// the rows').
struct FormsShown {
    struct Line {
        std::string name, form, cost;  // "Minimal DNF", "¬A ∨ B", "2 terms, 2 literals, proven minimal"
    };
    std::vector<Line> forms;
    std::vector<std::vector<std::string>> map;
    bool empty() const { return forms.empty() && map.empty(); }
};

// The forms and the map after an exported table, in the table's format: CSV rows after a blank
// line, Markdown and LaTeX sections (in a LaTeX document, before its end).
void AppendForms(std::string& document, logic::TableFormat format, bool whole_document, const FormsShown& shown);
