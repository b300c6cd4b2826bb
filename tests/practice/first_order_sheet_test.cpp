// First-order exercises on a sheet: symbolizations judged by meaning, with a separating
// situation told in the key's English; models, truth values and first-order arguments graded by
// evaluation; the faults of their lines named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/answers_file.h"
#include "practice/first_order_grading.h"
#include "practice/grade_report.h"
#include "practice/sheet.h"
#include "practice/sheet_check.h"
#include "practice/symbolize.h"

namespace {

const char* kKey =
    "domain: people\n"
    "key: L(x,y): x loves y\n"
    "key: H(x): x is happy\n"
    "key: a: Alice\n"
    "key: p: Paul\n";

// Builds a sheet with one exercise whose accepted formula is `accepted`, then judges `answer`
// against it. If the accepted formula does not read, the expectation fails and an empty grade
// comes back, so that no missing exercise is indexed.
practice::SymbolizeGrade Judge(const std::string& accepted, const std::string& answer) {
    practice::Sheet sheet = practice::ReadSheet(std::string(kKey) + "1 symbolize: the sentence = " + accepted + "\n");
    EXPECT_TRUE(sheet.problems.empty()) << (sheet.problems.empty() ? "" : sheet.problems[0].message);
    if (sheet.exercises.empty()) return {};
    return practice::JudgeSymbolization(*sheet.exercises[0].symbolize, answer);
}

TEST(FirstOrderSymbolize, EachAnswerIsJudgedByWhatItSays) {
    using practice::SymbolFinding;
    struct Case {
        const char* accepted;
        const char* answer;
        SymbolFinding finding;
    };
    // The finding describes the answer as measured against the accepted formula. One y loved by
    // all implies that everyone loves someone, so giving the first for the second is too strong,
    // and the reverse too weak. "All happy" and "all not happy" cannot both hold, which makes them
    // contrary. H(a) and L(a,p) do not bear on each other and merely overlap. The last pair shows
    // that Lxa reads as L(x,a).
    const Case cases[] = {
        // Identity: the two textbook forms of "Paul is the only happy one".
        {"H(p) & forall x (H(x) -> x=p)", "forall x (H(x) <-> x = p)", SymbolFinding::Right},
        // "Exactly one is happy", three ways.
        {"exists x (H(x) & forall y (H(y) -> y=x))", "exists x forall y (H(y) <-> y = x)", SymbolFinding::Right},
        {"exists x (H(x) & forall y (H(y) -> y=x))", "exists x H(x) & forall x forall y (H(x) & H(y) -> x = y)", SymbolFinding::Right},
        // Quantifier order.
        {"forall x exists y L(x,y)", "exists y forall x L(x,y)", SymbolFinding::TooStrong},
        {"exists y forall x L(x,y)", "forall x exists y L(x,y)", SymbolFinding::TooWeak},
        {"forall x L(a,x)", "exists x L(a,x)", SymbolFinding::TooWeak},
        {"forall x H(x)", "forall x ~H(x)", SymbolFinding::Contrary},
        {"H(a)", "L(a,p)", SymbolFinding::Overlapping},
        {"forall x L(x,a)", "forall x Lxa", SymbolFinding::Right},
    };
    for (const Case& c : cases) {
        practice::SymbolizeGrade grade = Judge(c.accepted, c.answer);
        EXPECT_EQ(grade.finding, c.finding) << c.accepted << " / " << c.answer << ": " << grade.message;
        // Whatever is not equivalent must come with a situation in which the two formulas differ.
        if (c.finding != SymbolFinding::Right) {
            EXPECT_FALSE(grade.interpretation.empty()) << c.answer;
        }
    }
}

TEST(FirstOrderSymbolize, TheSituationIsToldInTheKeysEnglishAndTheFormulaReadBack) {
    practice::SymbolizeGrade grade = Judge("forall x L(a,x)", "exists x L(a,x)");
    EXPECT_EQ(grade.reading, "for some x among the people, Alice loves x");
    // Thing 1 is Alice and loves herself, so the answer "exists" is true; she does not love 2, so
    // the accepted "forall" is false. The name p is in neither formula and gets no value.
    EXPECT_EQ(grade.interpretation, "domain: 1, 2; a = 1; L = {<1,1>}");
    EXPECT_NE(grade.message.find("Suppose there are just two of the people, Alice and one other; Alice loves Alice, and nothing else "
                                 "the key speaks of: then the sentence is false and your formula is true"),
              std::string::npos)
        << grade.message;
    // A fault of form: a symbol the key does not give, a predicate with other places.
    EXPECT_EQ(Judge("H(a)", "G(a)").message, "the predicate G is not in the key (L, H, a, p)");
    // Places are counted against the key before any meaning is compared, so a wrong count gives a
    // message about form, not a situation.
    EXPECT_EQ(Judge("H(a)", "H(a, p)").message, "H has 1 place in the key, 2 here");
    EXPECT_EQ(Judge("H(a)", "H(b)").message, "the name b is not in the key (L, H, a, p)");
    // A quantifier with nothing after it is not a formula, and is reported as a fault of form
    // instead of throwing.
    EXPECT_EQ(Judge("H(a)", "forall x").finding, practice::SymbolFinding::Form);
}

TEST(FirstOrderSheet, ItsLinesFaultsAreNamedWithTheirPlaces) {
    practice::Sheet sheet = practice::ReadSheet(std::string(kKey) +
                                                "1 symbolize: s = H(a, p)\n"
                                                "2 truth: forall x F(x)\n"
                                                "model: domain: 1; F = {1}\n"
                                                "3 truth: F(b)\n"
                                                "model: domain:\n"
                                                "4 model: forall x\n"
                                                "5 argument: forall x Fx |= Fa\n");
    std::vector<std::string> said;
    // Each problem becomes "line:column: message", so one comparison checks the places, the words
    // and the order together. In "11:18" the column is one past the end of the line, where the
    // formula was still expected.
    for (const practice::SheetProblem& p : sheet.problems) said.push_back(std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "6:18: H has 1 place in the key, 2 here",
                        "7:10: a truth exercise needs a \"model:\" line above it: \"model: domain: 1, 2; a = 1; F = {1}\"",
                        "9:10: a truth exercise cannot be judged in the model above it: the interpretation gives no thing for the name b",
                        "10:8: the model: line 1: an empty place in the domain",
                        "11:18: a formula expected, found the end of the formula",
                    }));
    ASSERT_EQ(sheet.exercises.size(), 1u);
    EXPECT_TRUE(sheet.exercises[0].first_order);
}

TEST(FirstOrderSheet, ModelsValuesAndArgumentsAreGradedByEvaluation) {
    const std::string text =
        "1 model: forall x exists y R(x,y) ; ~R(a,a)\n"
        "model: domain: 1, 2; a = 1; F = {1}; R = {<1,2>}\n"
        "2 truth: forall x F(x) ; exists x R(x, a)\n"
        "3 argument: forall x (Fx -> Gx), Gb |= Fb\n"
        "4 equivalent: forall x forall y Rxy ; forall y forall x Rxy\n";
    practice::Sheet sheet = practice::ReadSheet(text);
    // The message is put together only when the check fails, and then the list has a first problem
    // to show.
    ASSERT_TRUE(sheet.problems.empty()) << sheet.problems[0].message;
    EXPECT_TRUE(practice::CheckSheet(sheet).empty());
    // In this raw string \n is two characters, which the JSON reader turns into the line breaks of
    // the interpretation.
    practice::AnswersFile answers = practice::ReadAnswers(R"({"sheet": "s.sheet", "answers": [
        {"id": "1", "model": "domain: 1\na = 1\nR = {<1,1>}"},
        {"id": "2", "values": ["F", "F"]},
        {"id": "3", "verdict": "invalid", "model": "domain: 1\nb = 1\nF = {1}\nG = {1}"},
        {"id": "4", "verdict": "equivalent"}]})");
    std::vector<std::string> warnings;
    practice::StudentGrade grade = practice::GradeAnswers(sheet, answers, "s.answers", warnings);
    ASSERT_EQ(grade.exercises.size(), 4u);
    // R = {<1,1>} makes the first sentence true but ~R(a,a) false, and one sentence failing costs
    // all the points.
    EXPECT_EQ(grade.exercises[0].score, 0);
    EXPECT_EQ(grade.exercises[0].model_findings, (std::vector<std::string>{"\u00ACR(a, a) is false there: R(a, a) is true"}));
    // In the given model 2 is not in F, and nothing stands in R to a, which is 1. Both values are
    // F, as answered.
    EXPECT_EQ(grade.exercises[1].score, 2);
    // With b = 1 and F = {1} the conclusion Fb is true, so the premises do not come out true with
    // a false conclusion.
    EXPECT_EQ(grade.exercises[2].score, 1);  // the verdict right, the interpretation not a countermodel
    EXPECT_EQ(grade.exercises[2].model_findings.front(), "the interpretation does not have the premises true and the conclusion false");
    EXPECT_EQ(grade.exercises[3].score, 2);
    // The four scores are 0, 2, 1 and 2, out of 8.
    EXPECT_EQ(grade.total, 5);
    EXPECT_EQ(grade.max, 8);

    // The true answer to each earns full marks, and reads back from its own file.
    practice::AnswersFile truths;
    // The result is dereferenced unchecked: every exercise on this sheet must have a true answer
    // to give.
    for (const practice::Exercise& e : sheet.exercises) truths.answers.push_back(*practice::TrueFirstOrderAnswer(e));
    // Writing and reading the answers first shows that what the program produces itself also
    // survives the file format.
    practice::StudentGrade full = practice::GradeAnswers(sheet, practice::ReadAnswers(practice::WriteAnswers(truths)), "t.answers", warnings);
    EXPECT_EQ(full.total, full.max);
}

TEST(FirstOrderSheet, AFirstOrderTreeExerciseIsGradedByTheFirstOrderChecker) {
    practice::Sheet sheet = practice::ReadSheet("1 tree: exists x Fx |= Fa\n2 tree: forall x (Fx -> Gx), Fa |= Ga\n");
    ASSERT_TRUE(sheet.problems.empty()) << sheet.problems[0].message;
    ASSERT_EQ(sheet.exercises.size(), 2u);
    EXPECT_TRUE(practice::CheckSheet(sheet).empty());
    // The first tree uses a for the existential, although row 2 already contains a. The second
    // splits the conditional of row 4 but draws only the left branch, ¬F(a), so it is left
    // unfinished.
    practice::AnswersFile answers = practice::ReadAnswers(R"({"sheet": "s.sheet", "answers": [
        {"id": "1", "tree": "tree: exists x Fx |= Fa\n1  ∃x F(x) ✓  :SM\n2  ¬F(a)  :SM\n3  F(a)  :∃ 1\n   × 2 3\n"},
        {"id": "2", "tree": "tree: forall x (Fx -> Gx), Fa |= Ga\n1 ∀x (F(x) → G(x)) :SM\n2 F(a) :SM\n3 ¬G(a) :SM\n4 F(a) → G(a) ✓ :∀ 1 a\n4 L ¬F(a) :→ 4\n"}]})");
    std::vector<std::string> warnings;
    practice::StudentGrade grade = practice::GradeAnswers(sheet, answers, "s.answers", warnings);
    ASSERT_EQ(grade.exercises.size(), 2u);
    EXPECT_FALSE(grade.exercises[0].complete);
    // The tree findings name the line of the student's text, and then the rows of the tree that
    // clash.
    EXPECT_EQ(grade.exercises[0].tree_findings.front(), "line 4: wrong: \u2203 at row 1 needs a new name; a occurs at row 2");
    EXPECT_FALSE(grade.exercises[1].complete);
    EXPECT_LT(grade.exercises[1].score, grade.exercises[1].max);
}

// A first-order proof exercise: its header must be the exercise's, a complete proof earns the
// points and a wrong ∀I is named; --check-sheet refuses an argument the prover shows invalid.
TEST(FirstOrderSheet, AFirstOrderProofExerciseIsGradedByTheFirstOrderChecker) {
    practice::Sheet sheet = practice::ReadSheet("1 proof: forall x (F(x) & G(x)) |- forall x F(x)\n2 proof: |- forall x x=x\n3 proof: F(a) |- forall x F(x)\n");
    // The unprovable third argument still passes here: reading checks the form of a line, and
    // CheckSheet judges whether a proof can exist.
    ASSERT_TRUE(sheet.problems.empty()) << sheet.problems[0].message;
    ASSERT_EQ(sheet.exercises.size(), 3u);
    // The formula has identity and no predicate letter, and still has to be taken as first-order.
    EXPECT_TRUE(sheet.exercises[1].first_order);
    const std::vector<practice::SheetProblem> checked = practice::CheckSheet(sheet);
    // Exactly one problem: the two provable arguments must draw no complaint. The size is asserted
    // first because the next line indexes the list.
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_NE(checked[0].message.find("exercise 3: the argument cannot be proved"), std::string::npos) << checked[0].message;

    // The first proof is complete. The second stops at a = a, short of the conclusion. The third
    // generalizes on a, although a occurs in its premise.
    practice::AnswersFile answers = practice::ReadAnswers(R"({"sheet": "s.sheet", "answers": [
        {"id": "1", "proof": "proof: ∀x (F(x) ∧ G(x)) |- ∀x F(x)\n∀x (F(x) ∧ G(x)) :PR\nF(a) ∧ G(a) :∀E 1\nF(a) :∧E 2\n∀x F(x) :∀I 3\n"},
        {"id": "2", "proof": "proof: |- ∀x x = x\na = a :=I\n"},
        {"id": "3", "proof": "proof: F(a) |- ∀x F(x)\nF(a) :PR\n∀x F(x) :∀I 1\n"}]})");
    std::vector<std::string> warnings;
    practice::StudentGrade grade = practice::GradeAnswers(sheet, answers, "s.answers", warnings);
    ASSERT_EQ(grade.exercises.size(), 3u);
    EXPECT_TRUE(grade.exercises[0].complete);
    EXPECT_EQ(grade.exercises[0].score, grade.exercises[0].max);
    // Begun: a = a is right and leads to the conclusion, so it earns a partial point.
    EXPECT_FALSE(grade.exercises[1].complete);
    EXPECT_GT(grade.exercises[1].score, 0);
    EXPECT_FALSE(grade.exercises[2].complete);
    bool named = false;
    for (const std::string& f : grade.exercises[2].proof_findings) named = named || f.find("\u2200I: a occurs in premise 1") != std::string::npos;
    EXPECT_TRUE(named);

    // A header of another argument earns nothing.
    practice::AnswersFile other = practice::ReadAnswers(R"({"sheet": "s.sheet", "answers": [
        {"id": "1", "proof": "proof: ∀x (F(x) ∧ G(x)) |- ∀x G(x)\n∀x (F(x) ∧ G(x)) :PR\n"}]})");
    practice::StudentGrade wrong = practice::GradeAnswers(sheet, other, "s.answers", warnings);
    // The premise line is right for exercise 1, but the header concludes ∀x G(x) instead of ∀x
    // F(x), so even the right line earns nothing.
    EXPECT_EQ(wrong.exercises[0].score, 0);
    // The mismatch must be the first finding, ahead of anything said about the lines.
    EXPECT_NE(wrong.exercises[0].proof_findings.front().find("not the exercise's"), std::string::npos);
}

}  // namespace
