// A teacher's class report: 500 students' answers to a 20-exercise sheet graded and written
// as one HTML page.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "practice/answers_file.h"
#include "practice/exercise_table.h"
#include "practice/student_table.h"
#include "practice/grade_report.h"
#include "practice/symbolize.h"

#include <sys/resource.h>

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

// A class of 30 in which one student sent a megabyte of hostile tree: thousands of wrong ×s on
// a large formula, each of which once ran a solver and quoted the formula whole. The class is
// graded in bounded time and memory; the label gives the process's peak memory so far.
void GradeAClassWithAMegabyteOfHostileTree(benchmark::State& state) {
    std::string big = "(P";
    for (int i = 1; i < 100000; ++i) big += i % 2 ? " & W" : " & P";
    big += ") -> Q";
    std::vector<std::string> premises{big};
    const char* letters = "ABCDEGHJK";
    for (int a = 0; a < 9 && premises.size() < 13; ++a)
        for (int b = a + 1; b < 9 && premises.size() < 13; ++b) premises.push_back(std::string(1, letters[a]) + " V " + letters[b]);
    std::string question;
    for (const std::string& p : premises) question += (question.empty() ? "" : ", ") + p;
    question += " |= Q";
    std::string tree = "tree: " + question + "\n";
    std::size_t row = 1;
    for (const std::string& p : premises) tree += std::to_string(row++) + " " + p + " * :SM\n";
    tree += std::to_string(row++) + " ~Q :SM\n";
    std::vector<std::string> paths{""};
    for (std::size_t k = 1; k < premises.size(); ++k, ++row) {
        std::vector<std::string> grown;
        for (const std::string& path : paths) {
            tree += std::to_string(row) + " " + path + "L " + premises[k].substr(0, 1) + " :V " + std::to_string(k + 1) + "\n";
            tree += std::to_string(row) + " " + path + "R " + premises[k].substr(4, 1) + " :V " + std::to_string(k + 1) + "\n";
            grown.push_back(path + "L");
            grown.push_back(path + "R");
        }
        paths = grown;
    }
    for (const std::string& path : paths) tree += path + " x 1 " + std::to_string(row - 1) + "\n";
    practice::Sheet sheet = practice::ReadSheet("1 tree: " + question + "\n2 table: A -> B\n");
    std::vector<practice::AnswersFile> files(30);
    files[0].answers.push_back({});
    files[0].answers[0].id = "1";
    files[0].answers[0].tree = tree;
    for (auto _ : state) {
        int total = 0;
        std::vector<std::string> warnings;
        for (const practice::AnswersFile& file : files) total += practice::GradeAnswers(sheet, file, "f", warnings).total;
        benchmark::DoNotOptimize(total);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.SetLabel(std::to_string(tree.size() / 1024) + " KiB tree, " + std::to_string(paths.size()) + " wrong marks; peak " +
                   std::to_string(usage.ru_maxrss / 1024) + " MB");
}
BENCHMARK(GradeAClassWithAMegabyteOfHostileTree)->Unit(benchmark::kMillisecond);

// A 16-letter key against a long answer, compared 64 rows a word.
void SymbolizationOfSixteenLetters(benchmark::State& state) {
    std::string key_lines, accepted = "A1", answer = "A1";
    for (int i = 1; i <= 16; ++i) key_lines += "key: A" + std::to_string(i) + ": sentence " + std::to_string(i) + "\n";
    for (int i = 2; i <= 16; ++i) accepted += " & A" + std::to_string(i);
    for (int i = 0; i < 20000; ++i) answer += (i % 3 ? " & A" : " V A") + std::to_string(1 + i % 16);
    practice::Sheet sheet = practice::ReadSheet(key_lines + "1 symbolize: All sixteen hold. = " + accepted + "\n");
    for (auto _ : state) benchmark::DoNotOptimize(practice::JudgeSymbolization(*sheet.exercises.at(0).symbolize, answer));
    state.SetLabel("16 letters, an answer of " + std::to_string(answer.size() / 1024) + " KiB");
}
BENCHMARK(SymbolizationOfSixteenLetters)->Unit(benchmark::kMillisecond);

// A 4 MB answers file whose one object has 400,000 fields: each is found at once.
void ReadAFourMegabyteObjectOfDistinctFields(benchmark::State& state) {
    std::string text = "{\"sheet\": \"s.sheet\", \"answers\": [{\"id\": \"1\", \"row\": {";
    for (int i = 0; i < 400000; ++i) text += (i ? ", \"L" : "\"L") + std::to_string(i) + "\": \"T\"";
    text += "}}]}";
    for (auto _ : state) benchmark::DoNotOptimize(practice::ReadAnswers(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetLabel(std::to_string(text.size() >> 20) + " MiB, 400,000 fields in one object");
}
BENCHMARK(ReadAFourMegabyteObjectOfDistinctFields)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
