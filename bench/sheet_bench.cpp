// Reading a sheet a teacher could be sent, making its variant and finding its ids: each costs
// the sheet's length, not its length squared.
#include <benchmark/benchmark.h>

#include <string>

#include "practice/answers_file.h"
#include "practice/grade_report.h"
#include "practice/sheet.h"
#include "practice/variant.h"

namespace {

std::string LongSheet(int lines) {
    std::string text = "title: Long\n";
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i) + " table: A" + std::to_string(i % 50) + " -> (B" + std::to_string(i % 7) + " & C)\n";
    return text;
}

void BM_ReadSheet(benchmark::State& state) {
    std::string text = LongSheet(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(practice::ReadSheet(text));
    state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadSheet)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VariantOfSheet(benchmark::State& state) {
    std::string text = LongSheet(static_cast<int>(state.range(0)));
    practice::Sheet sheet = practice::ReadSheet(text);
    for (auto _ : state) benchmark::DoNotOptimize(practice::MakeVariant(text, sheet, 7));
}
BENCHMARK(BM_VariantOfSheet)->Arg(100000)->Unit(benchmark::kMillisecond);

// An answers file of many answers to ids the sheet lacks: each is looked up, and counted past twenty.
void BM_GradeAnswersToUnknownIds(benchmark::State& state) {
    practice::Sheet sheet = practice::ReadSheet(LongSheet(1000));
    practice::AnswersFile answers;
    for (int i = 0; i < state.range(0); ++i) {
        practice::Answer a;
        a.id = std::string("x").append(std::to_string(i));
        answers.answers.push_back(a);
    }
    for (auto _ : state) {
        std::vector<std::string> warnings;
        benchmark::DoNotOptimize(practice::GradeAnswers(sheet, answers, "many.answers", warnings));
    }
}
BENCHMARK(BM_GradeAnswersToUnknownIds)->Arg(100000)->Unit(benchmark::kMillisecond);

// A class's symbolization work: 500 answers files to a sheet of 30 sentences over a key of
// four letters, each answer a formula judged by meaning (half right, half not).
void BM_GradeSymbolizationClass(benchmark::State& state) {
    std::string text = "key: R: it is raining\nkey: U: I take my umbrella\nkey: W: I get wet\nkey: S: the sun shines\n";
    const char* keys[] = {"R -> U", "W -> R", "~(R V W)", "R & ~S -> W", "U <-> R", "(R V S) & ~W"};
    for (int i = 0; i < 30; ++i) text.append("s").append(std::to_string(i)).append(" symbolize: A sentence. = ").append(keys[i % 6]).append("\n");
    practice::Sheet sheet = practice::ReadSheet(text);
    std::vector<practice::AnswersFile> class_work(static_cast<std::size_t>(state.range(0)));
    for (std::size_t f = 0; f < class_work.size(); ++f)
        for (int i = 0; i < 30; ++i) {
            practice::Answer a;
            a.id = std::string("s").append(std::to_string(i));
            a.formula = (f + static_cast<std::size_t>(i)) % 2 ? std::string(keys[i % 6]) : "R & U -> (W V S)";
            class_work[f].answers.push_back(a);
        }
    for (auto _ : state)
        for (const practice::AnswersFile& answers : class_work) {
            std::vector<std::string> warnings;
            benchmark::DoNotOptimize(practice::GradeAnswers(sheet, answers, "a.answers", warnings));
        }
}
BENCHMARK(BM_GradeSymbolizationClass)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
