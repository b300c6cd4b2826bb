// --tree and --check-tree run as processes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/program_runner.h"
#include "cli/temp_files.h"

namespace {

using cli_test::Files;
using cli_test::Program;
using cli_test::Result;

// Grows truth trees with --tree and checks written ones with --check-tree, each run being a child
// process judged by its status and output. Several tests join the two: the text printed by --tree
// is saved unchanged and handed to --check-tree, so the printed form must also be a form the
// checker reads. The statuses differ in meaning. --tree answers the question, 0 for yes and 1 for
// no, while --check-tree says whether the tree is right, so a correct tree with an open branch
// gives 0. Refused input gives 2 from both.
TEST(TreeCommand, GrowsATreeThatReadsBackComplete) {
    Result r = Program({"--tree", "P -> Q, P |= Q", "--symbols", "ascii"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "tree: P -> Q, P |= Q\n"
              "1     P -> Q *  :SM\n"
              "2     P         :SM\n"
              "3     ~Q        :SM\n"
              "4  L  ~P        :-> 1\n"
              "4  R  Q         :-> 1\n"
              "   L  x 2 4\n"
              "   R  x 3 4\n"
              "# valid: every branch closes\n");
    // The negated conclusion makes A false, so the branch with A closes and the branch with B
    // stays open. Its model, A false and B true, is the countermodel.
    Result json = Program({"--tree", "A V B |= A", "--format", "json"});
    EXPECT_EQ(json.status, 1) << json.err;  // a no, as --check says it
    EXPECT_NE(json.out.find("\"verdict\": \"not valid\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"branch\": \"R\",\n      \"model\": {\n        \"A\": false,\n        \"B\": true\n      }"), std::string::npos)
        << json.out;
}

// --tree exits as --check does: 0 for a yes, 1 for a no, whatever the question.
TEST(TreeCommand, ExitsZeroForAYesAndOneForANoAsCheckDoes) {
    for (const char* question : {"P -> Q, P |= Q", "P -> Q, Q |= P", "P V ~P", "P", "P ; ~P", "P ; Q"}) {
        std::string check = question;
        Result tree = Program({"--tree", question}), checked = Program({"--check", check});
        // The expected status is taken from --check and not written out, so the two commands are
        // held to each other.
        EXPECT_EQ(tree.status, checked.status) << question << "\n" << tree.out << checked.out;
        // Equality alone would also hold if both commands refused the question with 2.
        EXPECT_LE(tree.status, 1) << question;
    }
}

TEST(TreeCommand, RefusesABadQuestionAndATreePastItsLimit) {
    Result bad = Program({"--tree", "P -> "});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("P -> : column"), std::string::npos) << bad.err;
    std::string big;
    // Builds "(A0 V B0) & (A1 V B1) & ..." with fourteen disjunctions. No letter occurs twice and
    // the conclusion C is new, so no branch can close, and splitting them all would give 2^14 =
    // 16,384 branches, far past the 5000 nodes allowed.
    for (int i = 0; i < 14; ++i) big += (i ? " & " : "") + std::string("(A") + std::to_string(i) + " V B" + std::to_string(i) + ")";
    Result large = Program({"--tree", big + " |= C"});
    EXPECT_EQ(large.status, 2);
    EXPECT_NE(large.err.find("passes 5000 nodes"), std::string::npos) << large.err;
    // --tree takes one question, so a second is refused and not ignored.
    EXPECT_EQ(Program({"--tree", "P", "Q"}).status, 2);
    EXPECT_NE(Program({"--tree", "P", "--format", "csv"}).err.find("for a tree: text, json or latex"), std::string::npos);
}

TEST_F(Files, ChecksTreesWithExitStatusFindingsAndHint) {
    std::string grown = Write("grown.tree", Program({"--tree", "P V Q, ~P |= Q"}).out);
    // Row 4 has P on the left branch, where P -> Q gives ~P, and the right branch is missing.
    std::string wrong = Write("wrong.tree", "tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L P :-> 1\n");
    Result r = Program({"--check-tree", grown});
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find(grown + ": complete, valid\n"), std::string::npos) << r.out;
    r = Program({"--check-tree", grown, wrong, "--hint"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("  line 5: → applied to row 1 gives ¬P on one branch and Q on the other, not P\n"), std::string::npos) << r.out;
    // The hint says what to write, not only what the line's finding says is wrong.
    EXPECT_NE(r.out.find("  hint: mend line 5 first: on this branch → writes ¬P from row 1: write it here in place of P\n"), std::string::npos)
        << r.out;
    // A forgotten ✓ is a mark finding of its own kind in the JSON.
    std::string unticked = Write("unticked.tree", "tree: P -> Q, P |= Q\n1 P -> Q :SM\n2 P :SM\n3 ~Q :SM\n4 L ~P :-> 1\n4 R Q :-> 1\nL x 2 4\nR x 3 4\n");
    // Apart from the missing * on row 1 this tree is right, yet the forgotten mark alone is enough
    // for status 1.
    Result forgotten = Program({"--check-tree", unticked, "--format", "json"});
    EXPECT_EQ(forgotten.status, 1);
    EXPECT_NE(forgotten.out.find("\"kind\": \"unticked\""), std::string::npos) << forgotten.out;
    Result json = Program({"--check-tree", wrong, "--format", "json"});
    // The JSON gives both numbers: the line in the file, 5, and the row of the tree, 4.
    EXPECT_NE(json.out.find("\"line\": 5,\n        \"row\": 4,\n        \"path\": \"L\",\n        \"status\": \"not-the-output\""), std::string::npos)
        << json.out;
    Result latex = Program({"--check-tree", grown, "--format", "latex"});
    EXPECT_NE(latex.out.find("\\usepackage{prooftrees}"), std::string::npos);
    EXPECT_NE(latex.out.find("\\begin{prooftree}{}\n  [{P\\lor Q}, checked, just={SM}"), std::string::npos) << latex.out;
}

// An open branch of many letters names a hundred of them in the JSON and counts the rest, in
// the tree grown and in the tree checked.
TEST_F(Files, ABranchOfManyLettersNamesAHundredInTheJsonAndCountsTheRest) {
    std::string question = "P1";
    // The premise joins P1 to P120; with Q from the conclusion the open branch has 121 letters, so
    // 100 are named and 21 counted.
    for (int i = 2; i <= 120; ++i) question += " & P" + std::to_string(i);
    question += " |= Q";
    Result grown = Program({"--tree", question, "--format", "json"});
    // Goes through the text form because that is what --check-tree reads; the JSON of the run
    // above is only output.
    std::string tree = Write("wide.tree", Program({"--tree", question}).out);
    Result checked = Program({"--check-tree", tree, "--format", "json"});
    for (const Result& r : {grown, checked}) {
        std::size_t from = r.out.find("\"countermodels\""), to = r.out.find("\"model_more\": 21");
        ASSERT_NE(from, std::string::npos) << r.out.substr(0, 400);
        ASSERT_NE(to, std::string::npos) << r.out.substr(from, 4000);
        // Keeps only the part from the countermodels to the count. Letters past the hundredth may
        // appear elsewhere in the output, and the last check must not see them.
        std::string models = r.out.substr(from, to - from);
        EXPECT_NE(models.find("\"P1\": true,\n"), std::string::npos) << models;
        // No comma follows, so P100 is the last letter named.
        EXPECT_NE(models.find("\"P100\": true\n"), std::string::npos);  // the hundredth in natural order, Q after P120
        EXPECT_EQ(models.find("\"P101\""), std::string::npos);
    }
}

TEST_F(Files, ReadsARuleFileAndRefusesUnreadableInput) {
    std::string tree = Write("mt.tree", "tree: P -> Q |= Q\n1 P -> Q * :SM\n2 ~Q :SM\n3 L ~P :MT 1\n3 R P :MT 1\n4 R Q :MT 1\nL o\nR x 2 4\n");
    // In a rule, a semicolon divides branches and a comma divides formulas on one branch. This one
    // gives ¬φ on the left and both φ and ψ on the right, which are rows 3 and 4 of the tree.
    std::string rules = Write("mt.rules", "include basic\nMT: φ → ψ / ¬φ ; φ, ψ\n");
    // Status 0 although the left branch is open and the argument not valid: the tree is correct
    // and finished, which is all that is asked.
    EXPECT_EQ(Program({"--check-tree", tree, "--rules", rules}).status, 0);
    // Without the rule file MT is not accepted, so the 0 above depends on it.
    EXPECT_EQ(Program({"--check-tree", tree}).status, 1);
    // The third branch is φ alone, which can be true while φ → ψ is false: take φ true and ψ
    // false. The rule set is refused before the tree counts, hence status 2 and a place in the
    // rule file.
    std::string unsound = Write("bad.rules", "MT: φ → ψ / ¬φ ; ψ, φ ∨ ψ ; φ\n");
    Result r = Program({"--check-tree", tree, "--rules", unsound});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad.rules:1:"), std::string::npos) << r.err;
    std::string bytes = Write("bytes.tree", "tree: P\n\x1b[31m\xff\n");
    r = Program({"--check-tree", bytes});
    // A line that is not UTF-8 counts as a fault in the tree and gives 1, whereas --proof refuses
    // such a file with 2.
    EXPECT_EQ(r.status, 1) << r.err << r.out;
    // The message may describe the bad line but must not send its escape byte to the terminal.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_EQ(Program({"--check-tree", "/nonexistent.tree"}).status, 2);
}

TEST_F(Files, LatexTypesetsTheTreeForProoftrees) {
    std::string tree = Write("grown.tree", Program({"--tree", "(P -> Q) & P |= Q V R"}).out);
    // Open branches, and a first-order tree with an identity and a ∀ node's name.
    std::string open = Write("open.tree", Program({"--tree", "A -> B, B |= A"}).out);
    // Row 4 comes from rows 1 and 2 by putting b for a in F(a). The last line is the ○ of an open
    // end, without a path because the tree never splits.
    std::string first_order = Write("first-order.tree", "tree: a=b, F(a) |= G(b)\n1 a = b :SM\n2 F(a) :SM\n3 \u00ACG(b) :SM\n4 F(b) := 1 2\n  \u25CB\n");
    std::string all = Write("all.tree", Program({"--tree", "forall x (Fx -> Gx), Fa |= Ga"}).out);
    Result r = Program({"--check-tree", tree, open, first_order, all, "--format", "latex"});
    // Two of the four trees have open branches; they are still correct, so the status is 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\\begin{prooftree}{}"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", close"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[\\circ, no line no]"), std::string::npos) << r.out;  // prooftrees has no option for an open end
    EXPECT_NE(r.out.find("[{a=b}, just={SM}"), std::string::npos) << r.out;
    // The label holds the rule, the row it was applied to and the name put in for the variable,
    // here a.
    EXPECT_NE(r.out.find("just={$\\forall $ 1 a}"), std::string::npos) << r.out;
    // prooftrees needs forest and svn-prov, which come in other TeX Live packages.
    if (std::system("for f in prooftrees forest svn-prov; do kpsewhich $f.sty || exit 1; done > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "prooftrees, forest or svn-prov is not installed";
    Write("tree.tex", r.out);
    std::string command = "cd " + folder_ + " && pdflatex -interaction=nonstopmode -halt-on-error tree.tex > latex.log 2>&1";
    // All four trees are in one document, so a fault in the LaTeX of any of them fails the run;
    // the log stays in folder_.
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << folder_ << "/latex.log";
}

}  // namespace
