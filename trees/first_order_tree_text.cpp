/*
 * Copies a first-order tree, whether the prover grew it or a student wrote it, into the common
 * TreeText form. Both overloads pass their nodes through NodeOf and their branch ends through
 * MarkOf, so the two sources come out alike. Sentences are carried as text; no parsed formula is
 * set.
 */
#include "trees/first_order_tree_text.h"

namespace trees {

namespace {

// A node as a tree's text holds it, from the fields both kinds of first-order tree have.
TreeNode NodeOf(std::size_t line, int row, const std::string& path, const std::string& text, bool ticked, const std::string& rule, int cited,
                const std::string& rest) {
    TreeNode node;
    node.line = line;
    node.row = std::size_t(row);
    node.path = path;
    node.formula_text = text;
    node.resolved = ticked;
    node.root = rule == "SM";
    node.rule = rule;
    node.cited = std::size_t(cited);
    node.rest = rest;
    return node;
}

TreeMark MarkOf(std::size_t line, const std::string& path, bool closed, const std::vector<int>& rows) {
    TreeMark mark;
    mark.line = line;
    mark.path = path;
    mark.closed = closed;
    for (int row : rows) mark.rows.push_back(std::size_t(row));
    return mark;
}

}  // namespace

TreeText TreeTextOf(const models::GrownTree& grown) {
    TreeText tree;
    // An engaged but default question, so a test for whether the tree has one succeeds.
    tree.question.emplace();
    tree.first_order = true;
    for (const models::GrownTree::Line& l : grown.lines) tree.nodes.push_back(NodeOf(0, l.row, l.path, l.text, l.ticked, l.rule, l.from, l.name));
    // The prover records whether an end is open, a mark whether it is closed, hence the negation.
    for (const models::GrownTree::End& e : grown.ends) tree.marks.push_back(MarkOf(0, e.path, !e.open, e.rows));
    return tree;
}

TreeText TreeTextOf(const models::WrittenTree& written) {
    TreeText tree;
    tree.question.emplace();
    tree.first_order = true;
    for (const models::WrittenTree::Node& n : written.nodes) tree.nodes.push_back(NodeOf(n.line, n.row, n.path, n.text, n.ticked, n.rule, n.cited, n.rest));
    for (const models::WrittenTree::End& e : written.ends) tree.marks.push_back(MarkOf(e.line, e.path, e.closed, e.rows));
    return tree;
}

}  // namespace trees
