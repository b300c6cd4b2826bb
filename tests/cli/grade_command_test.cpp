// --grade and --variant run as a process, on files a teacher and students would have.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/program_runner.h"
#include "cli/temp_files.h"

namespace {

using cli_test::Program;
using cli_test::Result;

using cli_test::Files;

// The sheet is worth 20 points: 5 for the table, 14 for the argument and 1 for the partial row.
// The table's 5 are its four result cells and the verdict. The totals expected below rest on these
// numbers, so a change here changes them too.
const char* kSheet =
    "title: Week 3\n"
    "1.1 table: A -> B\n"
    "1.2 argument: A V B, ~B |= B\n"
    "1.3 partial: A & ~B = T\n";

const char* kAnn = R"({"sheet": "week3.sheet", "answers": [
  {"id": "1.1", "columns": ["A", "B", "A -> B"], "rows": [["T","T","T"],["T","F","T"],["F","T","T"],["F","F","T"]],
   "verdict": "contingent"},
  {"id": "1.3", "row": {"A": "T", "B": "F"}}]})";

// The column is headed with → where the sheet has ->, and must still be matched. Its values T F F
// T are those of A <-> B, wrong only in row 3, so it earns 4 of 5 and the file 4 of 20. The name
// holds a comma and quotes to try the CSV quoting, and "9" is no exercise of the sheet.
const char* kBob = R"({"sheet": "week3.sheet", "student": "Bob, \"the\" Builder", "answers": [
  {"id": "1.1", "columns": ["A", "B", "A → B"], "rows": [["T","T","T"],["T","F","F"],["F","T","F"],["F","F","T"]],
   "verdict": "contingent"},
  {"id": "9", "verdict": "none"}]})";

TEST_F(Files, AProofExerciseIsGradedFromTheProofInTheAnswers) {
    // The proof is worth 10 and the table of A 3, two cells and the verdict, which makes the 13 in
    // the totals below.
    std::string sheet = Write("week5.sheet", "title: Week 5\nrules: derived\n5.1 proof: A -> B, ~B |- ~A\n5.2 table: A\n");
    std::string done = Write("done.answers", R"({"sheet": "week5.sheet", "answers": [
      {"id": "5.1", "proof": "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n~A :MT 1,2\n"}]})");
    // The \n inside the raw string is left for the JSON reader to turn into a line end. The
    // assumption at step 3 is not discharged, so the proof ends inside the subproof.
    std::string half = Write("half.answers", R"({"sheet": "week5.sheet", "answers": [
      {"id": "5.1", "proof": "proof: A -> B, ~B |- ~A\nA -> B :PR\n~B :PR\n| A :AS\n| B :->E 1,3\n"}]})");
    Result r = Program({"--grade", sheet, done, half});
    // Lost points do not change the status: 0 means that the grading itself went through.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(done + ": 10 of 13\n  5.1 proof: 10 of 10\n    proof: complete\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(half + ": 1 of 13\n  5.1 proof: 1 of 10\n    the subproof opened at step 3 is still open at the end\n"),
              std::string::npos) << r.out;
    r = Program({"--grade", sheet, half, "--format", "json"});
    EXPECT_NE(r.out.find("\"id\": \"5.1\",\n          \"score\": 1,\n          \"max\": 10,\n          \"answered\": true,\n"
                         "          \"complete\": false,"),
              std::string::npos) << r.out;
    // A variant renames the letters on both sides of the turnstile.
    r = Program({"--variant", "3", sheet});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" proof: "), std::string::npos);
    // The renamed letters are not known here, so the check looks for what renaming must keep: the
    // turnstile followed by a negated conclusion.
    EXPECT_NE(r.out.find(" |- ~"), std::string::npos) << r.out;
}

// Symbolize answers are graded with the rest: right earns the points, anything else the finding,
// the situation where the two differ and the formula read back through the key.
TEST_F(Files, ASymbolizeExerciseIsGradedByWhatTheFormulaMeans) {
    std::string sheet = Write("rain.sheet", "key: R: it is raining\nkey: U: I take my umbrella\n"
                                            "6.1 symbolize: If it is raining, I take my umbrella. = R -> U\n"
                                            "6.2 symbolize: It is raining. = R\n");
    // R & U implies R -> U but not the other way round: with R and U both false the sentence is
    // true and the answer false. That is too strong and earns 0 of 2. ~~R means the same as R, so
    // a different spelling still earns its 2.
    std::string ann = Write("ann.answers", R"({"sheet": "rain.sheet", "answers": [
        {"id": "6.1", "formula": "R & U"}, {"id": "6.2", "formula": "~~R"}]})");
    Result text = Program({"--grade", sheet, ann});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(ann + ": 2 of 4\n"), std::string::npos) << text.out;
    // The text stops after "suppose " because more than one situation tells the two apart: R false
    // with U true, or with U false.
    EXPECT_NE(text.out.find("  6.1 symbolize: 0 of 2\n    too strong: your formula says more than the sentence. suppose "),
              std::string::npos) << text.out;
    EXPECT_NE(text.out.find("    your formula says: both it is raining and I take my umbrella\n"), std::string::npos) << text.out;
    Result json = Program({"--grade", sheet, ann, "--format", "json"});
    EXPECT_NE(json.out.find(R"("finding": "too-strong")"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"("situation": {)"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"("finding": "right")"), std::string::npos) << json.out;
}

// A teacher's check of a sheet: formulas accepted that say different things, options its own
// formulas break, proofs that cannot be done, partial exercises with no row; 0 when clean.
TEST_F(Files, CheckSheetNamesWhatATeacherShouldKnowBeforeStudentsSeeIt) {
    // R and ~~R are both accepted answers and mean the same, so giving two formulas is no finding
    // in itself.
    std::string clean = Write("clean.sheet", "key: R: it rains\n1 symbolize: It rains. = R = ~~R\n2 proof: A |- A\n");
    Result ok = Program({"--check-sheet", clean});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out, clean + ": 2 exercises, no findings\n");
    std::string faulty = Write("faulty.sheet", "key: R: it rains\nkey: S: it snows\n"
                                               "1 symbolize connectives ~ &: It rains or snows. = R V S = R & S\n"
                                               "2 proof: A |- B\n3 partial: A & ~A = T\n4 tabel: A\n");
    Result r = Program({"--check-sheet", faulty});
    EXPECT_EQ(r.status, 1);
    // The teacher is told of two accepted formulas, not of "your formula" and "the sentence".
    EXPECT_NE(r.out.find(faulty + ":3:1: exercise 1: the formulas accepted say different things: the second (R & S) says more than the "
                                  "first accepted formula (R V S): at R=F S=T the first is true and the second false\n"),
              std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("your formula"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(faulty + ":3:1: exercise 1: its own formula R V S breaks its options: the connective ∨ is not allowed"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(faulty + ":4:1: exercise 2: the argument cannot be proved: A=T B=F"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(faulty + ":5:1: exercise 3: no row gives the formula the value asked"), std::string::npos) << r.out;
    // Here the column is 3, where the word "tabel" starts after "4 ". The findings about whole
    // exercises above point at column 1.
    EXPECT_NE(r.out.find(faulty + ":6:3: unknown kind \"tabel\""), std::string::npos) << r.out;
    // A sheet that cannot be read is status 2, apart from the 1 of a sheet that was read and has
    // findings.
    EXPECT_EQ(Program({"--check-sheet", folder_ + "/absent.sheet"}).status, 2);

    // First-order: a quantifier that binds nothing is a note and leaves the status 0; a model
    // exercise no interpretation answers, and a verdict the program cannot settle, are findings.
    std::string noted = Write("noted.sheet", "1 model: forall x F(a) ; exists y G(y)\n");
    Result note = Program({"--check-sheet", noted});
    EXPECT_EQ(note.status, 0);
    EXPECT_EQ(note.out, noted + ":1:1: note: exercise 1: \u2200x binds no x in its scope (\u2200x F(a))\n" + noted +
                            ": 1 exercises, no findings but notes\n");
    // If everything is F then a is F, so ~F(a) contradicts the first sentence in a domain of any
    // size. The second exercise has premises that hold only in infinite domains, so neither a
    // finite countermodel nor a closed tree settles it.
    std::string unanswerable = Write("unanswerable.sheet", "1 model: forall x F(x) ; ~F(a)\n"
                                                           "2 argument: forall x exists y Rxy, forall x ~Rxx, forall x forall y forall z (Rxy & Ryz -> Rxz) |= Raa\n");
    Result none = Program({"--check-sheet", unanswerable});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.out.find(":1:1: exercise 1: no interpretation of up to 8 things makes the sentences all true\n"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find(":2:1: exercise 2: its verdict is not settled: undetermined"), std::string::npos) << none.out;
}

TEST_F(Files, GradeWritesEachFilesFindingsAndTotal) {
    // Write returns the path of the file it made; the path is both the argument for the program
    // and the heading expected in its output.
    std::string sheet = Write("week3.sheet", kSheet), ann = Write("ann.answers", kAnn);
    Result r = Program({"--grade", sheet, ann});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(ann + ": 5 of 20\n"), std::string::npos) << r.out;
    // The finding names the row and the column and shows the step that went wrong with its values
    // put in, T → F is F.
    EXPECT_NE(r.out.find("  1.1 table: 4 of 5\n    row 2, A -> B: mistake: T → F is F\n    verdict: right\n"),
              std::string::npos) << r.out;
    // An exercise without an answer is still listed and still counts in the total, so 20 stays the
    // maximum for each student.
    EXPECT_NE(r.out.find("  1.2 argument: 0 of 14\n    not answered\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  1.3 partial: 1 of 1\n"), std::string::npos) << r.out;
}

TEST_F(Files, GradeAsCsvIsAClassListAndAsJsonHoldsEveryFinding) {
    // The comma in the file name forces quotes around the path in the CSV. Ann's file names no
    // student, so her second field stays empty but is still written, which keeps the columns in
    // line.
    std::string sheet = Write("week3.sheet", kSheet), ann = Write("a,nn.answers", kAnn), bob = Write("bob.answers", kBob);
    Result csv = Program({"--grade", sheet, ann, bob, "--format", "csv"});
    EXPECT_EQ(csv.status, 0);
    // Headed by id and kind, so that a spreadsheet keeps "1.10" apart from "1.1"; the student's
    // name beside the file.
    EXPECT_EQ(csv.out, "file,student,1.1 table,1.2 argument,1.3 partial,total,max\r\n\"" + ann + "\",,4,0,1,5,20\r\n" + bob +
                           ",\"Bob, \"\"the\"\" Builder\",4,0,0,4,20\r\n");
    Result text = Program({"--grade", sheet, bob});
    EXPECT_NE(text.out.find(bob + " (Bob, \"the\" Builder): 4 of 20\n"), std::string::npos) << text.out;
    // The answer to "9" brings only a warning on standard error. It stays out of the CSV, and the
    // status remains 0.
    EXPECT_EQ(csv.err, "logic-tester: warning: " + bob + ": an answer to \"9\", which is no exercise of the sheet, earns nothing\n");
    Result json = Program({"--grade", sheet, bob, "--format=json"});
    EXPECT_NE(json.out.find(R"("column": "A → B",)"), std::string::npos) << json.out;
    // T F F T in the column for A → B is what ↔ gives, and the JSON names the connective the
    // student's values belong to.
    EXPECT_NE(json.out.find(R"("computes": "↔")"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"("finding": "mistake")"), std::string::npos);
    EXPECT_NE(json.out.find(R"("student": "Bob, \"the\" Builder")"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"("verdict": "right")"), std::string::npos);
}

TEST_F(Files, FaultsAreNamedAndWhatCanBeReadIsStillGraded) {
    std::string sheet = Write("week3.sheet", std::string(kSheet) + "1.4 tabel: A\n1.5 table: (A\n");
    std::string ann = Write("ann.answers", kAnn), broken = Write("broken.answers", "{\"answers\": [\n  {\"id\": }]}");
    // This file is sound JSON, but C is no column of A -> B. So the answer is refused, not the
    // file, in contrast to broken.answers, which cannot be read at all.
    std::string misfit = Write("misfit.answers", R"({"answers": [{"id": "1.1", "columns": ["A", "C"], "rows": []}]})");
    Result r = Program({"--grade", sheet, broken, ann, misfit, folder_ + "/absent.answers"});
    EXPECT_EQ(r.status, 2);
    // The faults of the sheet come first, then those of the answer files in the order of the
    // command line. The messages are compared whole, so a missing, added or moved line fails.
    EXPECT_EQ(r.err, sheet + ":5:5: unknown kind \"tabel\": table, argument, equivalent, consistent, partial, proof, tree, symbolize, model or truth, then \":\"\n" +
                         sheet + ":6:12: this \"(\" is never closed\n" + broken +
                         ":2:10: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal; not graded\n" +
                         "logic-tester: warning: " + misfit +
                         ": exercise 1.1: column \"C\" is not a column of this exercise's table; that answer earns nothing\n" +
                         "logic-tester: " + folder_ + "/absent.answers: cannot be read: no such file\n");
    EXPECT_NE(r.out.find(ann + ": 5 of 20\n"), std::string::npos) << r.out;
    // The answer that cannot be read is that answer's loss: the file is graded, the answer named.
    EXPECT_NE(r.out.find(misfit + ": 0 of 20\n  1.1 table: 0 of 5\n    the answer cannot be read: exercise 1.1: column \"C\""), std::string::npos)
        << r.out;
    // Without a readable sheet, or with no answer file, there is nothing to grade, and the status
    // is 2.
    EXPECT_EQ(Program({"--grade", folder_ + "/none.sheet", ann}).status, 2);
    EXPECT_EQ(Program({"--grade", sheet}).status, 2);
    EXPECT_NE(Program({"--grade", sheet, ann, "--format", "latex"}).err.find("unknown format \"latex\" for --grade"),
              std::string::npos);
}

// A class large enough to be shared among the cores: every row and every message stands where
// its file stands on the command line, as when the files are graded one by one.
TEST_F(Files, AClassIsReportedInTheOrderOfItsFilesWhateverTheCores) {
    std::string sheet = Write("week3.sheet", kSheet);
    std::vector<std::string> args{"--grade", sheet, "--format", "csv"};
    std::string expected_out = "file,student,1.1 table,1.2 argument,1.3 partial,total,max\r\n", expected_err;
    // The expected output is built beside the arguments, one file at a time, so it has the order
    // that grading them one by one would give.
    for (int i = 0; i < 90; ++i) {
        std::string name = "s" + std::to_string(i);
        // This is asked before odd and even, so files 7, 36 and 65 are the broken ones. A broken
        // file adds a message but no row, a file of kBob a row and a warning, a file of kAnn only
        // a row; that leaves 87 rows for 90 files.
        if (i % 29 == 7) {
            args.push_back(Write(name + ".answers", "{\"answers\": [}"));
            expected_err += args.back() + ":1:14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal; not graded\n";
        } else if (i % 2) {
            args.push_back(Write(name + ".answers", kBob));
            expected_out += args.back() + ",\"Bob, \"\"the\"\" Builder\",4,0,0,4,20\r\n";
            expected_err += "logic-tester: warning: " + args.back() + ": an answer to \"9\", which is no exercise of the sheet, earns nothing\n";
        } else {
            args.push_back(Write(name + ".answers", kAnn));
            expected_out += args.back() + ",,4,0,1,5,20\r\n";
        }
    }
    // Both streams are compared whole. One file reported ahead of its neighbour would fail here,
    // whichever core finished first.
    Result r = Program(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, expected_out);
    EXPECT_EQ(r.err, expected_err);
}

TEST_F(Files, AVariantIsTheSameForTheSameNumberAndDiffersForAnother) {
    std::string sheet = Write("week3.sheet", kSheet);
    Result one = Program({"--variant", "17", sheet});
    EXPECT_EQ(one.status, 0) << one.err;
    // The second run is a new process, so the variant can depend only on the number and the sheet,
    // not on the time or on anything kept from the first run.
    EXPECT_EQ(one.out, Program({"--variant", "17", sheet}).out);
    EXPECT_NE(one.out, Program({"--variant", "18", sheet}).out);
    EXPECT_EQ(one.out.rfind("title: Week 3\n", 0), 0u);
    // The variant is a sheet that grades: its table has the same shape.
    std::string variant = Write("variant.sheet", one.out);
    // A file with no answers is still a file that can be graded, so the status shows only whether
    // the variant was accepted as a sheet.
    EXPECT_EQ(Program({"--grade", variant, Write("empty.answers", R"({"answers": []})")}).status, 0);
    // The number has to be a number: "x1" is refused.
    EXPECT_EQ(Program({"--variant", "x1", sheet}).status, 2);
    Result broken = Program({"--variant", "1", Write("broken.sheet", "1 table: (A\n")});
    EXPECT_EQ(broken.status, 2);
    // A sheet with a fault gives no variant at all, not one of the parts that could be read.
    EXPECT_EQ(broken.out, "");
}

}  // namespace
