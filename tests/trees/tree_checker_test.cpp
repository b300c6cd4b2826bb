#include <gtest/gtest.h>

#include "tree_fixture.h"
#include "trees/tree_hint.h"

namespace {

using trees::NodeStatus;
using trees_test::Checked;

// Right and complete trees, as a student writes them, with what each shows.
TEST(TreeChecker, AcceptsClassicTreesWithTheirVerdicts) {
    // In these texts SM marks a root sentence, ":-> 1" names the rule and the row it decomposes,
    // and both ✓ and * tick a row as resolved. L or R before a formula names its branch, and none
    // means the trunk. A mark "x 2 4" closes a branch by two contradicting rows, and "o" declares
    // it open.
    struct Case {
        // The two sides of a split share row numbers, so a row in a mark is read on the marked
        // branch. In the P <-> Q tree, row 5 is Q on L and ¬Q on R; "R x 2 5" therefore pairs Q
        // from row 2 with ¬Q.
        const char* text;
        // The wording follows the form of the question: premises |= conclusion is valid or not
        // valid, a single formula can be a tautology, and sentences parted by ";" can be
        // inconsistent. For the first two the root holds the negated conclusion or formula; for
        // the last it holds the sentences as given.
        const char* verdict;
        const char* open;  // the first open branch's letters
    } cases[] = {
        {trees_test::kAffirmingTheConsequent, "not valid", "P=F Q=T"},
        {"tree: P -> Q, P |= Q\n1 P -> Q ✓ :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\n4 R Q :-> 1\nL × 2 4\nR × 3 4\n", "valid", ""},
        {"tree: P V ~P\n1 ~(P V ~P) * :SM\n2 ~P :~v 1\n3 ~~P * :~v 1\n4 P :~~ 3\nx 2 4\n", "a tautology", ""},
        {"tree: P & Q; ~P V ~Q\n1 P & Q * :SM\n2 ~P V ~Q * :SM\n3 P :& 1\n4 Q :& 1\n5 L ~P :v 2\n5 R ~Q :v 2\nL x 3 5\nR x 4 5\n",
         "inconsistent", ""},
        {"tree: P <-> Q, Q |= P\n1 P <-> Q * :SM\n2 Q :SM\n3 ~P :SM\n4 L P :<-> 1\n5 L Q :<-> 1\n4 R ~P :<-> 1\n5 R ~Q :<-> 1\n"
         "L x 3 4\nR x 2 5\n",
         "valid", ""},
        {"tree: P xor Q |= P\n1 P xor Q * :SM\n2 ~P :SM\n3 L P :xor 1\n4 L ~Q :xor 1\n3 R ~P :xor 1\n4 R Q :xor 1\nL x 2 3\nR o\n",
         "not valid", "P=F Q=T"},
        {"tree: ~(P <-> Q) |= P V Q\n1 ~(P <-> Q) * :SM\n2 ~(P V Q) * :SM\n3 ~P :~v 2\n4 ~Q :~v 2\n5 L P :~<-> 1\n6 L ~Q :~<-> 1\n"
         "5 R ~P :~<-> 1\n6 R Q :~<-> 1\nL x 3 5\nR x 4 6\n",
         "valid", ""},
        {"tree: P |= Q\n1 P :SM\n2 ~Q :SM\no\n", "not valid", "P=T Q=F"},
        {"tree: P nor Q |= ~P & R\n1 P nor Q * :SM\n2 ~(~P & R) * :SM\n3 ~P :nor 1\n4 ~Q :nor 1\n5 L ~~P * :~& 2\n5 R ~R :~& 2\n"
         "6 L P :~~ 5\nL x 3 6\nR o\n",
         "not valid", "P=F Q=F R=F"},
    };
    for (const Case& c : cases) {
        Checked checked(c.text);
        EXPECT_TRUE(checked.report.complete) << c.text << checked.Findings();
        EXPECT_EQ(checked.report.verdict, c.verdict) << c.text;
        // The field both selects the check and holds the expected letters: a case that lists none
        // must end with no open branch in the report.
        if (*c.open) {
            // An assertion, not an expectation, because front() on an empty list is undefined. It
            // leaves the whole test, so later cases do not run after it fails.
            ASSERT_FALSE(checked.report.open.empty()) << c.text;
            // The letters come from the literals on the branch. In the xor tree, branch R holds ¬P
            // at row 3 and Q at row 4, which gives P=F Q=T.
            EXPECT_EQ(trees::DescribeOpen(checked.report.open.front()), c.open) << c.text;
        } else {
            EXPECT_TRUE(checked.report.open.empty()) << c.text;
        }
        EXPECT_EQ(trees::TreeHint(checked.tree, *trees::ShippedTreeSet("basic"), checked.report), "") << c.text;
    }
}

// An open branch may leave a letter of the question free.
TEST(TreeChecker, NamesALetterAnOpenBranchLeavesFree) {
    Checked checked("tree: P V Q\n1 ~(P V Q) * :SM\n2 ~P :~v 1\n3 ~Q :~v 1\no\n");
    ASSERT_TRUE(checked.report.complete) << checked.Findings();
    // Branch R holds Q -> P, which splits again, so its children are named RL and RR. RR closes on
    // ¬P and P, while L and RL stay open.
    Checked free("tree: P -> (Q -> P), R |= P\n1 P -> (Q -> P) * :SM\n2 R :SM\n3 ~P :SM\n4 L ~P :-> 1\n4 R Q -> P * :-> 1\n"
                 "5 RL ~Q :-> 4\n5 RR P :-> 4\nL o\nRL o\nRR x 3 5\n");
    ASSERT_TRUE(free.report.complete) << free.Findings();
    // Entry 0 must be branch L, which took ¬P from row 1 and so never meets a literal of Q: with
    // P=F and R=T, either value of Q makes the roots true. Branch RL is open too, but its ¬Q
    // settles Q.
    EXPECT_EQ(trees::DescribeOpen(free.report.open.at(0)), "P=F R=T, Q free");
}

// A tree with no ✓ at all is not complete: every sentence done with and left unticked is named at
// its line, and the hint names the first.
TEST(TreeChecker, NamesEveryDecomposedSentenceLeftUnticked) {
    // Rows 1 and 3 have all their outputs written and both branches are marked rightly, so the
    // missing ticks are the only thing left to report.
    Checked checked("tree: (P & Q) V R |= P\n1 (P & Q) V R :SM\n2 ~P :SM\n3 L P & Q :v 1\n3 R R :v 1\n4 L P :& 3\n5 L Q :& 3\n"
                    "L x 2 4\nR o\n");
    EXPECT_FALSE(checked.report.complete);
    std::vector<std::string> unticked;
    // The list of mark findings also covers the closing and open marks of branches, so the ticks
    // are picked out by kind.
    for (const trees::MarkFinding& m : checked.report.marks)
        if (m.kind == trees::MarkFinding::Kind::Unticked) unticked.push_back(std::to_string(m.line) + ": " + m.message);
    // The number in front is the line of the text, the one in the message is the row. The order
    // matters too: the findings are expected from the top down.
    EXPECT_EQ(unticked, (std::vector<std::string>{"2: row 1 is decomposed: mark it ✓", "4: row 3 is decomposed: mark it ✓"}));
    EXPECT_EQ(trees::TreeHint(checked.tree, *trees::ShippedTreeSet("basic"), checked.report),
              "mark row 1 resolved with ✓ (or *): it is decomposed");
    // The same tree with rows 1 and 3 ticked is complete, which shows that nothing else held the
    // first one back.
    Checked ticked("tree: (P & Q) V R |= P\n1 (P & Q) V R * :SM\n2 ~P :SM\n3 L P & Q * :v 1\n3 R R :v 1\n4 L P :& 3\n5 L Q :& 3\n"
                   "L x 2 4\nR o\n");
    EXPECT_TRUE(ticked.report.complete) << ticked.Findings();
}

// A faulty tree of a valid argument: its wrong ○ carries the fault at its own line, no
// countermodel is shown that does not make the root true, and the verdict is the question's.
TEST(TreeChecker, AWrongOpenBranchIsNamedAtItsMarkAndTheVerdictIsTheQuestions) {
    // The fault is row 4 on branch R, which says P where → gives Q. The branch then holds P, ¬Q
    // and P, so no pair on it closes it and the "o" looks plausible.
    Checked checked("tree: P -> Q, P |= Q\n1 P -> Q * :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\n4 R P :-> 1\nL x 2 4\nR o\n");
    EXPECT_FALSE(checked.report.complete);
    // The verdict answers the question itself, since P → Q and P do entail Q whatever this tree
    // claims.
    EXPECT_EQ(checked.report.verdict, "valid");
    // Branch R reads as P=T Q=F, which makes the root P → Q false, so it must not be offered as a
    // countermodel.
    EXPECT_TRUE(checked.report.open.empty());
    for (const trees::TreeProblem& p : checked.report.problems) EXPECT_NE(p.line, 1u) << p.message;  // nothing on the header
    bool at_mark = false;
    for (const trees::MarkFinding& m : checked.report.marks)
        if (m.line == 8) at_mark = !m.right && m.message.starts_with("branch R is marked open, but its letters (P=T Q=F) do not make P → Q true");
    EXPECT_TRUE(at_mark) << checked.Findings();
}

// The usual ways of writing a split wrongly are each told what to write and where.
TEST(TreeChecker, ASplitWrittenInTheWrongPlaceIsToldWhereItsOutputsGo) {
    const std::string top = "tree: P -> Q, Q -> R |= R\n1 P -> Q * :SM\n2 Q -> R * :SM\n3 ~R :SM\n4 L ~P :-> 1\n4 R Q :-> 1\n";
    struct Case {
        const char* rest;
        const char* says;
    } cases[] = {
        // both outputs on one branch
        {"5 R ~Q :-> 2\n6 R R :-> 2\n", "line 7 wrong a split's outputs begin two new branches, and branch R already holds other rows: "
                                        "→ splits branch R: write ¬Q on branch RL and R on branch RR"},
        // the second split's branches named as the first's
        {"5 L ~Q :-> 2\n5 R R :-> 2\n", "line 7 wrong a split's outputs begin two new branches, and branch L already holds other rows: "
                                        "→ splits branch L: write ¬Q on branch LL and R on branch LR"},
    };
    for (const Case& c : cases) {
        Checked checked(top + c.rest);
        EXPECT_NE(checked.Findings().find(c.says), std::string::npos) << c.rest << checked.Findings();
    }
}

// The root and a rule's outputs are lists: a formula given twice may stand twice, not thrice.
TEST(TreeChecker, AFormulaGivenTwiceStandsTwice) {
    // P ∧ P yields P as two outputs. The first tree writes both and the second only one, and
    // either counts as fully decomposed. The third has S twice among its premises, so S may stand
    // at rows 1 and 2 of the root.
    for (const char* text : {"tree: P & P |= P\n1 P & P * :SM\n2 ~P :SM\n3 P :& 1\n4 P :& 1\nx 2 3\n",
                             "tree: P & P |= P\n1 P & P * :SM\n2 ~P :SM\n3 P :& 1\nx 2 3\n",
                             "tree: S, S |= S V R\n1 S :SM\n2 S :SM\n3 ~(S V R) * :SM\n4 ~S :~v 3\n5 ~R :~v 3\nx 1 4\n"}) {
        Checked checked(text);
        EXPECT_TRUE(checked.report.complete) << text << checked.Findings();
    }
    // Row 5 is a third P where the rule has two outputs to give, and the message points back to
    // row 3, the first copy.
    Checked thrice("tree: P & P |= P\n1 P & P * :SM\n2 ~P :SM\n3 P :& 1\n4 P :& 1\n5 P :& 1\nx 2 3\n");
    EXPECT_NE(thrice.Findings().find("repeats row 3"), std::string::npos) << thrice.Findings();
}

// Each fault is named at its line with its kind; one line of the tree above is replaced.
TEST(TreeChecker, NamesEachNodeFaultAtItsLine) {
    struct Case {
        const char* tree;
        // Counted over the text with its header, so it can run ahead of the row number by more
        // than one once a split writes a row on both branches.
        std::size_t line;
        NodeStatus status;
        const char* message;
    } cases[] = {
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 5\n4 R Q :-> 1\n", 5, NodeStatus::Wrong,
         "row 5 is not above this node"},
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :=> 1\n", 5, NodeStatus::Wrong, "no tree rule is called \"=>\""},
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :& 1\n", 5, NodeStatus::Wrong,
         "∧ decomposes a conjunction, and row 1 is a conditional; → fits it"},
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 ~P :-> 1\n", 5, NodeStatus::Wrong, "→ splits the branch"},
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\n4 R Q :-> 1\n5 LRL P :SM\n", 7, NodeStatus::Wrong,
         "branch LRL grows from branch LR, which has no node yet"},
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\n4 R Q :-> 1\n5 P :SM\n", 7, NodeStatus::Wrong,
         "the trunk has split in two"},
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 Q :SM\n", 4, NodeStatus::Wrong, "Q is not a root sentence of the question"},
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L P :-> 1\n", 5, NodeStatus::NotTheOutput,
         "→ applied to row 1 gives ¬P on one branch and Q on the other, not P"},
        {"tree: A & B\n1 ~(A & B) :SM\n2 L ~A :~& 1\n2 R ~B :~& 1\n3 L ~A :~& 1\n", 5, NodeStatus::Wrong, "repeats row 2"},
        {"tree: A & B |= A\n1 A & B :SM\n2 ~A :SM\n3 A :& 1\n4 B :& 1\n5 A :& 1\n", 6, NodeStatus::Wrong, "repeats row 3"},
        {"tree: A & B, C V D |= A\n1 A & B :SM\n2 C V D :SM\n3 ~A :SM\n4 L C :v 2\n4 R D :v 2\n5 A :& 1\n6 L A :& 1\n", 7,
         NodeStatus::Wrong, "the trunk has split"},
        {"tree: A & B, C V D |= A\n1 A & B :SM\n2 C V D :SM\n3 ~A :SM\n4 A :& 1\n5 B :& 1\n6 L C :v 2\n6 R D :v 2\n7 L A :& 1\n", 9,
         NodeStatus::Wrong, "row 1 is already decomposed on this branch, on the trunk"},
        {"tree: A & B |= A\n1 A & B :SM\n2 ~A :SM\n4 A :& 1\n3 B :& 1\n", 5, NodeStatus::Wrong, "rows increase down a branch"},
        {"tree: A |= A\n1 ~A :SM\n2 A :SM\n", 2, NodeStatus::Ok, ""},
        {"tree: (A V B) & C |= A\n1 (A V B) & C :SM\n2 ~A :SM\n3 A & B :& 1\n4 C :& 1\n5 A :& 3\n6 B :& 3\n", 7, NodeStatus::CarriedOver,
         "follows rightly from row 3, which is not right"},
        {"tree: (A V B) & C |= A\n1 (A V B) & C :SM\n2 ~A :SM\n3 A & B :& 1\n4 C :& 1\n5 A :& 3\n6 B :& 3\n", 4, NodeStatus::NotTheOutput,
         "∧ applied to row 1 gives A ∨ B and C, not A ∧ B"},
        {"tree: A\n1 P :SM\n2 ~A :SM\n3 ~A :SM\n", 2, NodeStatus::Wrong, "P is not a root sentence of the question; its roots are ¬A"},
        {"tree: A\n1 ~A :SM\n2 ~A :SM\n", 3, NodeStatus::Wrong, "repeats row 1"},
        {"tree: A & B, C |= A\n1 A & B :SM\n2 A :& 1\n3 C :SM\n", 4, NodeStatus::Wrong, "the root sentences stand at the top of the trunk"},
        {"tree: A V B |= A\n1 A V B :SM\n2 ~A :SM\n3 L A :v 1\n3 R B :v 1\n4 L C :SM\n", 6, NodeStatus::Wrong, "stands on the trunk"},
        {"tree: A V B, C & D |= A\n1 A V B :SM\n2 C & D :SM\n3 ~A :SM\n4 L A :v 1\n4 R B :v 1\n5 R C :& 2\n6 RL D :& 2\n", 8,
         NodeStatus::Wrong, "a new branch begins with the outputs of a rule that splits, and ∧ stacks"},
    };
    for (const Case& c : cases) {
        Checked checked(c.tree);
        const trees::NodeFinding* node = checked.Node(c.line);
        // The lines below read through this pointer, so a line without a node finding has to end
        // the test here.
        ASSERT_NE(node, nullptr) << c.tree;
        EXPECT_EQ(node->status, c.status) << c.tree << checked.Findings();
        EXPECT_NE(node->message.find(c.message), std::string::npos) << c.tree << checked.Findings();
        // This holds for the Ok case as well: ¬A and A may stand in either order at the root, but
        // its trunk has no closing mark yet.
        EXPECT_FALSE(checked.report.complete) << c.tree;
    }
}

// What concerns a rule's application or a mark is named at the line it belongs to.
TEST(TreeChecker, NamesMissingOutputsAndWrongMarks) {
    struct Case {
        const char* tree;
        std::size_t line;
        // A tick claims the row is decomposed on every open branch that passes through it. In the
        // last case R ∧ S is decomposed on L only, so its tick is refused because of branch R.
        const char* message;
    } cases[] = {
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\nL x 2 4\n", 2,
         "→ at row 1 splits the trunk in two; branch R is missing"},
        {"tree: A & B |= A\n1 A & B :SM\n2 ~A :SM\n3 A :& 1\nx 2 3\n", 2, "∧ at row 1 writes A and B on the trunk; B is missing"},
        {"tree: P <-> Q |= P\n1 P <-> Q :SM\n2 ~P :SM\n3 L P :<-> 1\n3 R ~P :<-> 1\n4 R ~Q :<-> 1\nL x 2 3\nR o\n", 2,
         "↔ at row 1 writes P and Q on branch L; Q is missing"},
        {"tree: P V Q |= P\n1 P V Q :SM\n2 ~P :SM\n3 L P :v 1\n4 R Q :v 1\nL x 2 3\nR o\n", 5, "begin at one row, not at rows 3 and 4"},
        {"tree: P V Q |= P\n1 P V Q * :SM\n2 ~P :SM\n3 L P :v 1\n3 R Q :v 1\nL x 1 3\nR o\n", 6,
         "rows 1 and 3 are P ∨ Q and P: not a formula and its negation"},
        {"tree: P V Q |= P\n1 P V Q * :SM\n2 ~P :SM\n3 L P :v 1\n3 R Q :v 1\nL x 2 3\nR x 2 4\n", 7,
         "row 4 is not on branch R"},
        {"tree: P V Q |= P\n1 P V Q * :SM\n2 ~P :SM\n3 L P :v 1\n3 R Q :v 1\nL x 2 3\nR x 1 2\n", 7,
         "not a formula and its negation; the branch is open so far: P=F Q=T makes every sentence on it true"},
        {"tree: P V Q |= P\n1 P V Q * :SM\n2 ~P :SM\n3 L P :v 1\n3 R Q :v 1\nL o\nR o\n", 6,
         "rows 3 and 2 (P, ¬P) close branch L: mark it x"},
        {"tree: P V Q |= P\n1 P V Q :SM\n2 ~P :SM\no\n", 4, "row 1 (P ∨ Q) is still to decompose on the trunk"},
        {"tree: P V Q |= P\n1 P V Q * :SM\n2 ~P :SM\n3 L P :v 1\n3 R Q :v 1\no\n", 6, "the trunk splits further"},
        {"tree: P V Q |= P\n1 P V Q * :SM\n2 ~P :SM\n3 L P :v 1\n3 R Q :v 1\nL x 2 3\nR o\nR o\n", 8, "branch R is marked already"},
        {"tree: P V Q |= P\n1 P V Q * :SM\n2 ~P :SM\n3 L P :v 1\n3 R Q :v 1\nL x 2 3\nRR o\n", 7, "no branch is called RR"},
        {"tree: P V Q |= P\n1 P V Q :SM\n2 ~P * :SM\n3 L P :v 1\n3 R Q :v 1\nL x 2 3\nR o\n", 3, "nothing decomposes it"},
        {"tree: P V Q, R & S |= P\n1 P V Q :SM\n2 R & S * :SM\n3 ~P :SM\n4 L P :v 1\n4 R Q :v 1\n5 L R :& 2\n6 L S :& 2\nL x 3 4\n", 3,
         "row 2 is marked ✓ but not decomposed on branch R"},
    };
    for (const Case& c : cases) {
        Checked checked(c.tree);
        // A fault may arrive as a problem of the tree or as a finding on a mark, and either list
        // will do. Mark findings count only when they are not right, since the report lists
        // correct marks too.
        bool named = false;
        for (const auto& p : checked.report.problems) named |= p.line == c.line && p.message.find(c.message) != std::string::npos;
        for (const auto& m : checked.report.marks) named |= !m.right && m.line == c.line && m.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << c.tree << checked.Findings();
        EXPECT_FALSE(checked.report.complete) << c.tree;
    }
}

// Sets two kinds of incomplete tree apart: one that contradicts its question, whose faults belong
// to the tree as a whole, and one with nothing wrong in it that simply stops early.
TEST(TreeChecker, SaysWhatIsWrongWithTheWhole) {
    // A missing root sentence, a wrong one, and a closed tree for a question that is not valid.
    Checked closed("tree: P |= Q\n1 P :SM\n2 ~P :SM\nx 1 2\n");
    // The messages are joined so that the two faults can be looked for in any order.
    std::string problems;
    for (const auto& p : closed.report.problems) problems += p.message + "\n";
    EXPECT_NE(problems.find("the root sentence ¬Q is missing from the trunk"), std::string::npos) << problems;
    // The root of P |= Q is P and ¬Q, and P=T Q=F makes both true, so no right tree for it can
    // close. This one closes only through ¬P, which is no root sentence.
    EXPECT_NE(problems.find("every branch is closed, yet the question is not valid: P=T Q=F makes every root sentence true"), std::string::npos)
        << problems;
    // An unfinished tree is right so far, not complete, and has no verdict yet.
    Checked unfinished("tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n");
    // Right speaks of what has been written so far, complete of the whole tree; here three correct
    // root sentences stand with P → Q not yet decomposed.
    EXPECT_TRUE(unfinished.report.right) << unfinished.Findings();
    EXPECT_FALSE(unfinished.report.complete);
    EXPECT_EQ(unfinished.report.verdict, "");
    // One entry is expected, because nothing has split yet and the trunk is the only branch.
    EXPECT_EQ(unfinished.report.unfinished, (std::vector<std::string>{""}));
}

// The cases fix an order of advice: mend a wrong node first, then decompose, and prefer a rule
// that stacks to one that splits. With P → Q at row 1 and P ∧ R at row 2, the hint is row 2; only
// once that is done does it turn to row 1.
TEST(TreeChecker, HintsTheNextStepAsATeacherWould) {
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    struct Case {
        const char* tree;
        // For a fault the fragment is the remedy, not the complaint. A second row 2 is told
        // "number it 3", and a closing mark "x 1 2" that cites the wrong pair is told to write "x
        // 2 3".
        const char* hint;
    } cases[] = {
        {"tree: P -> Q, P & R |= Q\n1 P -> Q :SM\n2 P & R :SM\n3 ~Q :SM\n", "decompose row 2 (P ∧ R) with ∧ on the trunk"},
        {"tree: P -> Q, P & R |= Q\n1 P -> Q :SM\n2 P & R * :SM\n3 ~Q :SM\n4 P :& 2\n5 R :& 2\n", "decompose row 1 (P → Q) with →"},
        {"tree: P -> Q, P |= Q\n1 P -> Q * :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\n4 R Q :-> 1\n", "close branch L: row 2 and row 4 are P and ¬P (write L x 2 4)"},
        {"tree: P |= Q\n1 P :SM\n2 ~Q :SM\n", "the trunk is complete and open: mark it o"},
        {"tree: P |= Q\n1 P :SM\n2 Q :SM\n", "mend line 3 first: Q is not a root sentence"},
        {"tree: A & B |= A\n1 A & B :SM\n2 ~A :SM\n3 A :& 1\n4 B :& 1\nx 2 3\n", "mark row 1 resolved with ✓"},
        {"tree: P\n", "start with the root sentences"},
        // A hint for a wrong node says what to write, not only what is wrong.
        {"tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 ~P :-> 1\n",
         "→ splits the trunk: write ¬P on branch L and Q on branch R, each :→ 1"},
        {"tree: P & Q |= P\n1 P & Q :SM\n2 ~P :SM\n3 P :-> 1\n", "∧ writes P and Q on this branch: write each with :∧ 1"},
        {"tree: P & Q |= P\n1 P & Q :SM\n2 ~P :SM\n3 P :and 1\n", "the rules are ¬¬, ∧, ¬∧"},
        {"tree: P & Q |= P\n1 P & Q :SM\n2 ~P :SM\n3 P :& 7\n", "cite the row it comes from: above it, 1 is what a rule decomposes"},
        {"tree: P & Q |= P\n1 P & Q :SM\n2 ~P :SM\n2 P :& 1\n", "number it 3"},
        {"tree: P & Q |= P\n1 P & Q :SM\n2 ~P :SM\n3 P & :& 1\n", "a node is written ROW BRANCH FORMULA :RULE ROW"},
        {"tree: P & Q |= P\n1 P & Q * :SM\n2 ~P :SM\n3 P :& 1\n4 Q :& 1\nx 1 2\n", "rows 2 and 3 contradict: write x 2 3"},
        {"tree: P |= Q\n1 P :SM\n2 ~Q :SM\nx 1 2\n", "no two rows on the trunk are a formula and its negation yet"},
    };
    for (const Case& c : cases) {
        Checked checked(c.tree);
        // The hint is worked out from the finished report, so the tree must be checked first;
        // constructing Checked has done that.
        std::string hint = trees::TreeHint(checked.tree, rules, checked.report);
        EXPECT_NE(hint.find(c.hint), std::string::npos) << c.tree << " -> " << hint;
    }
}

}  // namespace
