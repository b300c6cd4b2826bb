// A teacher's class report: 500 students' answers to a 20-exercise sheet graded and written
// as one HTML page.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "practice/answers_file.h"
#include "practice/exercise_table.h"
#include "practice/student_table.h"
#include "practice/grade_report.h"

namespace {

// The sheet and the answers files are built once before the timed loop, so the time covers only
// grading and writing the report.
void ReportOfFiveHundredStudents(benchmark::State& state) {
    std::string sheet_text = "title: Class\n";
    const char* formulas[] = {"A -> B", "A & (B V C)", "(A <-> B) xor C", "~(A & B) V C"};
    // Exercises 3, 7, 11, 15 and 19 become arguments; the rest are tables picked by i % 4, so 1
    // gets "A & (B V C)" and 4 gets "A -> B".
    for (int i = 1; i <= 20; ++i)
        sheet_text += std::to_string(i) + (i % 4 == 3 ? " argument: A V B, ~A |= B\n" : " table: " + std::string(formulas[i % 4]) + "\n");
    practice::Sheet sheet = practice::ReadSheet(sheet_text);
    std::vector<practice::AnswersFile> files(500);
    for (int s = 0; s < 500; ++s) {
        files[s].student = "Student " + std::to_string(s);
        // The odd numbers from 1 to 19 give ten answers a student; ids start at 1 and the vector
        // at 0, hence i - 1.
        for (int i = 1; i <= 20; i += 2) {  // half the exercises answered: a blank table and a verdict
            practice::ExerciseTable table(sheet.exercises[i - 1], sheet.order);
            practice::Answer answer = practice::ToAnswer(table, practice::EmptyTable(table, false), sheet.values);
            answer.verdict = s % 2 ? practice::Choice::Tautology : practice::Choice::Contingent;
            files[s].answers.push_back(answer);
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Fresh vectors on each pass keep grades and warnings from piling up across iterations.
        std::vector<practice::StudentGrade> students;
        std::vector<std::string> warnings;
        for (int s = 0; s < 500; ++s) students.push_back(practice::GradeAnswers(sheet, files[s], "s" + std::to_string(s), warnings));
        std::ostringstream out;
        practice::WriteReport(out, practice::ReportFormat::Report, "class.sheet", sheet, students);
        // Kept outside the loop's scope for the label; copying the page out of the stream is part
        // of the time.
        bytes = out.str().size();
    }
    state.SetLabel("500 students, 20 exercises, " + std::to_string(bytes / 1024) + " KiB of HTML");
}
BENCHMARK(ReportOfFiveHundredStudents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
