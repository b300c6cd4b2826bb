// The grower against an independent truth table, and the checker against trees spoiled on
// purpose.
#include <gtest/gtest.h>

#include <random>

#include "../logic/formula_oracle.h"
#include "trees/tree_grower.h"
#include "trees/tree_writer.h"

namespace {

// Three letters give a table of 1 << 3 = 8 rows, small enough to walk in full for each question.
constexpr int kLetters = 3;

// A random question of each kind, and whether its tree must close, by the oracle's table.
struct Question {
    // Written in the notation the tree reader takes: one formula, "premises |= conclusion", or
    // formulas joined by "; ".
    std::string text;
    bool closes = false;
};

// The remainder of seed by 3 picks the kind: 0 is one formula, 1 an argument, 2 a set of formulas
// held together. The oracle then walks the table for a row that keeps the tree open, and the tree
// must close exactly when there is none. Seed 4, for example, gives kind 1, an argument with none
// to two premises.
Question MakeQuestion(unsigned seed) {
    oracle::Generator generator(seed, kLetters);
    int kind = seed % 3, count = kind == 0 ? 1 : 1 + generator.Pick(3);
    std::vector<std::shared_ptr<oracle::Tree>> formulas;
    for (int i = 0; i < count; ++i) formulas.push_back(generator.Make(1 + generator.Pick(3)));
    Question question;
    for (int i = 0; i < count; ++i) {
        bool last = i + 1 == count;
        question.text += generator.Write(*formulas[i]);
        if (!last) question.text += kind == 2 ? "; " : ", ";
    }
    // The comma-joined text is thrown away and written again with "|=" before the last formula.
    // With a count of 1 the loop writes no premise, and the text is "|= " and the conclusion
    // alone.
    if (kind == 1) {  // an argument: the last formula is the conclusion
        question.text.clear();
        for (int i = 0; i + 1 < count; ++i) question.text += generator.Write(*formulas[i]) + (i + 2 < count ? ", " : " ");
        question.text += "|= " + generator.Write(*formulas.back());
    }
    // One formula without a semicolon would have the same form as kind 0, so it is written twice.
    // Repeating it does not change which rows make the whole set true.
    if (kind == 2 && count == 1) question.text += "; " + generator.Write(*formulas[0]);
    bool found = false;  // a row that keeps the tree open
    for (int row = 0; row < (1 << kLetters) && !found; ++row) {
        std::vector<bool> values;
        // Bit v of the row number is the value of letter v: row 5, binary 101, makes letters 0 and
        // 2 true and letter 1 false.
        for (int v = 0; v < kLetters; ++v) values.push_back((row >> v) & 1);
        bool all = true;
        // With a single formula this loop runs no times and all stays true, so an argument without
        // premises is open on any row that makes its conclusion false.
        for (int i = 0; i + 1 < count; ++i) all = all && oracle::Value(*formulas[i], values);
        bool last = oracle::Value(*formulas.back(), values);
        // An open branch stands for a counterexample in kinds 0 and 1, a row where the last
        // formula fails, but for a model in kind 2, a row where every formula holds.
        if (kind == 0) found = !last;
        if (kind == 1) found = all && !last;
        if (kind == 2) found = all && last;
    }
    question.closes = !found;
    return question;
}

const trees::TreeRuleSet& Basic() { return *trees::ShippedTreeSet("basic"); }

// Writes the tree out with an empty report, reads that text back and checks what was read, so a
// fault in the writer, the reader or the checker shows up in the report. The tree read is moved
// out to the caller only after the check has used it.
trees::TreeReport Reread(const trees::TreeText& tree, logic::Symbols symbols, trees::TreeText* read = nullptr) {
    trees::TreeText again = trees::ReadTree(trees::WriteTree(tree, Basic(), symbols, trees::TreeReport{}));
    trees::TreeReport report = trees::CheckTree(again, Basic());
    if (read) *read = std::move(again);
    return report;
}

TEST(TreeProperty, EveryGrownTreeIsReadBackCompleteWithTheTablesVerdict) {
    int grown = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Question question = MakeQuestion(seed);
        trees::TreeText tree;
        try {
            tree = trees::GrowTree(question.text, Basic());
        } catch (const trees::TreeTooLarge&) {
            // A seed whose tree is too large is passed over. The count after the loop keeps this
            // rare: with 400 seeds and more than 390 grown, at most 9 may be skipped.
            continue;
        }
        ASSERT_TRUE(tree.question.has_value()) << question.text;
        ++grown;
        // Odd seeds are written with the logic symbols and even ones in ASCII, so both notations
        // make the round trip.
        logic::Symbols symbols = seed % 2 ? logic::Symbols::Logic : logic::Symbols::Ascii;
        trees::TreeText read;
        trees::TreeReport report = Reread(tree, symbols, &read);
        std::string findings;
        // Gathers only what was found wrong, for the message of the assertion below.
        for (const auto& n : report.nodes) if (n.status != trees::NodeStatus::Ok) findings += std::to_string(n.line) + " " + n.message + "\n";
        for (const auto& m : report.marks) if (!m.right) findings += std::to_string(m.line) + " " + m.message + "\n";
        for (const auto& p : report.problems) findings += p.message + "\n";
        ASSERT_TRUE(report.complete) << question.text << "\n" << trees::WriteTree(tree, Basic(), symbols, report) << findings;
        // Completeness alone would not show that the tree answers the question rightly, so the
        // open branches and the verdict are each held against the oracle's table.
        EXPECT_EQ(report.open.empty(), question.closes) << question.text;
        EXPECT_EQ(report.verdict, read.question->Verdict(question.closes)) << question.text;
    }
    EXPECT_GT(grown, 390);
}

// A split that no branch closes through is left out of a closed tree: A ∨ B is split first
// (no split closes a branch at once), and nothing below needs A or B.
TEST(TreeProperty, AClosedTreeLeavesOutTheSplitsNoBranchClosesThrough) {
    trees::TreeText tree = trees::GrowTree("A V B, C V D, C -> E & F, D -> E & F, ~E |= G", Basic());
    ASSERT_TRUE(tree.question.has_value());
    // The count is 6 roots (five premises and the negated conclusion), 2 nodes for the split of C
    // V D, and on each of its two branches 2 for the conditional and 2 for E & F: 6 + 2 + 2 * 4 =
    // 16.
    EXPECT_EQ(tree.nodes.size(), 16u);  // 36 with the split of A ∨ B kept
    // A V B is the first premise, so it stands on row 1, and a node below the roots that cites row
    // 1 could only come from splitting it.
    for (const trees::TreeNode& node : tree.nodes) EXPECT_FALSE(!node.root && node.cited == 1) << node.row << " " << node.path;
    trees::TreeText read;
    trees::TreeReport report = Reread(tree, logic::Symbols::Ascii, &read);
    EXPECT_TRUE(report.complete);
    EXPECT_TRUE(report.open.empty());
}

// Each branch takes its own best split: four pigeons in three holes close well inside the limit.
TEST(TreeProperty, EachBranchTakesItsOwnBestSplit) {
    std::string question;
    // Names the letter for pigeon p in hole h: hole(2, 3) is "P23".
    auto hole = [](int p, int h) { return "P" + std::to_string(p) + std::to_string(h); };
    // Four sentences put each pigeon in some hole. The loops after them add 3 holes times 6 pairs,
    // 18 sentences saying that no two pigeons share one, so no row makes all 22 true.
    for (int p = 1; p <= 4; ++p) question += (p > 1 ? " ; " : "") + hole(p, 1) + " V " + hole(p, 2) + " V " + hole(p, 3);
    for (int h = 1; h <= 3; ++h)
        for (int p = 1; p <= 4; ++p)
            for (int q = p + 1; q <= 4; ++q) question += " ; ~(" + hole(p, h) + " & " + hole(q, h) + ")";
    trees::TreeText tree = trees::GrowTree(question, Basic());
    ASSERT_TRUE(tree.question.has_value());
    EXPECT_LT(tree.nodes.size(), 200u);  // past 5,000 when every branch took the same split
    trees::TreeText read;
    EXPECT_TRUE(Reread(tree, logic::Symbols::Ascii, &read).complete);
}

// Spoil one thing of a right tree: it is never called complete unless it is still right, and
// a spoiled tree the checker passes still shows the table's verdict.
TEST(TreeProperty, ASpoiledTreeIsNeverCalledComplete) {
    // The fixed seed repeats the same picks from run to run with the same standard library.
    std::mt19937 random(20261215);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Question question = MakeQuestion(seed);
        trees::TreeText tree = trees::GrowTree(question.text, Basic());
        // Very small trees are passed over before anything is picked from them.
        if (tree.nodes.size() < 3) continue;
        // Picks an index from 0 to n - 1. n must be at least 1, because n - 1 is unsigned and
        // would wrap round at 0.
        auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        for (int kind = 0; kind < 6; ++kind) {
            // Each kind starts from a fresh copy, so exactly one thing is spoiled at a time; node
            // below refers into this copy and not into the grown tree.
            trees::TreeText spoiled = tree;
            trees::TreeNode& node = spoiled.nodes[pick(spoiled.nodes.size())];
            bool always_wrong = true;
            std::string what;
            switch (kind) {
                case 0:
                    node.formula = spoiled.pool.Make(logic::Op::And, *node.formula, spoiled.pool.Letter("Zq"));
                    what = "a formula changed";
                    break;
                case 1:
                    // node is a reference into the vector, so its address less the start of the
                    // data is its index. After the erase it no longer names the same node and must
                    // not be used.
                    spoiled.nodes.erase(spoiled.nodes.begin() + (&node - spoiled.nodes.data()));
                    what = "a node left out";
                    break;
                case 2:
                    // Inside the switch, continue moves the enclosing loop on to the next kind, so
                    // nothing is checked for this one.
                    if (spoiled.marks.empty()) continue;
                    spoiled.marks.erase(spoiled.marks.begin() + pick(spoiled.marks.size()));
                    what = "a mark left out";
                    break;
                case 3: {
                    trees::TreeMark& mark = spoiled.marks[pick(spoiled.marks.size())];
                    mark.closed = !mark.closed;
                    // A mark turned to closed is given two rows to cite, and one turned to open
                    // loses those it had, so its rows agree in form with its new state.
                    mark.rows = mark.closed ? std::vector<std::size_t>{1, 2} : std::vector<std::size_t>{};
                    what = "a mark turned";
                    break;
                }
                case 4:
                    if (node.path.empty()) node.path = "L";
                    else node.path.back() = node.path.back() == 'L' ? 'R' : 'L';
                    what = "a path changed";
                    break;
                default:
                    if (node.root) continue;
                    // The new citation lies between 1 and the last node's row. It may be the old
                    // one, or another row that justifies the node as well, so the tree can still
                    // be right; that is why a complete report is allowed here and only its verdict
                    // is checked.
                    node.cited = 1 + pick(spoiled.nodes.back().row);
                    always_wrong = false;
                    what = "a citation changed";
                    break;
            }
            trees::TreeReport report = Reread(spoiled, logic::Symbols::Ascii);
            if (always_wrong) {
                EXPECT_FALSE(report.complete) << question.text << ": " << what << "\n"
                                              << trees::WriteTree(spoiled, Basic(), logic::Symbols::Ascii, report);
            } else if (report.complete) {
                EXPECT_EQ(report.open.empty(), question.closes) << question.text << ": " << what;
            }
        }
    }
}

// Each of the 14 disjunctions splits every open branch in two, and with no negated A or B nothing
// closes, so a full tree would have 2^14 = 16384 branches. The second question has two
// disjunctions and needs only 4.
TEST(TreeProperty, RefusesToGrowPastItsLimit) {
    std::string question;
    for (int i = 0; i < 14; ++i) question += (i ? " & " : "") + std::string("(A") + std::to_string(i) + " V B" + std::to_string(i) + ")";
    EXPECT_THROW(trees::GrowTree(question + " |= C", Basic()), trees::TreeTooLarge);
    EXPECT_NO_THROW(trees::GrowTree("(A0 V B0) & (A1 V B1) |= C", Basic()));
}

}  // namespace
