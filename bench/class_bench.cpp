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

void ReportOfFiveHundredStudents(benchmark::State& state) {
    std::string sheet_text = "title: Class\n";
    const char* formulas[] = {"A -> B", "A & (B V C)", "(A <-> B) xor C", "~(A & B) V C"};
    for (int i = 1; i <= 20; ++i)
        sheet_text += std::to_string(i) + (i % 4 == 3 ? " argument: A V B, ~A |= B\n" : " table: " + std::string(formulas[i % 4]) + "\n");
    practice::Sheet sheet = practice::ReadSheet(sheet_text);
    std::vector<practice::AnswersFile> files(500);
    for (int s = 0; s < 500; ++s) {
        files[s].student = "Student " + std::to_string(s);
        for (int i = 1; i <= 20; i += 2) {  // half the exercises answered: a blank table and a verdict
            practice::ExerciseTable table(sheet.exercises[i - 1], sheet.order);
            practice::Answer answer = practice::ToAnswer(table, practice::EmptyTable(table, false), sheet.values);
            answer.verdict = s % 2 ? practice::Choice::Tautology : practice::Choice::Contingent;
            files[s].answers.push_back(answer);
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<practice::StudentGrade> students;
        std::vector<std::string> warnings;
        for (int s = 0; s < 500; ++s) students.push_back(practice::GradeAnswers(sheet, files[s], std::string("s").append(std::to_string(s)), warnings));
        std::ostringstream out;
        practice::WriteReport(out, practice::ReportFormat::Report, "class.sheet", sheet, students);
        bytes = out.str().size();
    }
    state.SetLabel("500 students, 20 exercises, " + std::to_string(bytes / 1024) + " KiB of HTML");
}
BENCHMARK(ReportOfFiveHundredStudents)->Unit(benchmark::kMillisecond);

// What `--grade` does for each of a class's files: the answers read from their JSON and graded
// against a 20-exercise sheet of four letters, each table with its main column filled and about
// one cell in ten wrong; the tables made once for the class.
void ReadAndGradeFiveHundredAnswersFiles(benchmark::State& state) {
    const char* formulas[] = {"(A -> B) & (C | ~D)", "~(A & B) <-> (~C | ~D)", "(A | B) & (C -> D) & ~A", "A xor (B -> (C & D))"};
    std::string sheet_text = "title: class\n";
    for (int k = 1; k <= 20; ++k) sheet_text += std::to_string(k) + " table: " + formulas[(k - 1) % 4] + "\n";
    practice::Sheet sheet = practice::ReadSheet(sheet_text);
    std::vector<std::string> texts;
    // The same class every run: a linear congruential generator's top bits, true about 1 in 8.
    std::uint64_t draws = 5;
    auto flip = [&] { return (draws = draws * 6364136223846793005u + 1442695040888963407u) >> 60 < 2; };
    for (int s = 0; s < 500; ++s) {
        practice::AnswersFile file{"class.sheet", {}, std::nullopt, ""};
        for (const practice::Exercise& exercise : sheet.exercises) {
            practice::ExerciseTable table(exercise, sheet.order);
            practice::StudentTable student = practice::EmptyTable(table, false);
            std::size_t main = table.columns() - 1;
            for (std::size_t r = 0; r < table.rows(); ++r) student.cells[r][main] = table.Truth(r)[table.node(main)] != flip();
            student.verdict = practice::Choice::Contingent;
            practice::Answer answer = practice::ToAnswer(table, student, sheet.values);
            // Only the letters and the formula's own column, as a student who skips the steps writes it.
            answer.columns = {answer.columns[0], answer.columns[1], answer.columns[2], answer.columns[3], answer.columns.back()};
            for (auto& row : answer.rows) row = {row[0], row[1], row[2], row[3], row.back()};
            file.answers.push_back(std::move(answer));
        }
        texts.push_back(practice::WriteAnswers(file));
    }
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    int total = 0;
    for (auto _ : state) {
        practice::TableCache tables;
        std::vector<std::string> warnings;
        total = 0;
        for (const std::string& text : texts) {
            practice::StudentGrade grade = practice::GradeAnswers(sheet, practice::ReadAnswers(text), "s", warnings, &tables);
            practice::KeepWhatIsShown(grade, practice::ReportFormat::Csv);
            total += grade.total;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetLabel("500 files, " + std::to_string(bytes / 1024) + " KiB, " + std::to_string(total) + " points in all");
}
BENCHMARK(ReadAndGradeFiveHundredAnswersFiles)->Unit(benchmark::kMillisecond);

// Reading alone, of the same kind of file.
void ReadFiveHundredAnswersFiles(benchmark::State& state) {
    std::string row = "[\"T\", \"F\", \"T\", \"T\", \"F\"]";
    std::string text = "{\"sheet\": \"class.sheet\", \"student\": \"Ana Dvořák\", \"answers\": [\n";
    for (int k = 1; k <= 20; ++k) {
        if (k > 1) text += ",\n";
        text.append("  {\"id\": \"").append(std::to_string(k));
        text += "\", \"columns\": [\"A\", \"B\", \"C\", \"D\", \"(A -> B) & (C | ~D)\"], \"rows\": [";
        for (int r = 0; r < 16; ++r) text.append(r ? ", " : "").append(row);
        text += "], \"verdict\": \"contingent\", \"marked\": [2, 5]}";
    }
    text += "]}\n";
    std::size_t answers = 0;
    for (auto _ : state)
        for (int s = 0; s < 500; ++s) answers += practice::ReadAnswers(text).answers.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 500 * text.size()));
    benchmark::DoNotOptimize(answers);
}
BENCHMARK(ReadFiveHundredAnswersFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
