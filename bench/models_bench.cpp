// First-order verdicts: textbook invalid arguments answered with a countermodel, textbook valid
// ones proved (by the monadic bound or a closed tree), and the search through every size up to
// ten of a set that has only infinite models.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "models/first_order_tree.h"
#include "models/first_order_tree_check.h"
#include "models/interpretation_text.h"
#include "models/model_finder.h"

namespace {

models::Question Read(const std::string& text) {
    models::Question q;
    models::ReadFirstOrder(text, q);
    return q;
}

void Decide(benchmark::State& state, const std::vector<std::string>& questions) {
    std::vector<models::Question> read;
    for (const std::string& text : questions) read.push_back(Read(text));
    int settled = 0;
    for (auto _ : state) {
        settled = 0;
        for (const models::Question& q : read) settled += models::DecideFirstOrder(q).status != 3;
    }
    state.SetLabel(std::to_string(settled) + " of " + std::to_string(read.size()) + " settled");
}

void InvalidTextbookArguments(benchmark::State& state) {
    Decide(state, {"\u2200x (Fx \u2192 Gx), Ga |= Fa", "\u2203x Fx, \u2203x Gx |= \u2203x (Fx \u2227 Gx)", "\u2200x\u2203y Rxy |= \u2203y\u2200x Rxy",
                   "\u2200x (Fx \u2228 Gx) |= \u2200x Fx \u2228 \u2200x Gx", "\u2200x (Rxx) |= \u2200x\u2200y Rxy", "Fa, a \u2260 b |= \u00ACFb"});
}
BENCHMARK(InvalidTextbookArguments)->Unit(benchmark::kMillisecond);

void ValidTextbookArguments(benchmark::State& state) {
    Decide(state, {"\u2203y\u2200x Rxy |= \u2200x\u2203y Rxy", "\u2200x\u2200y\u2200z (Rxy \u2227 Ryz \u2192 Rxz), Rab, Rbc |= Rac",
                   "\u2200x (Fx \u2192 Gx), \u2200x (Gx \u2192 Hx) |= \u2200x (Fx \u2192 Hx)", "a = b, Rab |= Rba",
                   "\u2200x\u2200y (Rxy \u2192 Ryx), Rab |= Rba", "\u2203x (Fx \u2227 \u2200y (Fy \u2192 y = x)) |= \u2200x\u2200y (Fx \u2227 Fy \u2192 x = y)"});
}
BENCHMARK(ValidTextbookArguments)->Unit(benchmark::kMillisecond);

// A serial, irreflexive, transitive relation: no finite model, each size refuted by the solver.
void NoModelUpToTenThings(benchmark::State& state) {
    models::Question q = Read("\u2200x\u2203y Rxy; \u2200x \u00ACRxx; \u2200x\u2200y\u2200z (Rxy \u2227 Ryz \u2192 Rxz)");
    const std::vector<int> all = q.Roots();
    int searched = 0;
    for (auto _ : state) {
        models::Search s = models::FindModel(q, {all, -1}, 10, std::chrono::steady_clock::now() + std::chrono::seconds(60));
        searched = s.model ? -1 : s.searched;
    }
    state.SetLabel("no model up to " + std::to_string(searched) + " things");
}
BENCHMARK(NoModelUpToTenThings)->Unit(benchmark::kMillisecond);

// A crafted answer's interpretation of a megabyte: 100,000 things and 100,000 tuples, read
// (and refused by its bound when bound to a question) in linear time.
void ReadAHugeInterpretation(benchmark::State& state) {
    std::string text = "domain: 1";
    for (int i = 2; i <= 100000; ++i) text.append(", ").append(std::to_string(i));
    text += "\nR = {<1,2>";
    for (int i = 2; i < 100000; ++i) text.append(", <").append(std::to_string(i)).append(",").append(std::to_string(i + 1)).append(">");
    text += "}\n";
    for (auto _ : state) benchmark::DoNotOptimize(models::ReadInterpretation(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadAHugeInterpretation)->Unit(benchmark::kMillisecond);

// A first-order tree of about 2,000 nodes checked line by line: a chain of 500 universal
// conditionals, each instantiated and split, grown by the prover and written out.
void CheckALongFirstOrderTree(benchmark::State& state) {
    std::string question;
    for (int i = 1; i <= 500; ++i) question += "forall x (F" + std::to_string(i) + "(x) -> F" + std::to_string(i + 1) + "(x)), ";
    question += "F1(a) |= F501(a)";
    models::Question q;
    models::ReadFirstOrder(question, q);
    models::GrownQuestion grown = models::GrowQuestionTree(q, 20000, std::chrono::steady_clock::now() + std::chrono::seconds(20));
    const std::string text = models::WriteFirstOrderTree(q, grown.tree, grown.shows, false);
    for (auto _ : state) benchmark::DoNotOptimize(models::CheckFirstOrderTree(text));
    state.counters["nodes"] = double(grown.tree.lines.size());
}
BENCHMARK(CheckALongFirstOrderTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
