#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula_printer.h"
#include "models/first_order_tree_check.h"
#include "trees/tree_checker.h"

namespace trees {

enum class TreeFormat { Text, Json, Latex };
// "text", "json" or "latex"; nothing for another name.
std::optional<TreeFormat> TreeFormatNamed(std::string_view name);

// A tree in the text a student types, columns aligned; each branch's end marked, and the
// verdict as a closing comment when the report has one.
std::string WriteTree(const TreeText& tree, const TreeRuleSet& rules, logic::Symbols symbols, const TreeReport& report);

// One tree file's outcome: what was read, its check (none when the file or its rule set could
// not be read, and `problems` say why, "line:column: message"), and a hint when asked.
struct TreeFileReport {
    std::string file;
    TreeText tree;
    std::optional<TreeReport> check;
    std::vector<std::string> problems;
    std::string hint;
    // A first-order tree's check, by the first-order checker (`tree` is then its layout only).
    std::optional<models::FirstOrderTreeCheck> first_order;
};

// Each node with its line and finding, each mark's, then what concerns the whole.
std::string WriteCheckText(const TreeFileReport& report);
// A list with one object per file.
std::string WriteCheckJson(const std::vector<TreeFileReport>& reports);
// A grown tree: the question, the verdict, its nodes, marks and countermodels.
std::string WriteGrownJson(const TreeText& tree, const TreeReport& report);
// A whole LaTeX document with each tree typeset by the prooftrees package.
std::string WriteTreeLatex(const std::vector<const TreeText*>& trees, const std::vector<std::string>& titles);

}  // namespace trees
