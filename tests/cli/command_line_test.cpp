// The command line run as a process, the way a user or a script runs it.
#include <gtest/gtest.h>

#include <fcntl.h>

#include "cli/program_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_test::Program;
using cli_test::ProgramAt;
using cli_test::Result;

// Verdicts go to standard output in the order the formulas were given, and the exit status sums up
// the whole run: 0 when each answer is a yes, 1 as soon as one is a no.
TEST(CommandLine, CheckGivesAVerdictLineForEachFormulaAndTheStatusOfTheWorst) {
    Result laws = Program({"--check", "p->(q->p)", "p->q, p |= q", "(p&(pVq))<->p"});
    EXPECT_EQ(laws.status, 0);
    EXPECT_EQ(laws.out, "tautology\nvalid\ntautology\n");
    EXPECT_EQ(laws.err, "");

    // The row printed is the first that decides, counting up from p=0 q=0. ((p->q)&q)->p is true
    // at 0 0, and at 0 1 its left side is 1 and p is 0, so p=0 q=1 is named. The invalid argument
    // fails at the same row: p->q and q hold, p does not.
    Result mixed = Program({"--check", "p->(q->p)", "((p->q)&q)->p", "p&~p", "p->q, q |= p"});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, "tautology\ncontingent p=0 q=1\ncontradiction p=0\ninvalid p=0 q=1\n");

    // Without variables there is no assignment, and no blank after the word.
    Result constants = Program({"--check", "1 & 0", "true V false", "p | true", "1, 0 |= 0"});
    EXPECT_EQ(constants.out, "contradiction\ntautology\ntautology\nvalid\n");
}

// A question that reads as first-order only is decided by the model search; a propositional
// one exactly as before; statuses: bad input, then no, then not settled, then yes.
TEST(CommandLine, CheckDecidesFirstOrderQuestionsWithTheirCountermodels) {
    // "p -> p" in the middle keeps its propositional verdict although its neighbours are
    // first-order, so each argument of --check is read as a question of its own. In the last one a
    // = 1 with F = {1} and G = {} makes Fa true and Ga false.
    Result mixed = Program({"--check", "forall x (Fx -> Gx), Fa |= Ga", "p -> p", "Fa |= Ga"});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, "valid: no countermodel has up to 5 things, and the question is monadic, so none has more\n"
                         "tautology\n"
                         "invalid: domain: 1; a = 1; F = {1}; G = {}\n");
    // Premises with only infinite models: no finite countermodel, and no closed tree.
    const std::string infinite = "∀x∃y Rxy, ∀x ¬Rxx, ∀x∀y∀z (Rxy & Ryz -> Rxz) |= Raa";
    // The premises say that each thing has an R-successor, that nothing has itself, and that R is
    // transitive. In a finite domain the successors must come round in a circle, and transitivity
    // then gives some Rxx. Only infinite models remain, such as < on the natural numbers, so
    // neither search can end. The time limit stops them, and status 3 outranks the 0 that "p -> p"
    // alone would give.
    Result open = Program({"--check", "--time-limit", "0.5", infinite, "p -> p"});
    EXPECT_EQ(open.status, 3);
    // Rxy takes two places, so the question is not monadic and the bound on the domain that
    // settled the first question does not apply. The closed tree is what proves it valid here.
    EXPECT_EQ(Program({"--check", "∃y∀x Rxy |= ∀x∃y Rxy"}).out, "valid: its first-order truth tree closes, 8 nodes\n");
    // Fa makes the whole argument first-order, and there a small p is a name, which cannot stand
    // alone as a sentence. The fault gives status 2, which outranks the 3 of the unsettled
    // question after it.
    Result bad = Program({"--check", "--time-limit", "0.5", "p, Fa |= Fa", infinite});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "logic-tester: formula 1 \"p, Fa |= Fa\": column 1: p is a name here; a sentence letter is a capital\n");
    // rfind with position 0 finds the text only at the very start, so this checks a prefix and
    // leaves the rest of the line open.
    Result bounded = Program({"--check", "--max-domain", "2", "--time-limit", "0.5", infinite});
    EXPECT_EQ(bounded.out.rfind("undetermined: no countermodel with up to 2 things, and no closed tree", 0), 0u) << bounded.out;
    // A domain needs at least one thing, so a bound of 0 is refused as bad input.
    EXPECT_EQ(Program({"--check", "--max-domain", "0", "Fa"}).status, 2);

    // --consistent and --equivalent read their formulas as one first-order question, a fault
    // named in the formula it stands in.
    Result set = Program({"--consistent", "Fa", "Gb"});
    // The names a and b may stand for the same thing, so a domain of 1 is enough to make both
    // sentences true.
    EXPECT_EQ(set.out, "consistent: domain: 1; a = 1; b = 1; F = {1}; G = {1}\n");
    EXPECT_EQ(Program({"--consistent", "∀x Fx", "∃x ¬Fx"}).status, 1);
    // With F = {1} and G = {} something is F or G, which makes the first true, but nothing is G,
    // which makes the second false. One thing is enough to tell them apart.
    Result pair = Program({"--equivalent", "∃x (Fx ∨ Gx)", "∃x Fx ∧ ∃x Gx"});
    EXPECT_EQ(pair.status, 1);
    EXPECT_EQ(pair.out, "not equivalent: domain: 1; F = {1}; G = {}; the first is true there, the second false\n");
    EXPECT_EQ(Program({"--equivalent", "∀x∀y Rxy", "∀y∀x Rxy"}).status, 0);
    // "p & q" alone would be propositional. Read together with Fa it belongs to a first-order
    // question, where p is a name, so the fault lands on formula 2.
    Result fault = Program({"--consistent", "Fa", "p & q"});
    EXPECT_EQ(fault.err, "logic-tester: formula 2 \"p & q\": column 1: p is a name here; a sentence letter is a capital\n");
}

// --tree of a first-order question: the prover's closed tree in the tree text, a ∀ node naming
// its name; where it does not close, the verdict in its place.
TEST(CommandLine, TreeOfAFirstOrderQuestionIsTheProversClosedTree) {
    Result closed = Program({"--tree", "forall x (Fx -> Gx), Fa |= Ga"});
    EXPECT_EQ(closed.status, 0);
    // Rows 1 to 3 are the premises and the denied conclusion. Row 4 is row 1 taken for a, and row
    // 5 splits it: ¬F(a) on the left contradicts row 2, G(a) on the right contradicts row 3, hence
    // × 2 5 and × 3 5. Row 4 is ticked as used up; the ∀ row carries no tick. Atoms typed as Fx
    // come back with brackets.
    EXPECT_EQ(closed.out,
              "tree: \u2200x (F(x) \u2192 G(x)), F(a) \u22A8 G(a)\n"
              "1     \u2200x (F(x) \u2192 G(x))  :SM\n"
              "2     F(a)              :SM\n"
              "3     \u00ACG(a)             :SM\n"
              "4     F(a) \u2192 G(a) \u2713     :\u2200 1 a\n"
              "5  L  \u00ACF(a)             :\u2192 4\n"
              "5  R  G(a)              :\u2192 4\n"
              "   L  \u00D7 2 5\n"
              "   R  \u00D7 3 5\n"
              "# valid: every branch closes\n");
    // A new name for ∃, and an identity cited where the branch closes through it.
    EXPECT_NE(Program({"--tree", "exists y forall x Rxy |= forall x exists y Rxy"}).out.find(":\u2203 1\n"), std::string::npos);
    // Row 2 is F(a) and row 3 is ¬F(b). They clash only because row 1 says a = b, so row 1 is
    // cited last, after the pair.
    EXPECT_NE(Program({"--tree", "a = b, Fa |= Fb"}).out.find("\u00D7 2 3 1\n"), std::string::npos);
    // A tree with open branches is grown to its end, each open branch marked ○; one that would
    // grow for ever has the verdict in its place.
    Result open = Program({"--tree", "forall x (Fx -> Gx), Ga |= Fa"});
    // Row 4, F(a) → G(a), splits into ¬F(a) and G(a). Both agree with the rows above, G(a) and
    // ¬F(a), so both branches stay open and the argument is invalid.
    EXPECT_EQ(open.status, 1);
    EXPECT_NE(open.out.find("   L  \u25CB\n   R  \u25CB\n# invalid: an open branch's atoms give a model\n"), std::string::npos) << open.out;
    // Each new name needs a y of its own, which is a new name again, so the tree has no end. The
    // model search answers instead. One thing would have to bear R to itself, which is the
    // conclusion, so the smallest countermodel has two things pointing at each other.
    Result endless = Program({"--tree", "forall x exists y Rxy |= exists x Rxx"});
    EXPECT_EQ(endless.status, 1);
    EXPECT_EQ(endless.out, "# the first-order tree does not close: invalid: domain: 1, 2; R = {<1,2>, <2,1>}\n");
    // No quantifier binds y here, and the sentence is refused as bad input instead of being given
    // a verdict.
    EXPECT_EQ(Program({"--tree", "forall x Fy"}).status, 2);
    // The tree written reads back complete through --check-tree; a student's wrong ∃ is named.
    char path[] = "/tmp/first-order-XXXXXX";
    // mkstemp replaces the six X in place and returns the open file, so path must be a writable
    // array and holds the real name only after this call.
    int fd = mkstemp(path);
    // The bytes written are exactly those --tree printed, so the test fails if the writer and the
    // reader of the tree text drift apart. A short write ends the test here, before a cut-off file
    // could mislead the checks below.
    ASSERT_EQ(write(fd, closed.out.data(), closed.out.size()), static_cast<ssize_t>(closed.out.size()));
    close(fd);
    Result reread = Program({"--check-tree", path});
    EXPECT_EQ(reread.status, 0) << reread.out;
    // ": complete, valid" and its line end are 18 characters, so the comparison covers the path
    // and the verdict and nothing after them.
    EXPECT_EQ(reread.out.substr(0, std::string(path).size() + 18), std::string(path) + ": complete, valid\n");
    std::string wrong = "tree: exists x Fx |= Fa\n1  \u2203x F(x) \u2713  :SM\n2  \u00ACF(a)  :SM\n3  F(a)  :\u2203 1\n   \u00D7 2 3\n";
    // The :: is needed because the local Result named open hides the system call. O_TRUNC empties
    // the file first; without it the end of the longer tree written before would stay behind the
    // new text.
    fd = ::open(path, O_WRONLY | O_TRUNC);
    ASSERT_EQ(write(fd, wrong.data(), wrong.size()), static_cast<ssize_t>(wrong.size()));
    close(fd);
    Result named = Program({"--check-tree", path});
    // A tree with a mistake in it is a no, status 1. Status 2 is kept for input that cannot be
    // used.
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.out.find("  line 4: wrong: \u2203 at row 1 needs a new name; a occurs at row 2\n"), std::string::npos) << named.out;
    Result json = Program({"--check-tree", path, "--format", "json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("\"status\": \"wrong\",\n        \"message\": \"\u2203 at row 1 needs a new name; a occurs at row 2\""), std::string::npos) << json.out;
    // Typeset for prooftrees, the ∃ node with its row.
    Result latex = Program({"--check-tree", path, "--format", "latex"});
    EXPECT_EQ(latex.status, 1);
    // The text looked for stops at "close", so what follows that word is left open.
    EXPECT_NE(latex.out.find("[{F(a)}, just={$\\exists $ 1}, close"), std::string::npos) << latex.out;
    unlink(path);
    // A closed tree in JSON and LaTeX; an open one's verdict in their place.
    Result grown_json = Program({"--tree", "forall x Fx |= Fa", "--format", "json"});
    EXPECT_EQ(grown_json.status, 0);
    // Row 1, from which F(a) was taken, and the name it was taken for are fields of their own in
    // JSON, where the text format runs them together as "1 a".
    EXPECT_NE(grown_json.out.find("\"rule\": \"\u2200\",\n      \"from\": 1,\n      \"name\": \"a\""), std::string::npos) << grown_json.out;
    Result grown_latex = Program({"--tree", "forall x Fx |= Fa", "--format", "latex"});
    EXPECT_NE(grown_latex.out.find("[{F(a)}, just={$\\forall $ 1 a}, close"), std::string::npos) << grown_latex.out;
    // The ∃ must take a name other than a, so its instance does not clash with ¬F(a) and the
    // branch stays open.
    Result open_json = Program({"--tree", "exists x Fx |= Fa", "--format", "json"});
    EXPECT_EQ(open_json.status, 1);
    EXPECT_NE(open_json.out.find("\"closed\": false,\n  \"shows\": \"invalid\""), std::string::npos) << open_json.out;
    EXPECT_NE(open_json.out.find("\"open\": true"), std::string::npos) << open_json.out;
    // A split no branch closes through is left out: P(a) ∨ Q(a), split first, is not needed.
    Result pruned = Program({"--tree", "Pa | Qa, Ca | Da, Ca -> Ea & Fa, Da -> Ea & Fa, ~Ea |= exists x Gx"});
    // Five premises and the denied conclusion fill rows 1 to 6, so the first row the tree adds is
    // 7. It comes from row 2, C(a) ∨ D(a): both sides lead to E(a), which row 5 denies. No row may
    // cite ∨ 1, the split that closes nothing.
    EXPECT_EQ(pruned.status, 0);
    EXPECT_EQ(pruned.out.find(":\u2228 1"), std::string::npos) << pruned.out;
    EXPECT_NE(pruned.out.find(" 7  L   C(a)                  :\u2228 2\n"), std::string::npos) << pruned.out;
}

// --evaluate: each sentence's value in an interpretation file and why; 1 when one is false,
// 2 when the file or a sentence is at fault.
TEST(CommandLine, EvaluateSaysEachSentencesValueAndWhy) {
    char path[] = "/tmp/model-XXXXXX";
    int fd = mkstemp(path);
    // F holds of 1 and not of 2. So Fa is true through a = 1, and ∀x F(x) is false with 2 as the
    // thing that breaks it, which is the reason printed under it.
    std::string model = "domain: 1, 2\na = 1\nF = {1}\n";
    ASSERT_EQ(write(fd, model.data(), model.size()), static_cast<ssize_t>(model.size()));
    close(fd);
    Result told = Program({"--evaluate", path, "Fa", "forall x Fx"});
    EXPECT_EQ(told.status, 1);
    EXPECT_EQ(told.out, "true: F(a)\n  F(a) is true\nfalse: \u2200x F(x)\n  for x = 2: F(2) is false\n");
    Result json = Program({"--evaluate", path, "Fa", "--format", "json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"value\": true"), std::string::npos) << json.out;
    EXPECT_EQ(Program({"--evaluate", path, "forall x F(x)", "--predicates", "compact"}).out.substr(0, 15), "false: \u2200x Fx\n");
    // The file gives b no thing, so Fb has no value at all. That is status 2, not the 1 of a false
    // sentence.
    Result missing = Program({"--evaluate", path, "Fb"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("gives no thing for the name b"), std::string::npos) << missing.err;
    unlink(path);
}

TEST(CommandLine, ValuesOrderSymbolsAndEchoApplyToEveryOutput) {
    // A -> B is false only at A=T B=F. In the argument A=F B=T makes A V B and ~A true and ~B
    // false. --values changes only how the values are written, not which row is chosen.
    EXPECT_EQ(Program({"--check", "A -> B", "A V B, ~A |= ~B", "--values", "TF"}).out,
              "contingent A=T B=F\ninvalid A=F B=T\n");
    // From the top, the first false row of A -> B is still A=T B=F; of A V B ... the last, A=F B=F.
    EXPECT_EQ(Program({"--check", "A V B", "--order", "true-first", "--values=10"}).out, "contingent A=0 B=0\n");
    // A <-> B is false in two rows, so the order decides which is named: counting down from 1 1
    // meets A=1 B=0 first, counting up from 0 0 meets A=0 B=1.
    EXPECT_EQ(Program({"--check", "A <-> B", "--order", "true-first"}).out, "contingent A=1 B=0\n");
    EXPECT_EQ(Program({"--check", "A <-> B"}).out, "contingent A=0 B=1\n");

    // Each pair holds the arguments and the exact bytes expected. Without --values the variables
    // are written 1 and 0 but the results True and False; with it the results follow the chosen
    // pair too. The rule under A⊕B has three dashes, so widths are counted in characters and not
    // in bytes. LaTeX writes \rightarrow even where ascii symbols were asked for.
    const std::pair<std::vector<std::string>, std::string> tables[] = {
        {{"--table", "A xor B", "--values", "TF", "--order", "true-first"},
         "A  B  A\u2295B\n-  -  ---\nT  T  F\nT  F  T\nF  T  T\nF  F  F\n"},
        {{"--table", "A nand B", "--values", "10", "--format", "csv"}, "A,B,A\u2191B\r\n0,0,1\r\n0,1,1\r\n1,0,1\r\n1,1,0\r\n"},
        {{"--table", "~A nor B", "--symbols", "logic", "--steps", "--format", "markdown", "--order", "true-first"},
         "| A | B | \u00ACA | \u00ACA \u2193 B |\n|---|---|---|---|\n| 1 | 1 | False | False |\n| 1 | 0 | False | True |\n"
         "| 0 | 1 | True | False |\n| 0 | 0 | True | False |\n"},
        {{"--table", "A->B", "--symbols", "ascii", "--values", "TF", "--format", "latex"},
         "\\begin{tabular}{ccc}\n\\hline\n$A$ & $B$ & $A\\rightarrow B$ \\\\\n\\hline\nF & F & T \\\\\nF & T & T \\\\\n"
         "T & F & F \\\\\nT & T & T \\\\\n\\hline\n\\end{tabular}\n"},
    };
    for (const auto& [arguments, expected] : tables) EXPECT_EQ(Program(arguments).out, expected) << arguments[1];

    // The echo follows the verdict after a tab. A->B->C comes back as A → (B → C), which shows
    // that -> groups to the right. The logic symbols replace the connectives, while |= stays as
    // typed.
    Result echo = Program({"--check", "--echo", "--symbols", "logic", "A->B->C", "p|q, ~p |= q", "p ; ~p"});
    EXPECT_EQ(echo.out, "contingent A=1 B=1 C=0\tA \u2192 (B \u2192 C)\nvalid\tp \u2228 q, \u00ACp |= q\ninconsistent\tp ; \u00ACp\n");
    EXPECT_EQ(echo.status, 1);
    // First-order atoms: brackets by default, or the compact textbook form.
    const std::string question = "forall x (F(x) -> R(x, a))";
    // The run without --echo prints the verdict and a line end, so its size less one is the length
    // of the verdict. Cutting the echoed output there leaves the tab and the formula, and the test
    // does not depend on the wording of the verdict.
    EXPECT_EQ(Program({"--check", "--echo", "--symbols", "logic", question}).out.substr(Program({"--check", question}).out.size() - 1),
              "\t\u2200x (F(x) \u2192 R(x, a))\n");
    EXPECT_EQ(Program({"--check", "--echo", "--predicates", "compact", question}).out.substr(Program({"--check", question}).out.size() - 1),
              "\tforall x (Fx -> Rxa)\n");
    EXPECT_EQ(Program({"--check", "--predicates", "round", question}).status, 2);
}

TEST(CommandLine, EquivalentAndConsistentAnswerWithARowAndTheirStatus) {
    // input is what the process reads from standard input and matters only where "-" stands for
    // the formulas. --equivalent then takes the first two formulas and leaves further lines alone,
    // and --consistent takes each line that is not blank. For both, 0 means yes and 1 means no.
    struct Case {
        std::vector<std::string> arguments;
        std::string input, out;
        int status;
    } cases[] = {
        {{"--equivalent", "~(A & B)", "~A V ~B"}, "", "equivalent\n", 0},
        {{"--equivalent", "A -> B", "B -> A"}, "", "not equivalent A=0 B=1: A -> B is true, B -> A is false\n", 1},
        {{"--equivalent", "A -> B", "B -> A", "--values", "TF"}, "", "not equivalent A=F B=T: A -> B is true, B -> A is false\n", 1},
        {{"--equivalent", "-"}, "\xEF\xBB\xBFp\n~~p\nignored\n", "equivalent\n", 0},
        {{"--equivalent", "1", "p V ~p"}, "", "equivalent\n", 0},
        {{"--equivalent", "1", "0"}, "", "not equivalent: 1 is true, 0 is false\n", 1},
        {{"--consistent", "A -> B", "B -> C", "A & ~C"}, "", "inconsistent\n", 1},
        {{"--consistent", "A -> B", "A"}, "", "consistent A=1 B=1\n", 0},
        {{"--consistent", "A -> B", "~B", "--values", "TF"}, "", "consistent A=F B=F\n", 0},
        {{"--consistent", "-"}, "p\n\n~p\n", "inconsistent\n", 1},
    };
    for (const Case& c : cases) {
        Result run = Program(c.arguments, c.input);
        EXPECT_EQ(run.out, c.out) << c.arguments[1];
        EXPECT_EQ(run.status, c.status) << c.arguments[1];
        EXPECT_EQ(run.err, "") << c.arguments[1];
    }
    // On the command line a third formula is a fault, unlike a third line on standard input.
    Result three = Program({"--equivalent", "p", "q", "r"});
    EXPECT_EQ(three.status, 2);
    EXPECT_EQ(three.err, "logic-tester: --equivalent compares two formulas, 3 were given\n");
    EXPECT_EQ(Program({"--equivalent", "p"}).status, 2);
    Result bad = Program({"--consistent", "p", "q &", "r"});
    EXPECT_EQ(bad.status, 2);
    // "q &" has three characters. The missing part is reported at column 4, one past the last, and
    // formulas are counted from 1 in the order given.
    EXPECT_EQ(bad.err, "logic-tester: formula 2 \"q &\": column 4: variable, constant, \"\u00AC\" or \"(\" expected, found the end of the formula\n");
    EXPECT_EQ(Program({"--equivalent", "p, q |= p", "q"}).status, 2);
}

// Far past any table: the chain of 200 implications and its contrapositive, 400 sentences.
TEST(CommandLine, EquivalentAndConsistentDecideFarPastTheTable) {
    std::string chain, contrapositive, sentences;
    // i runs from 1 to 199, so 199 links join p1 to p200. The three strings hold the same facts:
    // the implications joined by &, their contrapositives joined by &, and the implications one to
    // a line.
    for (int i = 1; i < 200; ++i) {
        std::string a = "p" + std::to_string(i), b = "p" + std::to_string(i + 1);
        chain += (i > 1 ? "&(" : "(") + a + "->" + b + ")";
        contrapositive += (i > 1 ? "&(~" : "(~") + b + "->~" + a + ")";
        sentences += a + "->" + b + "\n";
    }
    EXPECT_EQ(Program({"--equivalent", chain, contrapositive}).out, "equivalent\n");
    // p1 forces p2, p2 forces p3 and so on to p200, which the last line denies. A table would need
    // 2^200 rows, so the answer has to come from reasoning on the formulas.
    EXPECT_EQ(Program({"--consistent", "-"}, sentences + "p1\n~p200\n").out, "inconsistent\n");
    // Without ~p200 there is exactly one model, the one with each variable true, so p1=1 p2=1 must
    // appear in it.
    Result model = Program({"--consistent", "-"}, sentences + "p1\n");
    EXPECT_EQ(model.status, 0);
    EXPECT_NE(model.out.find("p1=1 p2=1"), std::string::npos);
}

TEST(CommandLine, ABadFormulaIsNamedWithItsColumnAndTheOthersStillGetTheirVerdicts) {
    // One good formula and two bad ones: the verdict goes to standard output, the faults to
    // standard error, and the status is 2 in spite of the tautology. The column points at the
    // cause, so for "(p&q" it is the bracket at 1 and not the end where closing was missed.
    Result run = Program({"--check", "p V ~p", "(p&q", "p # q"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "tautology\n");
    EXPECT_EQ(run.err,
              "logic-tester: formula 2 \"(p&q\": column 1: this \"(\" is never closed\n"
              "logic-tester: formula 3 \"p # q\": column 3: unknown symbol \"#\"\n");
    // Bytes that are not UTF-8 are not echoed back.
    Result bytes = Program({"--check", "p\xFF"});
    EXPECT_EQ(bytes.status, 2);
    EXPECT_EQ(bytes.err, "logic-tester: formula 1: column 2: byte 0xFF is not UTF-8\n");
}

TEST(CommandLine, StandardInputGivesOneFormulaALine) {
    Result run = Program({"--check", "-"}, "p->p\n\n  \nq & ~q\r\np->q, p |= q\n(p");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "tautology\ncontradiction q=0\nvalid\n");
    EXPECT_EQ(run.err, "logic-tester: standard input, line 6 \"(p\": column 1: this \"(\" is never closed\n");
    // A byte-order mark before the first line is no part of it.
    EXPECT_EQ(Program({"--check", "-"}, "\xEF\xBB\xBF" "A -> A\n").out, "tautology\n");

    Result empty = Program({"--check", "-"}, "\n");
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "logic-tester: no formula given on standard input\n");

    // A line over the limit is refused without being kept whole.
    Result huge = Program({"--check", "-"}, std::string(4'100'000, 'p') + "\np\n");
    EXPECT_EQ(huge.status, 2);
    EXPECT_EQ(huge.out, "contingent p=0\n");
    EXPECT_EQ(huge.err, "logic-tester: standard input, line 1: formula longer than 1000000 characters\n");
}

TEST(CommandLine, TableWritesEveryFormatWithStepsOnRequest) {
    Result text = Program({"--table", "p->q"});
    EXPECT_EQ(text.status, 0);
    // A column is as wide as its widest entry: p->q has 4 characters and False has 5, so the rule
    // has 5 dashes.
    EXPECT_EQ(text.out, "p  q  p->q\n-  -  -----\n0  0  True\n0  1  True\n1  0  False\n1  1  True\n");
    EXPECT_EQ(Program({"--table", "~p", "--format", "csv"}).out, "p,\u00ACp\r\n0,True\r\n1,False\r\n");
    EXPECT_EQ(Program({"--format=markdown", "--table", "~p"}).out, "| p | \u00ACp |\n|---|---|\n| 0 | True |\n| 1 | False |\n");
    EXPECT_EQ(Program({"--table", "~p", "--format", "latex"}).out.rfind("\\begin{tabular}{cc}", 0), 0u);
    // --steps adds a column for each part of the formula, inner parts first: ¬p stands before ¬¬p.
    EXPECT_EQ(Program({"--table", "~~p", "--steps", "--format", "csv"}).out,
              "p,\u00ACp,\u00AC\u00ACp\r\n0,True,False\r\n1,False,True\r\n");
    EXPECT_EQ(Program({"--table", "-", "--format", "csv"}, "p&q\n").out.substr(0, 7), "p,q,p&q");
}

TEST(CommandLine, TheTableOfTwentyVariablesStreamsAndTwentyOneAreRefused) {
    std::string twenty = "p1";
    for (int i = 2; i <= 20; ++i) twenty += "&p" + std::to_string(i);
    Result run = Program({"--table", twenty, "--format", "csv"});
    EXPECT_EQ(run.status, 0);
    // 2^20 rows and one heading make 1,048,577 line ends.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), (1 << 20) + 1);
    // The last row is twenty times "1," (40 characters), True (4) and \r\n (2): 46 in all.
    EXPECT_EQ(run.out.substr(run.out.size() - 46), "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,True\r\n");

    // The size is checked before the heading is written, so standard output stays empty. The limit
    // belongs to the table alone: --check still decides the same 21 variables.
    Result over = Program({"--table", twenty + "&p21"});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.out, "");
    EXPECT_NE(over.err.find("the table is too large: 21 variables, at most 20 have a table"), std::string::npos);
    EXPECT_EQ(Program({"--check", twenty + "&p21"}).out.substr(0, 11), "contingent ");
}

TEST(CommandLine, NormalFormsOfFormulasAndColumnsWithTheirCosts) {
    // The three terms cover each row except A=0 B=0, which is A or B: two terms of one literal
    // each, so 2 terms and 2 literals. p -> q becomes ~p | q with the same cost.
    Result run = Program({"--normal-form", "min-dnf", "A & B | A & ~B | ~A & B", "p -> q", "--cost", "--symbols", "ascii"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "B | A\ncost: 2 terms, 2 literals, proven minimal\n~p | q\ncost: 2 terms, 2 literals, proven minimal\n");
    EXPECT_EQ(Program({"--normal-form", "nand", "~p", "--cost"}).out, "p\u2191p\ncost: 1 connectives, 2 literals\n");
    EXPECT_EQ(Program({"--normal-form", "full-cnf", "-", "--symbols", "logic"}, "A \u2228 B\n").out, "A \u2228 B\n");
    EXPECT_EQ(Program({"--normal-form", "min-cnf", "--column", "0111", "--variables", "A,B"}).out, "A VB\n");  // not the name "AVB"
    // The column is read in the order 00, 01, 10, 11, and "-" is a row whose value does not
    // matter. Taking it as 1 gives ~A | B; taking it as 0 would leave only 00 and 11 and need two
    // terms of two literals.
    EXPECT_EQ(Program({"--normal-form=min-dnf", "--column", "1-01", "--variables", "A,B", "--symbols", "ascii"}).out, "~A | B\n");

    const std::pair<std::vector<std::string>, std::string> wrong[] = {
        {{"--normal-form", "min-dnf", "--column", "011", "--variables", "A,B"},
         "logic-tester: the column: the column has 3 values, and 2 variables need 4\n"},
        {{"--normal-form", "dnf", "--column", "01", "--variables", "A,A"},
         "logic-tester: the column: the variable \"A\" is named twice\n"},
        {{"--normal-form", "full-dnf", "p1&p2&p3&p4&p5&p6&p7&p8&p9&p10&p11&p12&p13&p14&p15&p16&p17&p18&p19&p20&p21"},
         "logic-tester: formula 1: the formula has 21 variables; at most 20 have this form\n"},
        {{"--normal-form", "nnf", "p |= p"},
         "logic-tester: formula 1 \"p |= p\": a normal form is of one formula, not of an argument or of several formulas\n"},
    };
    // Each message is compared whole, and nothing may reach standard output when no form is given.
    for (const auto& [arguments, message] : wrong) {
        Result r = Program(arguments);
        EXPECT_EQ(r.status, 2) << arguments[1];
        EXPECT_EQ(r.err, message) << arguments[1];
        EXPECT_EQ(r.out, "");
    }
    // A DNF past 100,000 terms is refused at once.
    std::string big;
    // Multiplying out 30 brackets of two letters gives 2^30 terms, over a thousand million, so the
    // refusal has to come from counting and not from building them.
    for (int i = 0; i < 30; ++i) big += (i ? "&(a" : "(a") + std::to_string(i) + "|b" + std::to_string(i) + ")";
    Result huge = Program({"--normal-form", "dnf", big});
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("past the limit of 100000"), std::string::npos) << huge.err;
}

TEST(CommandLine, UsageErrorsShowTheUsageWithStatusTwo) {
    // These are faults in how the command is put together: no command or two, a missing or unknown
    // value, an option that does not belong to the command, --column without --variables or beside
    // a formula. They bring up the usage, whereas a fault inside a formula gets only its own
    // message.
    const std::vector<std::vector<std::string>> wrong = {
        {"--bogus"}, {"--check"}, {"p&q"}, {"--table", "p", "q"}, {"--table", "p", "--format", "html"},
        {"--table", "p", "--format"}, {"--check", "p", "--steps"}, {"--check", "--table", "p"}, {"--help", "p"},
        {"--check", "p", "--values", "yes"}, {"--check", "p", "--order"}, {"--table", "p", "--symbols=fancy"},
        {"--table", "p", "--echo"}, {"--equivalent", "--consistent", "p"}, {"--normal-form", "fancy", "p"},
        {"--normal-form", "dnf", "--column", "01"}, {"--check", "p", "--cost"}, {"--normal-form", "dnf", "--column", "01", "--variables", "A", "p"}};
    for (const auto& arguments : wrong) {
        Result run = Program(arguments);
        EXPECT_EQ(run.status, 2) << arguments.front();
        EXPECT_NE(run.err.find("Usage:"), std::string::npos) << arguments.front();
        EXPECT_EQ(run.out, "");
    }
    Result help = Program({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--check FORMULA..."), std::string::npos);
    // The help states the order of the variables: numbers by value, so B2 before B10, and capitals
    // before small letters.
    EXPECT_NE(help.out.find("A < B < B2 < B10 < a < p"), std::string::npos);
    // LOGIC_TESTER_VERSION has to be a string literal, because it is joined to the texts beside it
    // when the test is compiled.
    EXPECT_EQ(Program({"--version"}).out, "logic-tester " LOGIC_TESTER_VERSION "\n");
    // A formula that starts like an option is a formula after "--".
    EXPECT_EQ(Program({"--check", "--", "-p"}).err, "logic-tester: formula 1 \"-p\": column 1: unknown symbol \"-\"\n");
}

// Output sent to a full disk is not a success, whether it fails at the last line or far before.
TEST(CommandLine, OutputThatCannotBeWrittenIsAFaultSaidWithItsReason) {
    // Writing to /dev/full fails with "no space left". The 18 variables give 2^18 = 262,144 rows,
    // far more than an output buffer holds, so that write fails in the middle of the table, while
    // the single line of --check may fail only when the output is flushed at the end.
    std::string eighteen = "x1";
    for (int i = 2; i <= 18; ++i) eighteen += " & x" + std::to_string(i);
    const std::vector<std::vector<std::string>> commands = {{"--check", "p"}, {"--help"}, {"--table", eighteen, "--format", "csv"}};
    for (const auto& arguments : commands) {
        Result run = Program(arguments, "", "/dev/full");
        EXPECT_EQ(run.status, 2) << arguments.front();
        EXPECT_EQ(run.err, "logic-tester: the output could not be written whole: No space left on device\n") << arguments.front();
    }
    EXPECT_EQ(Program({"--check", "p | ~p"}, "", "/dev/null").status, 0);
}

TEST(CommandLine, TheExecutableLoadsNoQtLibraryForTheCommandLine) {
    // The dynamic loader lists what the executable needs before it starts.
    std::string needed;
    {
        // With this variable set the loader prints the libraries and exits without running the
        // program, so no window can open.
        std::string command = std::string("LD_TRACE_LOADED_OBJECTS=1 ") + LOGIC_TESTER;
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, p)) needed.append(buffer, n);
        pclose(p);
    }
    // This guards the check after it: if the listing were empty, the search for Qt6 would find
    // nothing and pass without having shown anything.
    EXPECT_NE(needed.find("libc.so"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("Qt6"), std::string::npos) << needed;
}

TEST(CommandLine, AnExecutableWithoutItsModulesSaysWhatItCannotLoad) {
    // The executable alone in a folder, as a broken install would leave it.
    char folder[] = "/tmp/lonely-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string copy = std::string(folder) + "/logic-tester";
    {
        // The inner block closes both streams before the copy is run. Until then bytes may still
        // be in the buffer, and Linux refuses to execute a file that is open for writing.
        std::ifstream from(LOGIC_TESTER, std::ios::binary);
        std::ofstream to(copy, std::ios::binary);
        to << from.rdbuf();
    }
    // A file made by ofstream is not executable, so the right to run it has to be given by hand.
    ASSERT_EQ(chmod(copy.c_str(), 0755), 0);

    // Even --version goes through the command-line module, so a lone executable cannot answer it.
    Result command_line = ProgramAt(copy, {"--version"});
    EXPECT_EQ(command_line.status, 2);
    EXPECT_EQ(command_line.out, "");
    EXPECT_EQ(command_line.err.rfind("logic-tester: cannot load the command line (", 0), 0u) << command_line.err;
    EXPECT_NE(command_line.err.find("logic-tester-cli.so"), std::string::npos) << command_line.err;

    // Without arguments the program starts its window. That failure has status 1, not 2, and
    // points the user to the command line.
    Result window = ProgramAt(copy, {});
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(window.err.rfind("logic-tester: cannot load the window (", 0), 0u) << window.err;
    EXPECT_NE(window.err.find("logic-tester: the command line may still work: logic-tester --help\n"),
              std::string::npos)
        << window.err;

    // rmdir removes only an empty folder, so the copy has to go first.
    unlink(copy.c_str());
    rmdir(folder);
}

}  // namespace
