#pragma once

#include <gtest/gtest.h>

#include <string>

#include "trees/tree_checker.h"
#include "trees/tree_rules.h"
#include "trees/tree_text.h"

namespace trees_test {

// A tree read and checked with the shipped rules.
struct Checked {
    explicit Checked(const std::string& text) : tree(trees::ReadTree(text)) {
        report = trees::CheckTree(tree, *trees::ShippedTreeSet("basic"));
    }
    // The finding on a line of the text: a node's, or empty.
    const trees::NodeFinding* Node(std::size_t line) const {
        for (const auto& node : report.nodes)
            if (node.line == line) return &node;
        return nullptr;
    }
    // Every finding, for a failure's message.
    std::string Findings() const {
        std::string text;
        for (const auto& n : report.nodes)
            text += "line " + std::to_string(n.line) + " " + std::string(trees::StatusWord(n.status)) + " " + n.message + "\n";
        for (const auto& m : report.marks) text += "mark line " + std::to_string(m.line) + (m.right ? " ok " : " wrong ") + m.message + "\n";
        for (const auto& p : report.problems) text += "problem line " + std::to_string(p.line) + " " + p.message + "\n";
        for (const auto& b : report.unfinished) text += "unfinished " + b + "\n";
        return text;
    }

    trees::TreeText tree;
    trees::TreeReport report;
};

// The tree of the argument P → Q, Q ⊨ P, drawn as textbooks draw it: both branches open.
inline const char* const kAffirmingTheConsequent =
    "rules: basic\n"
    "tree: P -> Q, Q |= P\n"
    "1      P -> Q    *  :SM\n"
    "2      Q            :SM\n"
    "3      ~P           :SM\n"
    "4  L   ~P           :-> 1\n"
    "4  R   Q            :-> 1\n"
    "   L   o\n"
    "   R   o\n";

}  // namespace trees_test
