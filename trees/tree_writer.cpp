/*
 * Writes trees and the findings about them as text, JSON or LaTeX. WriteTree and WriteGrownJson
 * give the tree itself with its verdict, WriteCheckText and WriteCheckJson tell what a check found
 * in each file, and WriteTreeLatex makes one document of several trees. The functions share no
 * state: each builds its string from const arguments, with small helpers for question, rule name,
 * model and formula. The check writers first settle which kind of report they hold, as a
 * first-order check has its own fields and leaves early.
 */
#include "trees/tree_writer.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "logic/formula_lexer.h"
#include "logic/safe_text.h"
#include "logic/table_writer.h"

namespace trees {

namespace {

// Width is counted in characters, since a sign such as ∨ takes three bytes and byte counts would
// put the columns out of line. Text that is already wider comes back whole.
std::string Pad(std::string text, std::size_t width) {
    std::size_t length = logic::CharacterCount(text);
    return length < width ? text + std::string(width - length, ' ') : text;
}

bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: a byte of a multibyte sign would be negative there,
    // hence below 0x80, and would pass as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A rule's name in the chosen symbols: the first ASCII alias for ASCII.
std::string RuleName(const TreeRuleSet& rules, const std::string& written, logic::Symbols symbols) {
    // A name the set does not know is kept as written, so a tree with a wrong rule name can still
    // be written out.
    const TreeRule* rule = rules.Named(written);
    if (!rule) return written;
    if (symbols != logic::Symbols::Ascii) return rule->names.front();
    for (const std::string& name : rule->names)
        if (IsAscii(name)) return name;
    // Reached when a rule has no ASCII name at all: its first name is used even though ASCII was
    // asked for.
    return rule->names.front();
}

std::string QuestionText(const TreeText& tree, logic::Symbols symbols) {
    if (!tree.question) return tree.question_text;
    const TreeQuestion& question = *tree.question;
    std::string text;
    bool consistency = question.kind == logic::Question::Consistency;
    for (Term sentence : question.sentences) text += tree.pool.Text(sentence, symbols) + (consistency ? "; " : ", ");
    if (question.kind == logic::Question::Argument) {
        // The loop leaves a separator after the last premise, and this takes its two characters
        // off again: "P, Q, " becomes "P, Q " before the turnstile. Without premises there is
        // nothing to cut, and the question starts with the turnstile.
        if (!text.empty()) text.resize(text.size() - 2), text += " ";
        text += symbols == logic::Symbols::Ascii ? "|= " : "\u22A8 ";
    }
    return text + tree.pool.Text(question.conclusion, symbols);
}

// A branch's model and free letters name at most this many letters each in the JSON, and say
// how many more there are: many open branches under a root of many letters would otherwise
// repeat them all for every branch.
constexpr std::size_t kMostLettersOfABranch = 100;

// Shared by the check's JSON and the grown tree's, so a countermodel looks the same in both. With
// 130 letters in the model, 100 are written and model_more is 30; the two "more" fields appear
// only when something was left out.
nlohmann::ordered_json ModelJson(const OpenBranch& open) {
    nlohmann::ordered_json model = nlohmann::ordered_json::object();
    // Each letter is named once, so it is set down in place rather than looked up.
    auto& fields = model.get_ref<nlohmann::ordered_json::object_t&>();
    std::size_t shown = std::min(open.model.size(), kMostLettersOfABranch);
    fields.reserve(shown);
    // An ordered_json object keeps its entries in a vector, and adding by key would search it each
    // time. emplace_back does not search, so a letter given twice would also be written twice.
    for (std::size_t i = 0; i < shown; ++i) fields.emplace_back(open.model[i].first, open.model[i].second);
    // The cap also keeps begin() + free_shown within the vector.
    std::size_t free_shown = std::min(open.free.size(), kMostLettersOfABranch);
    nlohmann::ordered_json branch = {{"branch", open.path}, {"model", model},
                                     {"free", std::vector<std::string>(open.free.begin(), open.free.begin() + free_shown)}};
    if (open.model.size() > shown) branch["model_more"] = open.model.size() - shown;
    if (open.free.size() > free_shown) branch["free_more"] = open.free.size() - free_shown;
    return branch;
}

// The result goes where math mode is already on, so the delimiter LatexMath puts at each end, as
// in "$\lnot\lor$", is cut off. Both substr calls rely on there being exactly one character at
// either side.
std::string Math(const TreeText& tree, const TreeNode& node) {
    // First-order sentences are typeset from their text, so this case must come before the test
    // for a parsed formula.
    if (tree.first_order) {
        std::string math = logic::LatexMath(node.formula_text);
        return math.substr(1, math.size() - 2);
    }
    // A formula that could not be read is shown as roman text, since its characters need not make
    // sense as math.
    if (!node.formula) return "\\textrm{" + logic::LatexText(node.formula_text) + "}";
    std::string math = logic::LatexMath(tree.pool.Text(*node.formula, logic::Symbols::Logic));
    return math.substr(1, math.size() - 2);  // prooftrees sets formulas in math already
}

// A rule's name with its connectives in LaTeX: "$\lnot\lor$".
std::string LatexRule(std::string_view name) {
    std::string math = logic::LatexMath(name);
    return math;
}

}  // namespace

// Names match exactly, in lower case; with any other name the caller gets none.
std::optional<TreeFormat> TreeFormatNamed(std::string_view name) {
    if (name == "text") return TreeFormat::Text;
    if (name == "json") return TreeFormat::Json;
    if (name == "latex") return TreeFormat::Latex;
    return std::nullopt;
}

// Works in two passes: the first renders each formula and measures the columns, the second writes
// the lines. A resolved node at row 4 on branch L comes out as "4  L  ¬P ✓  :→ 1" when its columns
// are no wider than their content.
std::string WriteTree(const TreeText& tree, const TreeRuleSet& rules, logic::Symbols symbols, const TreeReport& report) {
    std::string out;
    // ReadTree expects the `rules:` line ahead of the header, so it is written first. The basic
    // set is the default and needs no line.
    if (tree.rules != "basic") out += "rules: " + tree.rules + "\n";
    out += "tree: " + QuestionText(tree, symbols) + "\n";
    std::size_t row_width = 1, path_width = 0, formula_width = 0;
    // Runs parallel to tree.nodes, so that formulas[i] in the second pass belongs to nodes[i].
    std::vector<std::string> formulas;
    for (const TreeNode& node : tree.nodes) {
        formulas.push_back(node.formula ? tree.pool.Text(*node.formula, symbols) : node.formula_text);
        row_width = std::max(row_width, std::to_string(node.row).size());
        path_width = std::max(path_width, node.path.size());
        formula_width = std::max(formula_width, logic::CharacterCount(formulas.back()));
    }
    // Marks share the path column with the nodes, and a mark's path can be the longest.
    for (const TreeMark& mark : tree.marks) path_width = std::max(path_width, mark.path.size());
    // One very long formula must not push every justification far to the right. A formula of 60
    // characters is still written in full and only its own line runs over.
    formula_width = std::min<std::size_t>(formula_width, 40);
    bool ascii = symbols == logic::Symbols::Ascii;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const TreeNode& node = tree.nodes[i];
        std::string row = std::to_string(node.row);
        // The tick and the blanks that stand in for it both take two columns, so the colons stay
        // in line.
        out += std::string(row_width - row.size(), ' ') + row + "  " + Pad(node.path, path_width) + "  " + Pad(formulas[i], formula_width) +
               (node.resolved ? (ascii ? " *" : " \u2713") : "  ") + "  :" +
               (node.root ? std::string("SM") : RuleName(rules, node.rule, symbols) + " " + std::to_string(node.cited)) + "\n";
    }
    for (const TreeMark& mark : tree.marks) {
        // A mark has no row number of its own, so that column is filled with blanks.
        out += std::string(row_width, ' ') + "  " + Pad(mark.path, path_width) + "  " + (mark.closed ? (ascii ? "x" : "\u00D7") : (ascii ? "o" : "\u25CB"));
        for (std::size_t row : mark.rows) out.append(" ").append(std::to_string(row));
        out += "\n";
    }
    // An empty verdict means these closing lines are left out, open branches included.
    if (!report.verdict.empty()) {
        out += "# " + report.verdict + (report.open.empty() ? ": every branch closes" : "") + "\n";
        for (const OpenBranch& open : report.open) out += "# " + BranchName(open.path) + " stays open: " + DescribeOpen(open) + "\n";
    }
    return out;
}

// A report takes one of three shapes, tested in this order: a first-order check, a file that could
// not be read and so has no check, and a full check. In each the first line names the file and its
// state.
std::string WriteCheckText(const TreeFileReport& report) {
    if (report.first_order) {
        // A first-order tree's check: the whole's state and verdict, then each line's finding.
        const models::FirstOrderTreeCheck& check = *report.first_order;
        std::string out = logic::TerminalText(report.file) + ": " + (check.complete ? "complete" : check.right ? "right so far" : "not right");
        if (!check.verdict.empty()) out += ", " + logic::TerminalText(check.verdict);
        out += "\n";
        for (const models::FirstOrderTreeCheck::Finding& f : check.lines)
            out += "  " + (f.line ? "line " + std::to_string(f.line) + ": " : std::string()) + (f.ok ? std::string("ok") : "wrong: " + logic::TerminalText(f.message)) + "\n";
        for (const std::string& branch : check.unfinished) out += "  " + BranchName(branch) + " is not finished: close it with x or mark it o\n";
        if (!report.hint.empty()) out += "  hint: " + logic::TerminalText(report.hint) + "\n";
        return out;
    }
    std::string out = logic::TerminalText(report.file) + ": ";
    if (!report.check) {
        out += "cannot be read\n";
        for (const std::string& problem : report.problems) out += "  " + logic::TerminalText(problem) + "\n";
        return out;
    }
    const TreeReport& check = *report.check;
    // Completeness is asked first, so "right so far" is said only of a tree that is not complete.
    out += check.complete ? "complete" : check.right ? "right so far" : "not right";
    if (!check.verdict.empty()) out += ", " + check.verdict;
    out += "\n";
    // Nodes and marks arrive as separate lists; the map, ordered by line number, brings them back
    // into the order of the file.
    std::map<std::size_t, std::string> lines;  // by line: what a person reads there
    for (const NodeFinding& node : check.nodes)
        lines[node.line] = node.status == NodeStatus::Ok ? "ok" : node.status == NodeStatus::Wrong ? "wrong: " + node.message : node.message;
    // Several findings can fall on one line. A right mark never hides a fault already noted, and a
    // wrong one replaces "ok" or is added: "wrong: A" followed by a wrong mark B reads "wrong: A;
    // B".
    for (const MarkFinding& mark : check.marks) {
        std::string& text = lines[mark.line];
        std::string said = mark.right ? "ok" : "wrong: " + mark.message;
        text = text.empty() || text == "ok" ? said : mark.right ? text : text + "; " + mark.message;
    }
    for (const auto& [line, text] : lines) out += "  line " + std::to_string(line) + ": " + logic::TerminalText(text) + "\n";
    for (const TreeProblem& problem : check.problems)
        out += "  " + (problem.line ? "line " + std::to_string(problem.line) + ": " : std::string()) + logic::TerminalText(problem.message) + "\n";
    for (const std::string& branch : check.unfinished) out += "  " + BranchName(branch) + " is not finished: close it with x or mark it o\n";
    for (const OpenBranch& open : check.open) out += "  " + BranchName(open.path) + " stays open: " + DescribeOpen(open) + "\n";
    if (!report.hint.empty()) out += "  hint: " + logic::TerminalText(report.hint) + "\n";
    return out;
}

// The result is an array even for a single report or none. A first-order report has a "lines" list
// where the others have nodes, marks and countermodels, so a consumer must look at which keys are
// there.
std::string WriteCheckJson(const std::vector<TreeFileReport>& reports) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TreeFileReport& report : reports) {
        nlohmann::ordered_json object;
        object["file"] = report.file;
        if (report.first_order) {
            const models::FirstOrderTreeCheck& check = *report.first_order;
            object["complete"] = check.complete;
            // No verdict is written as null and not as an empty string, which keeps the key
            // present in each object.
            object["verdict"] = check.verdict.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(check.verdict);
            object["lines"] = nlohmann::ordered_json::array();
            for (const models::FirstOrderTreeCheck::Finding& f : check.lines)
                object["lines"].push_back({{"line", f.line}, {"status", f.ok ? "ok" : "wrong"}, {"message", f.message}});
            object["problems"] = nlohmann::ordered_json::array();
            for (const std::string& branch : check.unfinished) object["problems"].push_back(BranchName(branch) + " is not finished");
            if (!report.hint.empty()) object["hint"] = report.hint;
            list.push_back(std::move(object));
            continue;
        }
        object["complete"] = report.check && report.check->complete;
        object["verdict"] = report.check && !report.check->verdict.empty() ? nlohmann::ordered_json(report.check->verdict) : nullptr;
        // These lists are set before the check is looked at, so a file that could not be read
        // still has them, only empty, with its reasons under "problems".
        object["countermodels"] = nlohmann::ordered_json::array();
        object["nodes"] = nlohmann::ordered_json::array();
        object["marks"] = nlohmann::ordered_json::array();
        object["problems"] = report.problems;
        if (report.check) {
            for (const OpenBranch& open : report.check->open) object["countermodels"].push_back(ModelJson(open));
            for (const NodeFinding& node : report.check->nodes)
                object["nodes"].push_back({{"line", node.line}, {"row", node.row}, {"path", node.path},
                                           {"status", StatusWord(node.status)}, {"message", node.message}});
            // The order must follow the enum, as the value is the index. The assertion compares
            // only the size, and takes Unticked for the last kind.
            static const char* kinds[] = {"closed", "open", "resolved", "unticked"};  // by MarkFinding::Kind
            static_assert(std::size(kinds) == std::size_t(MarkFinding::Kind::Unticked) + 1);
            for (const MarkFinding& mark : report.check->marks)
                object["marks"].push_back({{"line", mark.line}, {"path", mark.path}, {"kind", kinds[int(mark.kind)]},
                                           {"right", mark.right}, {"message", mark.message}});
            for (const TreeProblem& problem : report.check->problems)
                object["problems"].push_back((problem.line ? std::to_string(problem.line) + ": " : std::string()) + problem.message);
            for (const std::string& branch : report.check->unfinished) object["problems"].push_back(BranchName(branch) + " is not finished");
        }
        if (!report.hint.empty()) object["hint"] = report.hint;
        list.push_back(std::move(object));
    }
    // By default dump throws on bytes that are not UTF-8, which a file name may hold; with
    // `replace` they turn into the replacement character. The false before it leaves signs such as
    // ∨ as they are and does not escape them.
    return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Each node must hold a parsed formula, as it is dereferenced without a test. That fits a tree
// whose nodes were made from terms, not one read with faults in it.
std::string WriteGrownJson(const TreeText& tree, const TreeReport& report) {
    nlohmann::ordered_json object;
    object["question"] = QuestionText(tree, logic::Symbols::Logic);
    object["verdict"] = report.verdict;
    object["nodes"] = nlohmann::ordered_json::array();
    for (const TreeNode& node : tree.nodes) {
        nlohmann::ordered_json item = {{"row", node.row}, {"path", node.path}, {"formula", tree.pool.Text(*node.formula)},
                                       {"rule", node.root ? std::string("SM") : node.rule}};
        // A root sentence comes from no other row, so the key is absent there.
        if (!node.root) item["cites"] = node.cited;
        item["resolved"] = node.resolved;
        object["nodes"].push_back(std::move(item));
    }
    object["marks"] = nlohmann::ordered_json::array();
    for (const TreeMark& mark : tree.marks) object["marks"].push_back({{"path", mark.path}, {"mark", mark.closed ? "x" : "o"}, {"rows", mark.rows}});
    object["countermodels"] = nlohmann::ordered_json::array();
    for (const OpenBranch& open : report.open) object["countermodels"].push_back(ModelJson(open));
    return object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Titles are matched to trees by position, and a tree beyond the end of the list gets an empty
// one. A tree without a readable question or without nodes leaves a LaTeX comment in its place,
// and the document goes on.
std::string WriteTreeLatex(const std::vector<const TreeText*>& trees, const std::vector<std::string>& titles) {
    std::string out = "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb}\n\\usepackage{prooftrees}\n"
                      "\\begin{document}\n";
    for (std::size_t t = 0; t < trees.size(); ++t) {
        const TreeText& tree = *trees[t];
        out += "\n% " + logic::LatexText(t < titles.size() ? titles[t] : std::string()) + "\n";
        if (!tree.question || tree.nodes.empty()) {
            out += "% no tree to draw\n";
            continue;
        }
        // Groups the nodes by branch and keeps their order in the text, which becomes their order
        // down the page. The pointers lead into `tree`, which outlives both maps.
        std::map<std::string, std::vector<const TreeNode*>> on_path;
        for (const TreeNode& node : tree.nodes) on_path[node.path].push_back(&node);
        std::map<std::string, const TreeMark*> marks;
        // emplace keeps the first mark of a path and ignores later ones.
        for (const TreeMark& mark : tree.marks) marks.emplace(mark.path, &mark);
        // Each node holds the next on its branch; a branch's last node holds its two branches. A
        // node's formula is braced, for forest to read a = b as the content, not as an option.
        std::string body;
        // A std::function, so that the lambda can call itself by name. Brackets opened for a
        // path's nodes stay open while its branches are written: trunk a, b with c on L and d on R
        // nests as [a [b [c] [d]]].
        std::function<void(const std::string&, std::size_t)> write = [&](const std::string& path, std::size_t depth) {
            // The reference stays good through the recursion, since inserting into a std::map
            // moves no other entry.
            const std::vector<const TreeNode*>& nodes = on_path[path];
            std::string indent(2 * depth + 2, ' ');
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const TreeNode& node = *nodes[i];
                // The justification is braced too, because a comma in it would otherwise start a
                // new option.
                body.append(indent).append(i, ' ').append("[{").append(Math(tree, node)).append("}").append(node.resolved ? ", checked" : "").append(", just={");
                if (node.root) body.append("SM");
                else body.append(LatexRule(node.rule)).append(" ").append(std::to_string(node.cited));
                if (!node.rest.empty()) body.append(" ").append(logic::LatexText(node.rest));
                body.append("}");
                // Only the last node of a path carries the mark and the branches; those before it
                // merely hold the next node.
                if (i + 1 == nodes.size()) {
                    // prooftrees closes a branch by an option; an open one ends in a node of its own.
                    const auto mark = marks.find(path);
                    // A branch without a mark is neither open nor closed here, so it just ends.
                    const bool open = mark != marks.end() && !mark->second->closed;
                    if (mark != marks.end() && mark->second->closed) body += ", close";
                    body += "\n";
                    // This node opens and closes its bracket on the one line, so the count of
                    // closing brackets below does not include it.
                    if (open) body += indent + std::string(i + 1, ' ') + "[\\circ, no line no]\n";
                    for (const char* side : {"L", "R"})
                        if (on_path.contains(path + side)) write(path + side, depth + i + 1);
                } else {
                    body += "\n";
                }
            }
            // One bracket for each node of this path, written after the branches, so that they lie
            // inside its last node.
            body += indent + std::string(nodes.size(), ']') + "\n";
        };
        write("", 0);
        out += "\\begin{prooftree}{}\n" + body + "\\end{prooftree}\n";
    }
    return out + "\n\\end{document}\n";
}

}  // namespace trees
