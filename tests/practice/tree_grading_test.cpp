// Tree exercises: read from a sheet, kept in answers files, and graded from the tree's text.
#include <gtest/gtest.h>

#include <sstream>

#include "practice/answers_file.h"
#include "practice/grade_report.h"
#include "practice/sheet_check.h"
#include "practice/tree_grading.h"

namespace {

// The separator decides the question: |= makes an argument, ; asks whether the sentences can be
// true together, and a lone formula is asked about by itself.
const char* kSheet = "5.1 tree: P -> Q, Q |= P\n5.2 tree: A V B; ~A; ~B\n5.3 tree: P -> (Q -> P)\n";

TEST(TreeExercises, ASheetReadsEachQuestionATreeAnswers) {
    practice::Sheet sheet = practice::ReadSheet(kSheet);
    ASSERT_TRUE(sheet.problems.empty()) << sheet.problems[0].message;
    ASSERT_EQ(sheet.exercises.size(), 3u);
    EXPECT_EQ(sheet.exercises[0].kind, practice::ExerciseKind::Tree);
    EXPECT_EQ(sheet.exercises[0].formula.question, logic::Question::Argument);
    EXPECT_EQ(sheet.exercises[1].formula.question, logic::Question::Consistency);
    EXPECT_EQ(sheet.exercises[2].formula.question, logic::Question::Formula);
    EXPECT_EQ(practice::LineOf(sheet.exercises[0], sheet.values, logic::Symbols::Logic), "5.1 tree: P → Q, Q ⊨ P");
    practice::Sheet bad = practice::ReadSheet("1 tree: P ->\n");
    ASSERT_EQ(bad.problems.size(), 1u);
    // The formula breaks off after "->", which ends at column 12, so the fault is placed one past
    // the end.
    EXPECT_EQ(bad.problems[0].column, 13u);
    // A teacher's check refuses a tree past what the program grows.
    std::string big = "1 tree: ";
    const char* letters = "ABDEFGHJ";  // thirteen splits over eight letters, none of which closes a branch
    // The pairs run (A V E), (B V F) and so on, wrapping round after eight. No letter is negated
    // and C is kept for the conclusion, so no branch can close and thirteen splits could reach
    // 2^13 = 8192 branches, well past the limit. The std::string around the joiner is needed
    // because two plain literals cannot be added.
    for (int i = 0; i < 13; ++i) big += std::string(i ? " & " : "") + "(" + letters[i % 8] + " V " + letters[(i + 3) % 8] + ")";
    std::vector<practice::SheetProblem> found = practice::CheckSheet(practice::ReadSheet(big + " |= C\n"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].message.find("passes 5000 nodes"), std::string::npos) << found[0].message;
}

TEST(TreeExercises, APointForEachRightNodeARuleWroteAndTheWholeWhenComplete) {
    practice::Sheet sheet = practice::ReadSheet(kSheet);
    const practice::Exercise& exercise = sheet.exercises.at(0);
    struct Case {
        const char* name;
        const char* tree;  // nullptr: not answered
        int score;
        bool complete;
        const char* says;
    } cases[] = {
        {"complete and right", "tree: Q, P -> Q |= P\n1 P -> Q * :SM\n2 Q :SM\n3 ~P :SM\n4 L ~P :-> 1\n4 R Q :-> 1\nL o\nR o\n", 10, true, ""},
        {"finished with its ✓ forgotten", "tree: Q, P -> Q |= P\n1 P -> Q :SM\n2 Q :SM\n3 ~P :SM\n4 L ~P :-> 1\n4 R Q :-> 1\nL o\nR o\n", 9,
         false, "line 2: wrong: row 1 is decomposed: mark it ✓"},
        {"two right nodes, branches unfinished", "tree: P -> Q, Q |= P\n1 P -> Q :SM\n2 Q :SM\n3 ~P :SM\n4 L ~P :-> 1\n4 R Q :-> 1\n", 2, false,
         "branch L is not finished"},
        {"root sentences alone earn nothing", "tree: P -> Q, Q |= P\n1 P -> Q :SM\n2 Q :SM\n3 ~P :SM\n", 0, false, "the trunk is not finished"},
        {"a wrong output and a branch closed wrongly",
         "tree: P -> Q, Q |= P\n1 P -> Q :SM\n2 Q :SM\n3 ~P :SM\n4 L P :-> 1\n4 R Q :-> 1\nL x 3 4\nR o\n", 1, false,
         "line 5, row 4: → applied to row 1 gives ¬P on one branch and Q on the other, not P"},
        {"another question", "tree: P -> Q, P |= Q\n1 P -> Q :SM\n", 0, false, "the tree's question is not the exercise's"},
        {"unreadable", "1 P :SM\n", 0, false, "a tree begins with its question"},
        {"blank", "  \n", 0, false, ""},
        {"none", nullptr, 0, false, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.tree ? c.tree : "";
        // Null stands for no answer at all, while a blank text is passed as a string; both must
        // come out as not answered.
        practice::ExerciseGrade grade = practice::GradeTree(exercise, c.tree ? &text : nullptr);
        EXPECT_EQ(grade.score, c.score) << c.name;
        EXPECT_EQ(grade.max, practice::kTreePoints);
        EXPECT_EQ(grade.complete, c.complete) << c.name;
        // An unreadable tree still counts as answered; only a missing one or one of blanks does
        // not. The null test comes first because a std::string cannot be built from a null
        // pointer.
        EXPECT_EQ(grade.answered, c.tree && std::string(c.tree).find_first_not_of(" \n") != std::string::npos) << c.name;
        std::string findings;
        for (const std::string& f : grade.tree_findings) findings += f + "\n";
        // An empty says skips the check here, so such a case leaves its findings unchecked.
        if (*c.says) {
            EXPECT_NE(findings.find(c.says), std::string::npos) << c.name << ": " << findings;
        }
        if (c.complete) {
            // Both branches end open, so the premises can be true with P false.
            EXPECT_EQ(grade.tree_verdict, "not valid");
        }
    }
}

// The tree is kept in the answers file and graded from it, in every report format.
TEST(TreeExercises, AnswersKeepTheTreeAndReportsGradeIt) {
    practice::AnswersFile file;
    file.sheet = "trees.sheet";
    practice::Answer answer;
    answer.id = "5.2";
    // Both branches close, each x line naming the two rows that contradict each other: A at row 4
    // against ~A at row 2, and B against ~B at row 3. With no branch open the three sentences are
    // inconsistent.
    answer.tree = "tree: A V B; ~A; ~B\n1 A V B * :SM\n2 ~A :SM\n3 ~B :SM\n4 L A :v 1\n4 R B :v 1\nL x 2 4\nR x 3 4\n";
    file.answers.push_back(answer);
    // Writing and reading back must keep the tree's text exactly, line breaks included, since
    // grading starts from that text.
    practice::AnswersFile read = practice::ReadAnswers(practice::WriteAnswers(file));
    ASSERT_EQ(read.answers.size(), 1u);
    EXPECT_EQ(read.answers[0].tree, answer.tree);
    EXPECT_FALSE(read.answers[0].proof.has_value());
    practice::Sheet sheet = practice::ReadSheet(kSheet);
    std::vector<std::string> warnings;
    practice::StudentGrade grade = practice::GradeAnswers(sheet, read, "ana.answers", warnings);
    EXPECT_EQ(grade.total, 10);
    // The two exercises left out still count towards the maximum: three times 10, with only 5.2
    // earning.
    EXPECT_EQ(grade.max, 30);
    auto report = [&](practice::ReportFormat format) {
        std::ostringstream out;
        practice::WriteReport(out, format, "trees.sheet", sheet, {grade});
        return out.str();
    };
    std::string json = report(practice::ReportFormat::Json);
    // The search includes the line break and indentation between the two fields, so a change to
    // the JSON layout alone fails it.
    EXPECT_NE(json.find("\"complete\": true,\n          \"verdict\": \"inconsistent\""), std::string::npos) << json;
    std::string text = report(practice::ReportFormat::Text);
    EXPECT_NE(text.find("tree: complete, inconsistent"), std::string::npos) << text;
}

}  // namespace
