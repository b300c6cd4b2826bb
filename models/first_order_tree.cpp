/*
 * Grows a tree for a first-order question and writes it as text, a line for each node.
 * GrowQuestionTree signs the sentences, hands them to the prover, prunes a tree that closed and
 * picks the word for what it shows. WriteFirstOrderTree takes that tree and word, sorts copies of
 * the lines and ends, measures the columns and prints them. For ASCII output the helpers respell
 * formulas and rules first, so the widths are measured on what is printed.
 */
#include "models/first_order_tree.h"

#include <algorithm>
#include <sstream>

#include "logic/formula_lexer.h"

namespace models {

namespace {

// Branches in the order they are written: the trunk, then each left branch before its right.
bool Before(const GrownTree::Line& a, const GrownTree::Line& b) {
    // Paths compare as strings, a prefix first: at one row "" comes before "L", "L" before "LR",
    // and "LR" before "R".
    if (a.row != b.row) return a.row < b.row;
    return a.path < b.path;
}

// A rule's name, a sentence and the marks as ASCII writes them, for a tree written in ASCII.
std::string AsciiRule(const std::string& rule) {
    static const std::pair<const char*, const char*> kRules[] = {
        {"\u00AC\u00AC", "~~"}, {"\u00AC\u2227", "~&"}, {"\u00AC\u2228", "~v"}, {"\u00AC\u2192", "~->"}, {"\u00AC\u2194", "~<->"},
        {"\u00AC\u2200", "~forall"}, {"\u00AC\u2203", "~exists"}, {"\u2227", "&"}, {"\u2228", "v"}, {"\u2192", "->"},
        {"\u2194", "<->"}, {"\u2200", "forall"}, {"\u2203", "exists"}};
    for (const auto& [symbol, ascii] : kRules)
        if (rule == symbol) return ascii;
    // The whole name is compared, so "¬∧" does not fall to the entry for "∧"; a name not in the
    // table, such as "SM" or "=", comes back as it is.
    return rule;
}

std::string AsciiText(const std::string& text) {
    Question read;
    try {
        ReadFirstOrder(text, read, true);
    } catch (const FirstOrderError&) {
        // Text that cannot be read is kept, so its line is still written.
        return text;
    }
    return Print(read, read.conclusion, true);
}

std::string Padded(const std::string& text, std::size_t width) {
    // Counts characters, not bytes, as ∀ takes three bytes but one column; the test before the
    // subtraction keeps the unsigned width from wrapping when the text is the longer.
    std::size_t length = logic::CharacterCount(text);
    return text + std::string(width > length ? width - length : 0, ' ');
}

}  // namespace

GrownQuestion GrowQuestionTree(const Question& q, std::size_t most_nodes, std::chrono::steady_clock::time_point deadline) {
    std::vector<Signed> roots;
    for (int p : q.premises) roots.push_back({p, true});
    const bool set = q.question == logic::Question::Consistency;
    roots.push_back({q.conclusion, set});
    GrownQuestion grown;
    grown.proof = GrowFirstOrderTree(q, roots, most_nodes, deadline, &grown.tree);
    if (grown.proof.closed) PruneClosedTree(grown.tree);
    if (grown.proof.finished_open) grown.shows = set ? "consistent" : q.question == logic::Question::Formula ? "not valid" : "invalid";
    else grown.shows = set ? "inconsistent" : "valid";
    return grown;
}

std::string WriteFirstOrderTree(const Question& q, const GrownTree& tree, const std::string& shows, bool ascii) {
    std::vector<GrownTree::Line> lines = tree.lines;
    std::stable_sort(lines.begin(), lines.end(), Before);
    if (ascii)
        for (GrownTree::Line& line : lines) {
            line.text = AsciiText(line.text);
            line.rule = AsciiRule(line.rule);
        }
    const char* tick = ascii ? " *" : " \u2713";
    std::size_t row_width = 1, path_width = 0, text_width = 0;
    for (const GrownTree::Line& line : lines) {
        row_width = std::max(row_width, std::to_string(line.row).size());
        path_width = std::max(path_width, line.path.size());
        // A tick takes two columns in either style, a blank and its sign, hence the 2.
        text_width = std::max(text_width, logic::CharacterCount(line.text) + (line.ticked ? 2 : 0));
    }
    std::ostringstream out;
    out << "tree: " << PrintQuestion(q, ascii) << "\n";
    for (const GrownTree::Line& line : lines) {
        std::string row = std::to_string(line.row);
        out << std::string(row_width - row.size(), ' ') << row << "  " << Padded(line.path, path_width) << "  "
            << Padded(line.text + (line.ticked ? tick : ""), text_width) << "  :" << line.rule;
        if (line.from > 0) out << " " << line.from;
        if (!line.name.empty()) out << " " << line.name;
        out << "\n";
    }
    std::vector<GrownTree::End> ends = tree.ends;
    std::sort(ends.begin(), ends.end(), [](const GrownTree::End& a, const GrownTree::End& b) { return a.path < b.path; });
    for (const GrownTree::End& end : ends) {
        out << std::string(row_width, ' ') << "  " << Padded(end.path, path_width) << (end.open ? (ascii ? "  o" : "  \u25CB") : (ascii ? "  x" : "  \u00D7"));
        for (int row : end.rows) out << " " << row;
        out << "\n";
    }
    const bool open = std::any_of(ends.begin(), ends.end(), [](const GrownTree::End& e) { return e.open; });
    // The "#" makes this a line the tree checker's reader passes over.
    out << "# " << shows << (open ? ": an open branch's atoms give a model\n" : ": every branch closes\n");
    return out.str();
}

}  // namespace models
