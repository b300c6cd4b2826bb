#include "trees/first_order_tree_text.h"

namespace trees {

TreeText TreeTextOf(const models::GrownTree& grown) {
    TreeText tree;
    tree.question.emplace();
    for (const models::GrownTree::Line& line : grown.lines) {
        TreeNode node;
        node.row = std::size_t(line.row);
        node.path = line.path;
        node.formula_text = line.text;
        node.resolved = line.ticked;
        node.root = line.rule == "SM";
        node.rule = line.rule;
        node.cited = std::size_t(line.from);
        node.name = line.name;
        tree.nodes.push_back(std::move(node));
    }
    for (const models::GrownTree::End& end : grown.ends) {
        TreeMark mark;
        mark.path = end.path;
        mark.closed = !end.open;
        for (int row : end.rows) mark.rows.push_back(std::size_t(row));
        tree.marks.push_back(std::move(mark));
    }
    return tree;
}

TreeText TreeTextOf(const models::WrittenTree& written) {
    TreeText tree;
    tree.question.emplace();
    for (const models::WrittenTree::Node& n : written.nodes) {
        TreeNode node;
        node.line = n.line;
        node.row = std::size_t(n.row);
        node.path = n.path;
        node.formula_text = n.text;
        node.resolved = n.ticked;
        node.root = n.root;
        node.rule = n.rule;
        node.cited = std::size_t(n.cited);
        node.name = n.name;
        tree.nodes.push_back(std::move(node));
    }
    for (const models::WrittenTree::End& e : written.ends) {
        TreeMark mark;
        mark.line = e.line;
        mark.path = e.path;
        mark.closed = e.closed;
        for (int row : e.rows) mark.rows.push_back(std::size_t(row));
        tree.marks.push_back(std::move(mark));
    }
    return tree;
}

}  // namespace trees
