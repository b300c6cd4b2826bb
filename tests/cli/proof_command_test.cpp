// --proof run as a process, on proof files a student would write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/program_runner.h"
#include "cli/temp_files.h"

namespace {

using cli_test::Files;
using cli_test::Program;
using cli_test::Result;

// Checks the --proof command from outside: files are written to a temporary folder, the program
// runs on them as a child process, and its text, JSON or LaTeX is compared with what is expected.
// Exit status 0 means every proof is complete, 1 that some proof is not, and 2 that the usage is
// wrong or a file or rule set could not be read. Output names files by the path given, so expected
// texts are built from the path Write returns. The two proofs declared first serve several tests.
const char* kGood =
    "proof: A -> B, B -> C |- A -> C\n"
    "A -> B            :PR\n"
    "B -> C            :PR\n"
    "| A               :AS\n"
    "| B               :->E 1,3\n"
    "| C               :->E 2,4\n"
    "A -> C            :->I 3-5\n";

// Has two separate faults to report. Step 4 should be B, since ->E on steps 1 and 3 gives the
// consequent of A -> B, and the subproof opened at step 3 is never closed.
const char* kUnfinished =
    "proof: A -> B, B -> C |- A -> C\n"
    "A -> B :PR\n"
    "B -> C :PR\n"
    "| A :AS\n"
    "| ~A :->E 1,3\n";

TEST_F(Files, TextGivesEachStepsFindingAndTheStatusSaysWhetherAllAreComplete) {
    std::string good = Write("good.proof", kGood), unfinished = Write("unfinished.proof", kUnfinished);
    Result r = Program({"--proof", good});
    EXPECT_EQ(r.status, 0) << r.err;
    // Compares the whole output, so the padding counts too: findings line up two spaces after the
    // widest step, here "A -> C".
    EXPECT_EQ(r.out, good + ": complete\n  1  A -> B  ok\n  2  B -> C  ok\n  3  | A     ok\n  4  | B     ok\n  5  | C     ok\n"
                            "  6  A -> C  ok\n");
    // A complete proof comes first, so status 1 shows that one unfinished file decides the result
    // for all.
    r = Program({"--proof", good, unfinished, "--hint"});
    EXPECT_EQ(r.status, 1) << r.err;
    // Findings about a proof are results and go to standard output; standard error stays empty.
    EXPECT_EQ(r.err, "");
    // The valuation can be checked by hand: with A, B and C true, both premises and the assumption
    // A hold while ~A is false.
    EXPECT_NE(r.out.find("  4  | ~A    does not follow: A=T B=T C=T makes the premises and the open assumptions true and this step false\n"
                         "  the subproof opened at step 3 is still open at the end\n"
                         "  the last step is inside a subproof; the conclusion stands at depth 0\n"
                         "  hint: take out step 4"),
              std::string::npos)
        << r.out;
}

TEST_F(Files, JsonHoldsAnObjectForEachFile) {
    std::string unfinished = Write("unfinished.proof", kUnfinished), invalid = Write("invalid.proof", "proof: A -> B |- B\nA -> B :PR\n");
    Result r = Program({"--proof", unfinished, invalid, "--format", "json"});
    EXPECT_EQ(r.status, 1) << r.err;
    // The unfinished proof argues for a valid sequent, so it is provable and has no countermodel
    // of its own, although its step 4 has one.
    EXPECT_NE(r.out.find("\"file\": \"" + unfinished + "\",\n    \"complete\": false,\n    \"provable\": true,\n    \"countermodel\": null,"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"line\": 4,\n        \"status\": \"does-not-follow\",\n        \"message\": \"does not follow: A=T B=T C=T"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"countermodel\": {\n          \"A\": true,\n          \"B\": true,\n          \"C\": true\n        }"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"open_subproofs\": [\n      3\n    ]"), std::string::npos) << r.out;
    // A -> B does not give B: with both letters false the premise is true and the conclusion
    // false.
    EXPECT_NE(r.out.find("\"provable\": false,\n    \"countermodel\": {\n      \"A\": false,\n      \"B\": false\n    }"), std::string::npos)
        << r.out;
}

// A step that fails on a ground of many letters names a hundred of them in the JSON and counts
// the rest; the proof's own countermodel names all of its letters.
TEST_F(Files, AStepsCountermodelOfManyLettersNamesAHundredInTheJsonAndCountsTheRest) {
    std::string ground = "P1";
    // The assumption joins P1 to P150. With A and C from the header the step's valuation has 152
    // letters.
    for (int i = 2; i <= 150; ++i) ground += " & P" + std::to_string(i);
    std::string proof = Write("wide.proof", "proof: A |- C\n| " + ground + " :AS\n| C :R 1\n");
    Result r = Program({"--proof", proof, "--format", "json"});
    EXPECT_EQ(r.status, 1) << r.err;
    std::size_t line = r.out.find("\"line\": 2,");
    ASSERT_NE(line, std::string::npos) << r.out.substr(0, 400);
    // Cuts away everything before step 2, so the checks below cannot be met by step 1. The ASSERT
    // above is needed because substr throws when given npos.
    std::string step = r.out.substr(line);
    EXPECT_NE(step.find("\"A\": true,\n          \"C\": false,\n          \"P1\": true,"), std::string::npos) << step.substr(0, 400);
    // A, C and P1 to P98 make the hundred that are named, which leaves 152 - 100 = 52. P98 comes
    // last because the numbers sort by value, not as text.
    EXPECT_NE(step.find("\"P98\": true\n        },\n        \"countermodel_more\": 52\n"), std::string::npos) << step.substr(0, 3000);
    // The quotes in the pattern make it match a JSON key and not a P99 inside a formula.
    EXPECT_EQ(step.find("\"P99\""), std::string::npos);
}

TEST_F(Files, AFileOrRuleSetThatCannotBeReadIsNamedWithLineAndColumnAndGivesTwo) {
    std::string good = Write("good.proof", kGood), headless = Write("headless.proof", "A :PR\n");
    std::string unknown = Write("unknown.proof", std::string("rules: advanced\n") + kGood);
    Result r = Program({"--proof", good, headless, unknown, Write("bytes.proof", "proof: A |- A\n\xff :PR\n")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(headless + ":1:1: a proof begins with its header"), std::string::npos) << r.err;
    // "rules: " is seven characters long, so the unknown name starts at column 8.
    EXPECT_NE(r.err.find(unknown + ":1:8: no shipped rule set is called \"advanced\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("bytes.proof:2:1: this line is not UTF-8 text"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(good + ": complete\n"), std::string::npos);  // the readable ones are still checked
    EXPECT_NE(r.out.find(headless + ": cannot be read\n"), std::string::npos) << r.out;

    std::string rules = Write("course.rules", "include basic\nHS: φ → ψ, ψ → χ / φ → \n");
    r = Program({"--proof", good, "--rules", rules});
    // Unlike an unreadable proof, which leaves the other files to be checked, a bad rule set stops
    // the run before anything is printed, since every proof depends on it.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Columns count characters, not bytes. The conclusion breaks off after its arrow, the 22nd
    // character, so the fault is at 23; counted in bytes, the Greek letters and arrows would put
    // it further right.
    EXPECT_NE(r.err.find(rules + ":2:23: "), std::string::npos) << r.err;
    // The file called "missing" does exist; only absent.proof does not.
    r = Program({"--proof", Write("missing", "x"), folder_ + "/absent.proof"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("absent.proof: cannot be read"), std::string::npos);
}

TEST_F(Files, AGivenRuleSetReplacesTheOneTheProofNames) {
    std::string proof = Write("hs.proof", "rules: derived\nproof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\nA -> C :HS 1,2\n");
    // This run makes the next one mean something: the same file fails under the rule set it names,
    // so the later 0 comes from the file given with --rules.
    EXPECT_EQ(Program({"--proof", proof}).status, 1);
    // HS fits the last step with φ = A, ψ = B and χ = C.
    std::string rules = Write("course.rules", "include basic\nHS: φ → ψ, ψ → χ / φ → χ\n");
    Result r = Program({"--proof", proof, "--rules", rules});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// None of the files named here is created. An unreadable file gives status 2 as well, so it is the
// message that shows the usage was refused.
TEST(ProofCommand, WrongUsageIsNamed) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--proof"}, "--proof needs at least one proof file"},
        {{"--proof", "a.proof", "--format", "csv"}, "unknown format \"csv\" for --proof: text, json or latex"},
        {{"--check", "p", "--hint"}, "--hint and --rules go with --proof"},
        {{"--proof", "a.proof", "--rules"}, "--rules needs one of: a rule file"},
    };
    for (const auto& [arguments, says] : cases) {
        Result r = Program(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
}

// The LaTeX compiles with lplfitch where a TeX system has it (Debian's texlive-science).
TEST_F(Files, LatexTypesetsTheProofForLplfitch) {
    std::string good = Write("good.proof", kGood);
    // A first-order proof too, its quantifiers and rules in LaTeX's symbols.
    std::string first_order = Write("first-order.proof", "proof: ∃x F(x), ∀x (F(x) → G(x)) |- ∃x G(x)\n∃x F(x) :PR\n∀x (F(x) → G(x)) :PR\n"
                                                         "| F(c) :AS\n| F(c) → G(c) :∀E 2\n| G(c) :→E 4,3\n| ∃x G(x) :∃I 5\n∃x G(x) :∃E 1,3-6\n");
    Result r = Program({"--proof", good, first_order, "--format", "latex"});
    // The range 3-6 is typeset with a double hyphen, LaTeX's en dash.
    EXPECT_NE(r.out.find("\\pline[7.]{\\exists xG(x)}[$\\exists$E 1, 3--6]"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\\usepackage{lplfitch}"), std::string::npos);
    // \fitchprf takes the premises as its first argument and the remaining steps as its second,
    // and \subproof divides its assumption and steps the same way. Premises and assumptions carry
    // no rule label.
    EXPECT_NE(r.out.find("\\fitchprf{\\pline[1.]{A\\rightarrow B} \\\\\n  \\pline[2.]{B\\rightarrow C}}\n"
                         "{\\subproof{\\pline[3.]{A}}\n{\\pline[4.]{B}[$\\lif$E 1, 3] \\\\\n\\pline[5.]{C}[$\\lif$E 2, 4]}\n"
                         "\\pline[6.]{A\\rightarrow C}[$\\lif$I 3--5]}"),
              std::string::npos)
        << r.out;
    // Stands after the text checks, so those run on machines without TeX too; GTEST_SKIP leaves
    // the test at this point.
    if (std::system("kpsewhich lplfitch.sty > /dev/null 2>&1") != 0) GTEST_SKIP() << "lplfitch is not installed";
    std::string tex = Write("proof.tex", r.out);
    // Changing folder first keeps pdflatex's extra files out of the working directory. The two
    // options stop it from waiting for input and make it fail at the first error.
    std::string command = "cd " + folder_ + " && pdflatex -interaction=nonstopmode -halt-on-error proof.tex > latex.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << folder_ << "/latex.log";
}

}  // namespace
