// The formula engine's speed on the sizes that matter: a 20-variable table, the verdicts of
// long implication chains, and parsing a formula at the length limit.
#include <benchmark/benchmark.h>

#include <bit>

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "forms/heuristic_cover.h"
#include "forms/minimal_cover.h"
#include "forms/normal_forms.h"
#include "logic/formula_parser.h"
#include "logic/table_writer.h"
#include "logic/truth_table.h"
#include "logic/verdict.h"

namespace {

// "p12": built by appending, which GCC's -Wrestrict does not mistake for an overlapping copy.
std::string Named(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

// ((p1->p2)&(p2->p3)&...&(p{n-1}->pn))->(p1->pn), or ending in (pn->p1), which is no law.
std::string Chain(int n, bool law) {
    // This parenthesis encloses the whole conjunction and is closed by the ")->" below: n = 3 with
    // law gives "((p1->p2)&(p2->p3))->(p1->p3)".
    std::string text = "(";
    for (int i = 1; i < n; ++i) {
        if (i > 1) text += "&";
        text += "(p" + std::to_string(i) + "->p" + std::to_string(i + 1) + ")";
    }
    // The second ending is false when pn is true and the other letters are false: each link of the
    // chain still holds, but pn->p1 does not.
    text += law ? ")->(p1->p" + std::to_string(n) + ")" : ")->(p" + std::to_string(n) + "->p1)";
    return text;
}

// 20 variables, 42 connectives.
std::string TwentyVariables() {
    std::string text = "((";
    for (int i = 1; i < 20; ++i) {
        if (i > 1) text += "&";
        text += "(x" + std::to_string(i) + "->x" + std::to_string(i + 1) + ")";
    }
    return text + ")V~x1)<->(x20|x3)";
}

// A million characters of implications joined by disjunctions, over 800 variables.
std::string MillionCharacters() {
    std::string text;
    // The length is tested before a term is added, and a term with its "|" takes at most 14
    // characters, so the text ends just past 999,000 and stays under a million.
    for (int i = 0; text.size() < 999'000; ++i) {
        if (i > 0) text += "|";
        // The two remainders run out of step, so 500 a-letters and 300 b-letters give 1,500
        // different implications before the text repeats.
        text += "(a" + std::to_string(i % 500) + "->~b" + std::to_string(i % 300) + ")";
    }
    return text;
}

void TableOfTwentyVariables(benchmark::State& state) {
    logic::Formula formula = logic::Parse(TwentyVariables());
    for (auto _ : state) {
        // The argument is the steps flag: 0 builds the formula's column alone, 1 the columns of
        // its parts as well. The table is built anew on each pass, because building is what is
        // timed.
        logic::TruthTable table(formula, state.range(0) != 0);
        // Reading one cell of the last column makes the table's contents count as used; row 12345
        // exists because there are 2^20 rows.
        benchmark::DoNotOptimize(table.value(table.columns() - 1, 12345));
    }
    state.SetLabel(state.range(0) ? "with steps" : "formula column only");
}
BENCHMARK(TableOfTwentyVariables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The table of twenty variables written out as text (about 100 MB) into a stream that drops it.
void WriteTableOfTwentyVariables(benchmark::State& state) {
    logic::Formula formula = logic::Parse(TwentyVariables());
    // Built before the loop, so only the writing is timed.
    logic::TruthTable table(formula, false);
    // A stream buffer with no put area: strings arrive at xsputn and single characters at
    // overflow. Both must report success, or the stream would go bad and later writes would be
    // skipped, making the time meaningless.
    struct Drop : std::streambuf {
        // Adds up over all iterations, which is the total that SetBytesProcessed expects.
        std::int64_t bytes = 0;
        std::streamsize xsputn(const char*, std::streamsize n) override { return bytes += n, n; }
        int overflow(int c) override { return ++bytes, c; }
    } drop;
    std::ostream out(&drop);
    for (auto _ : state) logic::WriteTable(out, logic::TableFormat::Text, logic::SourceOf(table));
    state.SetBytesProcessed(drop.bytes);
}
BENCHMARK(WriteTableOfTwentyVariables)->Unit(benchmark::kMillisecond);

void VerdictOfChain(benchmark::State& state) {
    std::string text = Chain(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        // Parsing sits inside the loop on purpose, as the label says. The first argument is the
        // chain's length, the second whether it is a law.
        logic::Formula formula = logic::Parse(text);
        auto verdict = logic::Decide(formula);
        benchmark::DoNotOptimize(verdict);
    }
    state.SetLabel(state.range(1) ? "tautology, parse + verdict" : "not a tautology, parse + verdict");
}
BENCHMARK(VerdictOfChain)->Args({1000, 1})->Args({1000, 0})->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

void ParseMillionCharacters(benchmark::State& state) {
    std::string text = MillionCharacters();
    for (auto _ : state) benchmark::DoNotOptimize(logic::Parse(text));
    // The rate needs the bytes of all passes together, so the text's size is multiplied by the
    // iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseMillionCharacters)->Unit(benchmark::kMillisecond);

// A 20-variable table whose connectives are xor, nand and nor, beside the same shape in the
// classic connectives.
std::string TwentyVariablesNewConnectives() {
    std::string text = "(x1\u2191x2)";
    for (int i = 2; i < 20; ++i)
        text = "(" + text + ")" + (i % 2 ? "\u2193" : "\u2295") + "(x" + std::to_string(i) + "\u2191x" + std::to_string(i + 1) + ")";
    return "((" + text + ")\u2295~x1)\u2193(x20\u2295x3)";
}

void TableOfTwentyVariablesByConnectives(benchmark::State& state) {
    // Both choices have twenty variables and so equally many rows; the steps are on for both, so
    // the connectives' columns are what gets compared.
    logic::Formula formula = logic::Parse(state.range(0) ? TwentyVariablesNewConnectives() : TwentyVariables());
    for (auto _ : state) {
        logic::TruthTable table(formula, true);
        benchmark::DoNotOptimize(table.value(table.columns() - 1, 12345));
    }
    state.SetLabel(state.range(0) ? "xor, nand, nor, with steps" : "and, or, ->, <->, with steps");
}
BENCHMARK(TableOfTwentyVariablesByConnectives)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chain (p1->p2)&...&(p{n-1}->pn) against its contrapositive (~p2->~p1)&...: equivalent.
void EquivalenceOfChainAndContrapositive(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::string chain, contrapositive;
    for (int i = 1; i < n; ++i) {
        std::string a = Named("p", i), b = Named("p", i + 1);
        // The opening differs for i = 1 because no "&" may come before the first link. For n = 3
        // the two texts are "(p1->p2)&(p2->p3)" and "(~p2->~p1)&(~p3->~p2)".
        chain += (i > 1 ? "&(" : "(") + a + "->" + b + ")";
        contrapositive += (i > 1 ? "&(~" : "(~") + b + "->~" + a + ")";
    }
    for (auto _ : state) {
        logic::Formula formula = logic::ParseTogether({chain, contrapositive}, logic::Question::Equivalence);
        auto verdict = logic::Decide(formula);
        // A wrong verdict is reported as an error in place of a time, so a fast but broken engine
        // cannot pass for a good one.
        if (verdict->kind != logic::VerdictKind::Equivalent) state.SkipWithError("not found equivalent");
    }
    state.SetLabel("parse + verdict");
}
BENCHMARK(EquivalenceOfChainAndContrapositive)->Arg(5000)->Unit(benchmark::kMillisecond);

// The sentences p1->p2, ..., p{n-1}->pn, p1, ~pn: inconsistent.
void ConsistencyOfSentences(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::vector<std::string> sentences;
    // Starting from p1 these conditionals force each letter up to pn to be true, which the last
    // sentence, ~pn, denies; drop any one sentence and the rest can all be true.
    for (int i = 1; i < n; ++i) sentences.push_back(Named("p", i).append("->").append(Named("p", i + 1)));
    sentences.push_back("p1");
    sentences.push_back(Named("~p", n));
    // The views point into the strings of `sentences`, which must therefore stay unchanged until
    // the loop ends.
    std::vector<std::string_view> texts(sentences.begin(), sentences.end());
    for (auto _ : state) {
        logic::Formula formula = logic::ParseTogether(texts, logic::Question::Consistency);
        auto verdict = logic::Decide(formula);
        if (verdict->kind != logic::VerdictKind::Inconsistent) state.SkipWithError("not found inconsistent");
    }
    state.SetLabel("10,000 sentences, parse + verdict");
}
BENCHMARK(ConsistencyOfSentences)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every function of four variables minimised both ways.
void MinimiseEveryFunctionOfFourVariables(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t terms = 0;
        // Each number from 0 to 2^16 - 1 is one function's column: bit r is the value in row r, so
        // bits = 5 is true in rows 0 and 2 only.
        for (std::uint32_t bits = 0; bits < 65536; ++bits) {
            forms::TruthFunction f{{"A", "B", "C", "D"}, std::vector<std::uint8_t>(16)};
            for (std::uint32_t r = 0; r < 16; ++r) f.rows[r] = (bits >> r) & 1;
            // By De Morgan, a minimal cover of the complement, negated, is a minimal conjunctive
            // form of f, so the second call counts the clauses of the min-cnf.
            terms += forms::MinimalCover(f)->cubes.size() + forms::MinimalCover(f.Complement())->cubes.size();
        }
        benchmark::DoNotOptimize(terms);
    }
    state.SetLabel("65,536 functions, min-dnf and min-cnf");
}
BENCHMARK(MinimiseEveryFunctionOfFourVariables)->Unit(benchmark::kMillisecond);

// A random function of ten variables, half its rows true.
void MinimalDnfOfARandomTenVariableFunction(benchmark::State& state) {
    // The argument is the seed. The standard fixes mt19937's sequence, so each of the three
    // arguments names the same function on every run.
    std::mt19937 random(static_cast<unsigned>(state.range(0)));
    forms::TruthFunction f;
    for (int i = 0; i < 10; ++i) f.variables.push_back(Named("x", i));
    for (int r = 0; r < 1024; ++r) f.rows.push_back(static_cast<std::uint8_t>(random() & 1));
    for (auto _ : state) benchmark::DoNotOptimize(forms::MinimalCover(f));
    state.SetLabel("proven minimal");
}
BENCHMARK(MinimalDnfOfARandomTenVariableFunction)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The reduce-expand loop on random functions of 12, 14 and 16 variables (the last with a third
// of its rows don't care): its time and, as a counter, the terms of its form.
void HeuristicDnfOfARandomFunction(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 random(static_cast<unsigned>(n));
    forms::TruthFunction f;
    for (int i = 0; i < n; ++i) f.variables.push_back(Named("x", i));
    // One row for each of the 2^n assignments. Below, the && draws the extra number for the
    // don't-care choice only when n is 16, so the smaller functions use one draw a row.
    for (std::size_t r = 0; r < (std::size_t{1} << n); ++r)
        f.rows.push_back(n == 16 && random() % 3 == 0 ? forms::kDontCare : static_cast<std::uint8_t>(random() & 1));
    std::size_t terms = 0;
    for (auto _ : state) terms = forms::HeuristicCover(f).size();
    state.counters["terms"] = static_cast<double>(terms);
}
BENCHMARK(HeuristicDnfOfARandomFunction)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMillisecond);

// The loop on shaped functions, whose many primes of one size crowd each step: a threshold
// ("at least a quarter of the letters true", arg 0) and an adder's carry (arg 1), at 16 letters;
// and a dense random function of 10 letters (70 % true, arg 2).
void HeuristicDnfOfAShapedFunction(benchmark::State& state) {
    const int n = state.range(0) == 2 ? 10 : 16, half = n / 2;
    std::mt19937 random(7);
    forms::TruthFunction f;
    for (int i = 0; i < n; ++i) f.variables.push_back(Named("x", i));
    for (std::uint32_t r = 0; r < (std::uint32_t{1} << n); ++r) {
        bool value = state.range(0) == 0   ? std::popcount(r) >= n / 4
                     : state.range(0) == 1 ? (r >> half) + (r & ((1u << half) - 1)) >= (1u << half)
                                           : random() % 10 < 7;
        f.rows.push_back(value ? 1 : 0);
    }
    std::size_t terms = 0;
    for (auto _ : state) terms = forms::HeuristicCover(f).size();
    state.counters["terms"] = static_cast<double>(terms);
}
BENCHMARK(HeuristicDnfOfAShapedFunction)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A clause-shaped question (is this 3-SAT formula satisfiable?) straight to the solver.
void SatisfiabilityOfRandomThreeSat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    // A row that falsifies ~(F) satisfies F, so asking for the verdict of the negation asks
    // whether the clauses can all be true.
    std::string text = "~(";
    // Multiplying before dividing keeps the ratio in whole numbers: 100 variables give 426 clauses
    // and 200 give 852.
    for (int c = 0; c < n * 426 / 100; ++c) {
        text += c ? ")&(" : "(";
        for (int k = 0; k < 3; ++k) {
            if (k) text += '|';
            if (random() % 2) text += '~';
            // Variables are drawn from x1 to xn independently, so a clause may name the same one
            // twice.
            text += Named("x", static_cast<int>(1 + random() % static_cast<unsigned>(n)));
        }
    }
    text += "))";
    logic::Formula formula = logic::Parse(text);
    for (auto _ : state) benchmark::DoNotOptimize(logic::DecideBySolver(formula));
    state.SetLabel("ratio 4.26");
}
BENCHMARK(SatisfiabilityOfRandomThreeSat)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void NegationNormalFormOfAMillionCharacters(benchmark::State& state) {
    // Parsed once outside the loop, so the time is that of the conversion and its text alone.
    logic::Formula formula = logic::Parse(MillionCharacters());
    for (auto _ : state) benchmark::DoNotOptimize(forms::NormalForm(formula, forms::FormKind::Nnf, logic::Symbols::Compact));
}
BENCHMARK(NegationNormalFormOfAMillionCharacters)->Unit(benchmark::kMillisecond);

void ParseMillionDeepParentheses(benchmark::State& state) {
    // With the letter in the middle this makes 999,999 characters nested 499,999 deep, where a
    // parser that called itself for each parenthesis would need a stack just as deep.
    std::string text = std::string(499'999, '(') + "p" + std::string(499'999, ')');
    for (auto _ : state) benchmark::DoNotOptimize(logic::Parse(text));
}
BENCHMARK(ParseMillionDeepParentheses)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
