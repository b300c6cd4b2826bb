/*
 * Works out where the parts of a drawn tree go: boxes for nodes, lines down to branches and an end
 * under each leaf. Nodes are grouped by path, their rows become levels, and two recursive walks
 * then start from the trunk. Width must run first, as it records the space a branch and those
 * beneath it need, which Place reads to centre them. Horizontal positions are in characters,
 * vertical ones in levels counted from 0.
 */
#include "trees/tree_layout.h"

#include <algorithm>
#include <map>
#include <set>

#include "logic/formula_lexer.h"

namespace trees {

namespace {

constexpr double kGap = 3;  // characters between two branches side by side

std::string Cut(const std::string& text, std::size_t widest) {
    if (logic::CharacterCount(text) <= widest) return text;
    std::string cut;
    std::size_t count = 0;
    // Keeps one character fewer than `widest` to leave room for the ellipsis: "abcdefg" cut to 5
    // gives "abcd…". The inner loop takes in UTF-8 continuation bytes, so a symbol such as → is
    // not split.
    for (std::size_t at = 0; at < text.size() && count + 1 < widest; ++count) {
        std::size_t length = 1;
        while (at + length < text.size() && (text[at + length] & 0xC0) == 0x80) ++length;
        cut += text.substr(at, length);
        at += length;
    }
    return cut + "…";
}

class Layouter {
public:
    Layouter(const TreeText& tree, logic::Symbols symbols, std::size_t widest)
        : tree_(tree), symbols_(symbols), widest_(widest), rules_(ShippedTreeSet(tree.rules)) {}

    TreeLayout Run() {
        std::set<std::size_t> rows;
        for (std::size_t i = 0; i < tree_.nodes.size(); ++i) {
            const TreeNode& node = tree_.nodes[i];
            if (!Reachable(node.path)) continue;
            on_path_[node.path].push_back(i);
            rows.insert(node.row);
        }
        std::size_t level = 0;
        // Levels close the gaps in the numbering: rows 1, 2 and 5 get levels 0, 1 and 2. Nodes
        // with the same row on separate branches share a level and line up.
        for (std::size_t row : rows) level_of_[row] = level++;
        for (const TreeMark& mark : tree_.marks)
            if (on_path_.contains(mark.path)) marks_.emplace(mark.path, &mark);
        if (on_path_.empty()) return layout_;
        Width("");
        Place("", 0, 0);
        layout_.width = widths_[""];
        for (const TreeLayout::End& end : layout_.ends) layout_.levels = std::max(layout_.levels, end.y + 1);
        for (const TreeLayout::Box& box : layout_.boxes) layout_.levels = std::max(layout_.levels, box.y + 1);
        return layout_;
    }

private:
    // The length limit also bounds how deep Width and Place recurse.
    bool Reachable(const std::string& path) const {
        return path.size() <= kMaxPathLength && path.find_first_not_of("LR") == std::string::npos;
    }

    // Gives, for example, "4  ~P  -> 1": the row, the formula, then the rule and the row it cites.
    // A formula that could not be read is shown as typed.
    std::string Label(const TreeNode& node) const {
        std::string formula = node.formula ? tree_.pool.Text(*node.formula, symbols_) : node.formula_text;
        // A rule by the name its set gives it first, in the drawing's symbols: "¬→", not "~->" as typed.
        const TreeRule* rule = rules_ ? rules_->Named(node.rule) : nullptr;
        std::string name = rule && symbols_ != logic::Symbols::Ascii ? rule->names.front() : node.rule;
        std::string why = node.root ? "SM" : node.rule.empty() ? "" : name + " " + std::to_string(node.cited) + (node.rest.empty() ? "" : " " + node.rest);
        return std::to_string(node.row) + "  " + Cut(formula, widest_) + (node.resolved ? " \u2713" : "") + (why.empty() ? "" : "  " + why);
    }

    std::vector<std::string> Children(const std::string& path) const {
        std::vector<std::string> children;
        for (const char* side : {"L", "R"})
            if (on_path_.contains(path + side)) children.push_back(path + side);
        return children;
    }

    // A branch is as wide as its widest label or its children side by side, whichever is more, and
    // at least 3. Children 10 and 12 wide take 10 + 3 + 12 = 25, which wins over a label of 18.
    double Width(const std::string& path) {
        double own = 3;
        for (std::size_t i : on_path_[path]) own = std::max(own, double(logic::CharacterCount(Label(tree_.nodes[i]))));
        double below = 0;
        std::vector<std::string> children = Children(path);
        for (const std::string& child : children) below += Width(child);
        if (children.size() > 1) below += kGap * double(children.size() - 1);
        return widths_[path] = std::max(own, below);
    }

    // Places a branch whose span starts at `left`; `from` is the level its first node hangs
    // from (its parent's last level), for the line above it.
    void Place(const std::string& path, double left, std::size_t from) {
        double width = widths_[path];
        std::vector<std::string> children = Children(path);
        double below = 0;
        for (const std::string& child : children) below += widths_[child];
        if (children.size() > 1) below += kGap * double(children.size() - 1);
        double centre = left + width / 2;
        const std::vector<std::size_t>& nodes = on_path_[path];
        std::size_t last = from;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const TreeNode& node = tree_.nodes[nodes[k]];
            std::size_t y = level_of_[node.row];
            layout_.boxes.push_back({nodes[k], centre, y, Label(node), path});
            if (k == 0 && !path.empty()) layout_.lines.push_back({parent_x_[path], centre, from, y});
            last = y;
        }
        // Centres the children as a group: with left 0, width 31 and children taking 25, they
        // start at 15.5 - 12.5 = 3.
        double child_left = centre - below / 2;
        for (const std::string& child : children) {
            // Must be set before the recursive call, which reads it to draw the child's line.
            parent_x_[child] = centre;
            Place(child, child_left, last);
            child_left += widths_[child] + kGap;
        }
        // An unmarked leaf ends in "…", an open one in "○" and a closed one in "×", the last two
        // followed by the mark's rows, as "× 2 5". A mark on a branch with children is not drawn.
        if (children.empty()) {
            auto mark = marks_.find(path);
            std::string label = "\u2026";
            bool closed = false;
            if (mark != marks_.end()) {
                closed = mark->second->closed;
                label = closed ? "\u00D7" : "\u25CB";
                for (std::size_t row : mark->second->rows) label.append(" ").append(std::to_string(row));
            }
            layout_.ends.push_back({path, centre, last + 1, closed, label});
        }
    }

    const TreeText& tree_;
    logic::Symbols symbols_;
    std::size_t widest_;
    const TreeRuleSet* rules_;  // the shipped set the tree names, for its rules' names
    TreeLayout layout_;
    std::map<std::string, std::vector<std::size_t>> on_path_;
    std::map<std::string, const TreeMark*> marks_;
    std::map<std::string, double> widths_, parent_x_;
    std::map<std::size_t, std::size_t> level_of_;
};

}  // namespace

TreeLayout LayOut(const TreeText& tree, logic::Symbols symbols, std::size_t widest) { return Layouter(tree, symbols, widest).Run(); }

}  // namespace trees
