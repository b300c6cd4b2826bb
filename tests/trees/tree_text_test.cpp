/*
 * Checks how the text of a tree becomes nodes, marks and a question. The reader does not throw on
 * bad input in these tests: a fault in one line stays with its node or mark and reading goes on,
 * while a fault of the whole text or its question goes into the list of problems. The tests
 * therefore look at the problems first and at the parts afterwards.
 */
#include <gtest/gtest.h>

#include "trees/tree_text.h"
#include "tree_fixture.h"

namespace {

using trees::ReadTree;

TEST(TreeText, ReadsNodesMarksAndTheQuestion) {
    trees::TreeText tree = ReadTree(trees_test::kAffirmingTheConsequent);
    ASSERT_TRUE(tree.problems.empty()) << tree.problems[0].message;
    ASSERT_TRUE(tree.question.has_value());
    EXPECT_EQ(tree.question->kind, logic::Question::Argument);
    ASSERT_EQ(tree.question->roots.size(), 3u);
    // The third root is the conclusion P negated, as the tree starts from the premises and the
    // denied conclusion.
    EXPECT_EQ(tree.pool.Text(tree.question->roots[2]), "¬P");
    ASSERT_EQ(tree.nodes.size(), 5u);
    EXPECT_TRUE(tree.nodes[0].root);
    EXPECT_TRUE(tree.nodes[0].resolved);
    EXPECT_EQ(tree.nodes[3].path, "L");
    EXPECT_EQ(tree.nodes[3].rule, "->");
    EXPECT_EQ(tree.nodes[3].cited, 1u);
    EXPECT_EQ(tree.nodes[4].line, 7u);
    ASSERT_EQ(tree.marks.size(), 2u);
    EXPECT_FALSE(tree.marks[1].closed);
    EXPECT_EQ(tree.marks[1].path, "R");
}

// A leading word of L and R is a path only when a formula follows it; letters named L, R, x
// and o stay letters.
TEST(TreeText, TellsPathsAndMarksFromLetters) {
    // In "3 R :& 1" nothing but the rule follows R, so R is the formula; in "5 L ~x" a formula
    // follows, so L is the path. A line without a row number, such as "R ○", is a mark.
    trees::TreeText tree = ReadTree(
        "tree: R & L; x -> o\n"
        "1 R & L :SM\n"
        "2 x -> o ✓ :SM\n"
        "3 R :& 1\n"
        "4 L :& 1\n"
        "5 L ~x :-> 2\n"
        "5 R o :-> 2\n"
        "L × 4 5\n"
        "R ○\n");
    ASSERT_TRUE(tree.problems.empty()) << tree.problems[0].message;
    EXPECT_EQ(tree.nodes[2].path, "");
    EXPECT_EQ(tree.nodes[2].formula_text, "R");
    EXPECT_EQ(tree.nodes[3].formula_text, "L");
    EXPECT_EQ(tree.nodes[4].path, "L");
    EXPECT_EQ(tree.nodes[5].formula_text, "o");
    // The ✓ after the formula sets this, just as * does in the fixture.
    EXPECT_TRUE(tree.nodes[1].resolved);
    ASSERT_EQ(tree.marks.size(), 2u);
    EXPECT_TRUE(tree.marks[0].closed);
    EXPECT_EQ(tree.marks[0].rows, (std::vector<std::size_t>{4, 5}));
    // The ";" between the formulas makes the question one of consistency, and both formulas are
    // roots as they stand.
    EXPECT_EQ(tree.question->kind, logic::Question::Consistency);
    EXPECT_EQ(tree.question->roots.size(), 2u);
}

TEST(TreeText, KeepsEachUnreadableLinesFaultAndReadsOn) {
    struct Case {
        const char* line;
        const char* fault;
    } cases[] = {
        {"x P :SM", "starts with its row number"},
        {"2 P & :SM", "column"},
        {"2 P :", "SM for a root sentence"},
        {"2 P :->", "the row it decomposes"},
        {"L x 2 3 4", "two rows"},
        {"L o 3", "o cites no rows"},
        {"L closed", "a branch's end is x"},
    };
    for (const Case& c : cases) {
        // The bad line stands before a good one, so the last node shows whether reading went on.
        trees::TreeText tree = ReadTree(std::string("tree: P\n") + c.line + "\n1 ~P :SM\n");
        // Two nodes mean the bad line was kept as a node, ahead of the good one. Otherwise the
        // fault is looked for on the first mark, as with "L x 2 3 4".
        std::string fault = tree.nodes.size() == 2 ? tree.nodes[0].fault : tree.marks.empty() ? "" : tree.marks[0].fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.line << " -> " << fault;
        EXPECT_EQ(tree.nodes.back().formula_text, "~P") << c.line;
    }
}

TEST(TreeText, RefusesTextsThatAreNoTree) {
    EXPECT_NE(ReadTree("1 P :SM\n").problems.at(0).message.find("begins with its question"), std::string::npos);
    trees::TreeText bad = ReadTree("tree: P &\n");
    ASSERT_FALSE(bad.question);
    EXPECT_EQ(bad.problems.at(0).line, 1u);
    // "tree: P &" has nine characters, so column 10 is just past the end, where the second operand
    // is missing.
    EXPECT_EQ(bad.problems.at(0).column, 10u);
    // The byte 0xFF occurs in no valid UTF-8 text.
    trees::TreeText bytes = ReadTree("tree: P\n1 \xff :SM\n");
    EXPECT_NE(bytes.problems.at(0).message.find("not UTF-8"), std::string::npos);
    EXPECT_EQ(bytes.problems.at(0).line, 2u);
    // One byte more than the limit is enough to be refused.
    EXPECT_NE(ReadTree(std::string(trees::kMaxTreeBytes + 1, ' ')).problems.at(0).message.find("at most"), std::string::npos);
}

}  // namespace
