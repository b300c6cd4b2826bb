// Reading exercise sheets: headers, exercises, and every faulty line named at once.
#include <gtest/gtest.h>

#include "practice_fixture.h"

#include "practice/grade_report.h"

#include "practice/sheet.h"

namespace {

// One text mixes what real files contain: a byte order mark before a comment, CRLF and LF line
// ends, a comment after a header's value, a blank line and non-ASCII letters in the title. None of
// these may disturb the exercises after them.
TEST(Sheet, HeadersAndEachKindOfExerciseAreRead) {
    practice::Sheet sheet = practice::ReadSheet(
        "\xEF\xBB\xBF# a comment\r\ntitle: Week 3 — truth tables\norder: false-first   # textbooks differ\nvalues: 10\n"
        "assignments: student\n\n1.1 table: (A -> B) V (B -> A)\n1.2 argument: A V B, ~B |= A\n"
        "1.3 equivalent: ~(A & B) ; ~A V ~B\n1.4 consistent: A -> B ; B -> C ; A & ~C\n1.5 partial: (U & T) -> S = 0\n"
        "2 consistent: p\n");
    // The message after << is evaluated only when the assertion fails, so problems[0] is not
    // touched while the list is empty. Stopping here also keeps the indexing below from running on
    // a sheet that did not load.
    ASSERT_TRUE(sheet.problems.empty()) << sheet.problems[0].message;
    EXPECT_EQ(sheet.title, "Week 3 — truth tables");
    EXPECT_EQ(sheet.order, logic::RowOrder::FalseFirst);
    EXPECT_EQ(sheet.values, logic::ValueStyle::Digits);
    EXPECT_TRUE(sheet.student_assignments);
    ASSERT_EQ(sheet.exercises.size(), 6u);
    EXPECT_EQ(sheet.exercises[1].formula.question, logic::Question::Argument);
    EXPECT_EQ(sheet.exercises[2].formula.question, logic::Question::Equivalence);
    // Three sentences are given but only two count as premises; the remaining one is held apart
    // from them.
    EXPECT_EQ(sheet.exercises[3].formula.premises.size(), 2u);
    // The asked value is cut off the formula's text: "(U & T) -> S = 0" is kept without "= 0",
    // while the brackets stay as they were typed.
    EXPECT_EQ(sheet.exercises[4].text, "(U & T) -> S");
    EXPECT_FALSE(sheet.exercises[4].asked_value);
    EXPECT_EQ(sheet.exercises[4].line, 11u);
    EXPECT_EQ(sheet.exercises[5].formula.question, logic::Question::Consistency);
    // The value is written back in the sheet's own style, so under values: 10 it is 0 and not F.
    EXPECT_EQ(practice::LineOf(sheet.exercises[4], sheet.values), "1.5 partial: (U & T) -> S = 0");
    // In a window, in its symbols: an argument with its turnstile, sentences with ";".
    const auto logic = logic::Symbols::Logic;
    EXPECT_EQ(practice::LineOf(sheet.exercises[0], sheet.values, logic), "1.1 table: (A → B) ∨ (B → A)");
    EXPECT_EQ(practice::LineOf(sheet.exercises[1], sheet.values, logic), "1.2 argument: A ∨ B, ¬B ⊨ A");
    EXPECT_EQ(practice::LineOf(sheet.exercises[2], sheet.values, logic), "1.3 equivalent: ¬(A ∧ B) ; ¬A ∨ ¬B");
    // In logic symbols the line is written from the formula rather than from the typed text: the
    // brackets around U ∧ T go, because ∧ binds tighter than →. Those in 1.1 stay, because the
    // formula needs them.
    EXPECT_EQ(practice::LineOf(sheet.exercises[4], sheet.values, logic), "1.5 partial: U ∧ T → S = 0");
}

// An intro line introduces every exercise below it, up to the next intro line; an empty one ends it.
TEST(Sheet, AnIntroGoesWithEachExerciseOfItsGroup) {
    practice::Sheet sheet = practice::ReadSheet("intro: Tables first.\n1 table: A\n2 table: ~A\nintro: Now arguments.\n"
                                                "3 argument: A |= A\n4 argument: A |= ~~A\nintro:\n5 table: A & B\n");
    ASSERT_TRUE(sheet.problems.empty());
    std::vector<std::string> intros;
    for (const practice::Exercise& e : sheet.exercises) intros.push_back(e.intro);
    EXPECT_EQ(intros, (std::vector<std::string>{"Tables first.", "Tables first.", "Now arguments.", "Now arguments.", ""}));
}

// A key letter T or F reads as a value in a sheet of T and F, as a table's letter does: a warning
// at its place; in a sheet of 1 and 0 it is a letter like any other.
TEST(Sheet, AKeyLetterTOrFIsWarnedAboutInASheetOfTAndF) {
    practice::Sheet sheet = practice::ReadSheet("key: K: the kettle is on\nkey: T: there is tea\n1 symbolize: Tea. = T\n");
    ASSERT_EQ(sheet.warnings.size(), 1u);
    EXPECT_EQ(sheet.warnings[0].line, 2u);
    EXPECT_EQ(sheet.warnings[0].column, 6u);
    EXPECT_EQ(sheet.warnings[0].message, "the key letter T reads as a value in a sheet of T and F; name it otherwise");
    EXPECT_TRUE(practice::ReadSheet("values: 10\nkey: T: there is tea\n1 symbolize: Tea. = T\n").warnings.empty());
}

// A points line sets the worth of the exercises below it: a score is scaled to it, only a whole
// answer earning every point; "points:" alone goes back to each kind's own count.
TEST(Sheet, APointsLineSetsTheWorthOfTheExercisesBelowIt) {
    practice::Sheet sheet = practice::ReadSheet("key: R: it rains\npoints: 5\n1 symbolize: Rain. = R\n2 table: A & B\npoints:\n3 table: A\n"
                                                "points: zero\n");
    ASSERT_EQ(sheet.problems.size(), 1u);
    EXPECT_EQ(sheet.problems[0].line, 7u);
    EXPECT_EQ(sheet.exercises[0].points, 5);
    EXPECT_EQ(sheet.exercises[1].points, 5);
    EXPECT_EQ(sheet.exercises[2].points, 0);
    practice::AnswersFile answers;
    answers.answers.push_back({});
    answers.answers[0].id = "1";
    answers.answers[0].formula = "R";
    practice_test::Exercise table("1 table: A & B");
    table.FillTruly();
    table.student.cells[0][2] = false;  // one of four cells wrong: 4 of 5 points, scaled to 4 of 5
    answers.answers.push_back(practice::ToAnswer(*table.table, table.student, sheet.values));
    answers.answers[1].id = "2";
    std::vector<std::string> warnings;
    practice::StudentGrade grade = practice::GradeAnswers(sheet, answers, "f", warnings);
    EXPECT_EQ(grade.exercises[0].score, 5);
    EXPECT_EQ(grade.exercises[0].max, 5);
    EXPECT_EQ(grade.exercises[1].max, 5);
    EXPECT_EQ(grade.exercises[1].score, 4);
    EXPECT_EQ(grade.exercises[2].max, practice::Unanswered(practice::ExerciseTable(sheet.exercises[2], sheet.order)).max);
    practice::ExerciseGrade almost;
    almost.max = 100;
    almost.score = 99;
    practice::ScaleToPoints(sheet.exercises[0], almost);
    EXPECT_EQ(almost.score, 4);  // 4.95 rounds up to all 5 only for a whole answer
}

TEST(Sheet, TheDefaultsAreTheTextbooks) {
    // A sheet may be a single exercise with no headers and no newline at its end.
    practice::Sheet sheet = practice::ReadSheet("1 table: A");
    EXPECT_EQ(sheet.order, logic::RowOrder::TrueFirst);
    EXPECT_EQ(sheet.values, logic::ValueStyle::Letters);
    EXPECT_FALSE(sheet.student_assignments);
}

// One faulty line, where its problem must point, and a part of the message it must give.
struct Fault {
    const char* line;
    // Counted from 1, with leading blanks included: in "  1.2 table: (A → B" the open bracket is
    // character 14.
    std::size_t column;
    const char* message;
};

// Each faulty line after a good one, so that the line number is 2; the column counts characters.
TEST(Sheet, EveryFaultyLineIsNamedWithItsColumnAndTheRestStillLoads) {
    // Where something is missing at the end, the column is one past the last character: "1.2
    // table:" has 10 characters and gives 11, and "1.2 partial: A & B" has 18 and gives 19. "= 1"
    // is refused because this sheet keeps the default values T and F.
    const Fault faults[] = {
        {"1.2 tabel: A", 5, "unknown kind \"tabel\""},
        {"1.2 table A", 5, "unknown kind \"table A\""},
        {"1.2 table:", 11, "the exercise has no formula"},
        {"1.2 table: A & & B", 16, "variable, constant"},
        {"  1.2 table: (A → B", 14, "\"(\" is never closed"},
        {"1.2 table: A, B |= C", 12, "a table exercise takes one formula"},
        {"1.2 argument: A -> B", 15, "an argument exercise is written"},
        {"1.2 equivalent: A ; B ; C", 17, "takes two formulas"},
        {"1.2 partial: A & B", 19, "ends with the value asked: \"= T\" or \"= F\""},
        {"1.2 partial: A & B = 1", 20, "ends with the value asked"},
        {"1.1 table: B", 1, "the id 1.1 is taken by the exercise on line 1"},
        {"order: true-first", 1, "comes before the first exercise"},
        {"1.2-x table: A", 4, "after the id, a blank and the kind"},
        {"—1 table: A", 1, "an exercise starts with its id"},
        {"1.2 table: A \xff B", 14, "not UTF-8"},
        {"1.2 table: A & B & C & D & E & F & G & H & I", 12, "at most 8 variables; this one has 9"},
        {"1.2 table: ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~A", 12, "at most 64 columns of formulas"},
        {"1.2 proof: A -> B, A |= B", 12, "a proof exercise is written \"PREMISE, PREMISE |- CONCLUSION\""},
        {"1.2 proof: A -> B, A |- B &", 28, "variable, constant"},
        {"1.2 proof: |- A &", 18, "variable, constant"},
        {"1.2 proof: A; B |- B", 17, "\";\" separates formulas that are asked to be true together"},
    };
    for (const Fault& fault : faults) {
        practice::Sheet sheet = practice::ReadSheet(std::string("1.1 table: A\n") + fault.line + "\n1.3 table: B\n");
        // Exactly one problem: a fault must not set off further ones on its own line or on the
        // good line after it.
        ASSERT_EQ(sheet.problems.size(), 1u) << fault.line;
        EXPECT_EQ(sheet.problems[0].line, 2u) << fault.line;
        EXPECT_EQ(sheet.problems[0].column, fault.column) << fault.line << ": " << sheet.problems[0].message;
        EXPECT_NE(sheet.problems[0].message.find(fault.message), std::string::npos) << fault.line << ": " << sheet.problems[0].message;
        // The good lines before and after are kept, and the faulty one adds no exercise.
        EXPECT_EQ(sheet.exercises.size(), 2u) << fault.line;
    }
}

TEST(Sheet, AProofExerciseIsItsArgumentCheckedByTheSheetsRules) {
    practice::Sheet sheet = practice::ReadSheet("rules: derived\n3.1 proof: A -> B, ~B |- ~A\n3.2 proof: ⊢ A -> A\n");
    ASSERT_TRUE(sheet.problems.empty()) << sheet.problems[0].message;
    EXPECT_EQ(sheet.rules, "derived");
    ASSERT_EQ(sheet.exercises.size(), 2u);
    EXPECT_EQ(sheet.exercises[0].kind, practice::ExerciseKind::Proof);
    // The kind says how the exercise is answered and the question what is asked: a proof carries
    // the same question as an argument exercise.
    EXPECT_EQ(sheet.exercises[0].formula.question, logic::Question::Argument);
    EXPECT_EQ(sheet.exercises[0].formula.premises.size(), 2u);
    // A turnstile with nothing before it is an argument from no premises, not a fault.
    EXPECT_TRUE(sheet.exercises[1].formula.premises.empty());
    EXPECT_EQ(practice::LineOf(sheet.exercises[0], sheet.values), "3.1 proof: A -> B, ~B |- ~A");
    // |- is shown as ⊢, whereas the |= of an argument exercise is shown as ⊨.
    EXPECT_EQ(practice::LineOf(sheet.exercises[0], sheet.values, logic::Symbols::Logic), "3.1 proof: A → B, ¬B ⊢ ¬A");
    EXPECT_EQ(practice::ReadSheet("1 proof: A |- A").rules, "basic");
    // Here at(0) throws if no problem was reported, so a missing message fails the test instead of
    // reading past the end.
    EXPECT_NE(practice::ReadSheet("rules: advanced\n").problems.at(0).message.find("unknown rules \"advanced\": basic or derived"),
              std::string::npos);
}

TEST(Sheet, AFileThatIsNoSheetIsNamedInAFewLines) {
    std::string bytes;
    for (int i = 0; i < 500; ++i) bytes += "\xff\xfe garbage\n";
    practice::Sheet sheet = practice::ReadSheet(bytes + "1 table: A\n");
    // The first 20 bad lines are named one by one and the other 500 - 20 = 480 share a single
    // closing problem, which makes 21. That last one carries the line of the first bad line not
    // named by itself, 21.
    ASSERT_EQ(sheet.problems.size(), 21u);
    EXPECT_EQ(sheet.problems[20].line, 21u);
    EXPECT_EQ(sheet.problems[20].message, "and 480 more lines that are not understood; is this a sheet?");
    EXPECT_EQ(sheet.exercises.size(), 1u);  // what can be read still loads
}

TEST(Sheet, HeaderFaultsAreNamedToo) {
    practice::Sheet sheet = practice::ReadSheet("titel: x\norder: sideways\nvalues: YN\nassignments: nobody\n1 table: A\n");
    // A bad header does not stop the reading: each of the four gives one problem, in the order of
    // the lines, and the exercise after them still loads.
    ASSERT_EQ(sheet.problems.size(), 4u);
    EXPECT_NE(sheet.problems[0].message.find("unknown header \"titel\""), std::string::npos);
    // The column points at the value, not at the header's name: "order: " takes 7 characters, so
    // "sideways" starts at 8.
    EXPECT_EQ(sheet.problems[1].column, 8u);
    EXPECT_NE(sheet.problems[2].message.find("TF or 10"), std::string::npos);
    EXPECT_NE(sheet.problems[3].message.find("given or student"), std::string::npos);
    EXPECT_EQ(sheet.exercises.size(), 1u);
}

}  // namespace

namespace {

// A letter T or F under values: TF loads, with a warning at its line: its column would be headed T
// and filled with T and F. Under values: 10 nothing is said.
TEST(Sheet, ALetterNamedLikeAValueIsWarnedAbout) {
    practice::Sheet sheet = practice::ReadSheet("values: TF\n1 table: A\n2 table: (U & T) -> F\n");
    // Warnings are kept apart from problems, so a sheet that has only warnings still counts as
    // readable.
    EXPECT_TRUE(sheet.problems.empty());
    ASSERT_EQ(sheet.exercises.size(), 2u);
    ASSERT_EQ(sheet.warnings.size(), 2u);
    EXPECT_EQ(sheet.warnings[0].line, 3u);
    // The column is where the formula starts, after the nine characters of "2 table: ", not where
    // the letter stands. F is warned about before T, although T is written first.
    EXPECT_EQ(sheet.warnings[0].column, 10u);
    EXPECT_EQ(sheet.warnings[0].message, "the letter F reads as a value in a sheet of T and F; name it otherwise");
    EXPECT_TRUE(practice::ReadSheet("values: 10\n1 table: T -> F\n").warnings.empty());
}

}  // namespace
