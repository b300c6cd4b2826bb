// Answers files: written and read back the same, and every breach of the format refused.
#include <gtest/gtest.h>

#include <sstream>

#include "practice/answers_file.h"
#include "practice/grade_report.h"
#include "practice/sheet.h"
#include "practice_fixture.h"

namespace {

using practice_test::Exercise;

// Takes a student's answers through their whole life: ToAnswer and WriteAnswers turn a table into
// text, ReadAnswers reads the text, FromAnswer fits an answer back onto the exercise's table, and
// GradeAnswers scores it. Refusal comes in two stages. ReadAnswers throws AnswersError for text
// that breaks the format, and FromAnswer throws AnswerFault for an answer that reads well but does
// not suit its exercise. The last test grades the same files with and without a shared TableCache,
// which must not change a grade or a refusal.
TEST(AnswersFile, AStudentsTableIsWrittenAndReadBackAsLeft) {
    for (const char* line : {"1 argument: A V B, ~B |= A", "1 table: (p -> q) & ~r", "1 partial: A -> B = F"}) {
        Exercise e(line);
        if (e.table->exercise().kind == practice::ExerciseKind::Partial) {
            // A partial exercise keeps its single row in cells[0]. Column 1 is B, and A stays
            // blank, so the round trip has to carry a half-filled row.
            e.student.cells[0][1] = true;  // B only
        } else {
            // Start from the true table, then depart from it with one blank cell and one flipped
            // mark. A reader that worked the values out again, instead of keeping what the student
            // left, would fail the comparisons below.
            e.FillTruly();
            e.student.cells[1][e.table->columns() - 1] = std::nullopt;
            e.student.marked[0] = !e.student.marked[0];
        }
        // The quotes in both names must be escaped in the JSON, or the text would not read back,
        // and the accented letters must come through as UTF-8.
        practice::AnswersFile file{"week 3 \"b\".sheet", {practice::ToAnswer(*e.table, e.student, e.sheet.values)}, std::nullopt,
                                   "Ana \"B\" Dvořák"};
        practice::AnswersFile read = practice::ReadAnswers(practice::WriteAnswers(file));
        EXPECT_EQ(read.sheet, file.sheet);
        EXPECT_EQ(read.student, file.student);
        // The answer holds columns by their formulas, so FromAnswer needs the table and the sheet
        // to put the cells back in place. at(0) throws if no answer was read, which fails the test
        // instead of reading past the end.
        practice::StudentTable back = practice::FromAnswer(*e.table, e.sheet, read.answers.at(0));
        EXPECT_EQ(back.cells, e.student.cells) << line;
        EXPECT_EQ(back.verdict, e.student.verdict) << line;
        EXPECT_EQ(back.marked, e.student.marked) << line;
    }
}

// Show answer fills in the true answer: the file says so, and no report gives it a point.
TEST(AnswersFile, AShownAnswerIsKeptAsShownAndEarnsNothingInAnyReport) {
    practice::Sheet sheet = practice::ReadSheet("1 table: A & B\n2 table: A V B\n");
    practice::AnswersFile file{"s.sheet", {}, std::nullopt, "Ana"};
    for (const practice::Exercise& exercise : sheet.exercises) {
        Exercise e("1 table: " + exercise.text);
        e.FillTruly();
        practice::Answer answer = practice::ToAnswer(*e.table, e.student, e.sheet.values);
        // Each fixture is built from a line numbered 1, so the answer takes its id from the real
        // sheet here. Without this the answer to exercise 2 would not carry that exercise's id.
        answer.id = exercise.id;
        // Both answers are filled in truly, so the shown flag alone accounts for the difference in
        // points below.
        answer.shown = exercise.id == "1";
        file.answers.push_back(answer);
    }
    std::string text = practice::WriteAnswers(file);
    EXPECT_NE(text.find("\"shown\":true"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"shown\":false"), std::string::npos) << text;  // an answer not shown says nothing
    practice::AnswersFile read = practice::ReadAnswers(text);
    EXPECT_TRUE(read.answers.at(0).shown);
    EXPECT_FALSE(read.answers.at(1).shown);
    std::vector<std::string> warnings;
    practice::StudentGrade grade = practice::GradeAnswers(sheet, read, "ana.answers", warnings);
    EXPECT_EQ(grade.exercises.at(0).score, 0);
    EXPECT_EQ(grade.exercises.at(1).score, grade.exercises.at(1).max);
    EXPECT_EQ(grade.total, grade.exercises.at(1).max);
    EXPECT_EQ(practice::DescribeFindings(grade.exercises.at(0)), std::vector<std::string>{"answer shown: it earns no point"});
    std::ostringstream json, csv;
    practice::WriteReport(json, practice::ReportFormat::Json, "s.sheet", sheet, {grade});
    EXPECT_NE(json.str().find("\"shown\": true"), std::string::npos) << json.str();
    practice::WriteReport(csv, practice::ReportFormat::Csv, "s.sheet", sheet, {grade});
    // The fields after the name are 0 for the shown exercise, 5 for the other, the total 5 and the
    // possible 10. The row ends in a carriage return and a line feed.
    EXPECT_NE(csv.str().find("ana.answers,Ana,0,5,5,10\r\n"), std::string::npos) << csv.str();
    // The flag has to be a JSON boolean; a string in its place is refused at reading, not taken as
    // true.
    EXPECT_THROW(practice::ReadAnswers(R"({"answers": [{"id": "1", "shown": "yes"}]})"), practice::AnswersError);
}

TEST(AnswersFile, AProofIsWrittenAndReadBackAsTyped) {
    practice::Answer answer;
    answer.id = "3.1";
    // The tab, line breaks, quotes, comment and non-ASCII sign must all return unchanged, since
    // the proof is compared as one exact string.
    answer.proof = "proof: A |- A\nA :PR  # \"quoted\" ⊢\n\tA :R 1\n";
    practice::AnswersFile read = practice::ReadAnswers(practice::WriteAnswers({"s.sheet", {answer}, std::nullopt, ""}));
    ASSERT_EQ(read.answers.size(), 1u);
    EXPECT_EQ(read.answers[0].proof, answer.proof);
    EXPECT_THROW(practice::ReadAnswers(R"({"answers": [{"id": "3.1", "proof": 7}]})"), practice::AnswersError);
}

TEST(AnswersFile, ColumnsAreFoundByTheirFormulaInAnySpellingAndOrder) {
    Exercise e("1 table: (A -> B) V (B -> A)");
    // The heads stand in the order B, whole formula, A, B -> A, A -> B, each cell following its
    // head. The second row therefore says B false, A true, and leaves A -> B blank.
    practice::AnswersFile file = practice::ReadAnswers(
        R"j({"sheet": "s", "answers": [{"id": "1", "columns": ["B", "(A → B) ∨ (B → A)", "A", "B implies A", "[A => B]"],
            "rows": [["T","T","T","T","T"], ["F","T","T","T",""], ["T","T","F","F","T"], ["F","T","F","T","T"]],
            "verdict": "tautology"}]})j");
    practice::StudentTable student = practice::FromAnswer(*e.table, e.sheet, file.answers[0]);
    // The column is found by its meaning as a formula, yet the head keeps the student's own
    // spelling for display.
    EXPECT_EQ(student.heads[e.Column("A -> B")], "[A => B]");
    EXPECT_EQ(student.cells[1][e.Column("A -> B")], std::nullopt);
    EXPECT_EQ(student.cells[2][e.Column("B -> A")], false);
    e.student = student;
    practice::ExerciseGrade grade = e.Grade();
    EXPECT_EQ(grade.grid[1][e.Column("A -> B")], practice::CellFinding::BlankAllowed);  // B -> A settles the row
    EXPECT_EQ(grade.score, grade.max);
}

// A text to refuse, the place the error must give, and a part of its message. Line and column are
// 0 where the JSON itself is well formed and the fault lies in what it says.
struct Refusal {
    const char* json;
    std::size_t line, column;
    const char* message;
};

TEST(AnswersFile, ABrokenFileIsRefusedSayingWhereAndWhy) {
    const Refusal refusals[] = {
        {"{\"sheet\": \"s\",\n \"answers\": [ {\"id\": 1.1 ]}", 2, 26, "syntax error"},
        {"", 1, 1, "syntax error"},
        {"{\"answers\": [\"\xff\"]}", 1, 15, "syntax error"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", 1, 17, "nested"},
        {"[]", 0, 0, "not a JSON object"},
        {"{\"answers\": [1e99999]}", 0, 0, "a number too large"},
        {"{\"sheet\": \"s\"}", 0, 0, "no \"answers\""},
        {"{\"answers\": [{\"columns\": []}]}", 0, 0, "answer 1: no \"id\""},
        {"{\"answers\": [{\"id\": \"1\", \"verdict\": \"maybe\"}]}", 0, 0, "exercise 1: \"verdict\" is \"maybe\", not one of"},
        {"{\"answers\": [{\"id\": \"1\", \"marked\": [0]}]}", 0, 0, "exercise 1: \"marked\" holds something"},
        {"{\"answers\": [{\"id\": \"1\", \"rows\": [[1]]}]}", 0, 0, "exercise 1, \"rows\" row 1: holds something that is not a string"},
        {"{\"answers\": [{\"id\": \"1\", \"colour\": 1}]}", 0, 0, "exercise 1: unknown field \"colour\""},
    };
    for (const Refusal& r : refusals) {
        try {
            practice::ReadAnswers(r.json);
            // Reached only when nothing was thrown; without it a text wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << "read: " << r.json;
        } catch (const practice::AnswersError& e) {
            EXPECT_EQ(e.line(), r.line) << r.json << ": " << e.what();
            EXPECT_EQ(e.column(), r.column) << r.json << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnswersFile, AnAnswerThatDoesNotFitItsExerciseIsRefusedNamingTheField) {
    Exercise e("1 table: ~A");
    // The table of ~A has two rows and the columns A and ~A. Three entries have an empty "rows"
    // and still expect a complaint about a column, so the heads must be checked before the rows
    // are counted. Rows go with A true first, which is why the swapped pair is refused at row 1.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"id": "1", "columns": ["A", "~A"], "rows": [["T", "F"]]})", "exercise 1: \"rows\" holds 1 rows; the table has 2"},
        {R"({"id": "1", "columns": ["A", "~A"], "rows": [["T", "F"], ["F"]]})", "exercise 1: row 2 has 1 cells for 2 columns"},
        {R"({"id": "1", "columns": ["A", "~B"], "rows": []})", "exercise 1: column \"~B\" is not a column of this exercise's table"},
        {R"({"id": "1", "columns": ["A", "~A ->"], "rows": []})", "exercise 1: column \"~A ->\" is not a formula"},
        {R"({"id": "1", "columns": ["~A"], "rows": []})", "exercise 1: no column for the letter A"},
        {R"({"id": "1", "columns": ["A", "~A"], "rows": [["T", "x"], ["F", "T"]]})", "row 1, column \"~A\": \"x\" is not T, F, 1, 0 or blank"},
        {R"({"id": "1", "columns": ["A", "~A"], "rows": [["F", "T"], ["T", "F"]]})", "exercise 1: row 1 is not the sheet's row 1"},
        {R"({"id": "1", "columns": ["A", "~A"], "rows": [["T", "F"], ["F", "T"]], "marked": [3]})", "\"marked\" names row 3; the table has 2"},
        {R"({"id": "1", "row": {"A": "T"}})", "\"row\" answers a partial exercise"},
    };
    for (const auto& [json, message] : faults) {
        // Reading stays outside the try: each of these answers must pass ReadAnswers, and the
        // refusal must come from FromAnswer.
        practice::AnswersFile file = practice::ReadAnswers(std::string("{\"answers\": [") + json + "]}");
        try {
            practice::FromAnswer(*e.table, e.sheet, file.answers[0]);
            ADD_FAILURE() << "taken: " << json;
        } catch (const practice::AnswerFault& fault) {
            EXPECT_NE(std::string(fault.what()).find(message), std::string::npos) << fault.what();
        }
    }
}

}  // namespace

namespace {

// A class graded with one table cache for all its files, the way the command line grades,
// gives each student what grading the file alone gives: the same points, the same findings,
// and the same refusal for a head that does not read, however often it comes.
TEST(AnswersFile, AClassGradedWithSharedTablesGradesEachFileAsAlone) {
    practice::Sheet sheet = practice::ReadSheet("1 table: (A -> B) V (B -> A)\n2 table: ~(p & q)\n");
    ASSERT_TRUE(sheet.problems.empty());
    // The first file has one wrong final value, in its last row. The second reorders and respells
    // the heads, errs in its third row and leaves out exercise 2. The third has the head "p &",
    // which is no formula, so grading it is refused.
    const std::string files[] = {
        R"j({"sheet": "s", "answers": [{"id": "1", "columns": ["A", "B", "A -> B", "B -> A", "(A -> B) V (B -> A)"],
            "rows": [["T","T","T","T","T"], ["T","F","F","T","T"], ["F","T","T","F","T"], ["F","F","T","T","F"]]},
            {"id": "2", "columns": ["p", "q", "p & q", "~(p & q)"],
            "rows": [["T","T","T","F"], ["T","F","F","T"], ["F","T","F","T"], ["F","F","F","T"]]}]})j",
        R"j({"sheet": "s", "answers": [{"id": "1", "columns": ["B", "[A => B]", "A", "B implies A", "(A → B) ∨ (B → A)"],
            "rows": [["T","T","T","T","T"], ["F","F","T","T","T"], ["T","T","F","F","F"], ["F","T","F","T","T"]]}]})j",
        R"j({"sheet": "s", "answers": [{"id": "2", "columns": ["p", "q", "p &", "~(p & q)"],
            "rows": [["T","T","T","F"], ["T","F","F","T"], ["F","T","F","T"], ["F","F","F","T"]]}]})j"};
    practice::TableCache cache;
    // The second round meets a cache already filled by the first, including the head that could
    // not be read.
    for (int round = 0; round < 2; ++round)
        for (const std::string& text : files) {
            practice::AnswersFile answers = practice::ReadAnswers(text);
            std::vector<std::string> warnings;
            std::optional<practice::StudentGrade> alone, shared;
            std::string alone_refusal, shared_refusal;
            try {
                alone = practice::GradeAnswers(sheet, answers, "f", warnings);
            } catch (const practice::AnswerFault& e) {
                alone_refusal = e.what();
            }
            try {
                shared = practice::GradeAnswers(sheet, answers, "f", warnings, &cache);
            } catch (const practice::AnswerFault& e) {
                shared_refusal = e.what();
            }
            EXPECT_EQ(shared_refusal, alone_refusal);
            // Either both gradings gave a result or both were refused. This has to hold before the
            // optionals are dereferenced below.
            ASSERT_EQ(alone.has_value(), shared.has_value());
            if (!alone) continue;
            EXPECT_EQ(shared->total, alone->total);
            ASSERT_EQ(shared->exercises.size(), alone->exercises.size());
            for (std::size_t k = 0; k < alone->exercises.size(); ++k) {
                EXPECT_EQ(shared->exercises[k].grid, alone->exercises[k].grid);
                EXPECT_EQ(shared->exercises[k].heads, alone->exercises[k].heads);
            }
        }
    // Six gradings with the cache leave one table for each of the sheet's two exercises, not one
    // per file or per round.
    EXPECT_EQ(cache.tables.size(), 2u);
}

}  // namespace
