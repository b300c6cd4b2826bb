// Truth trees: growing a question's complete tree, and checking a long tree node by node, as
// the tree window does a moment after each key.
#include <benchmark/benchmark.h>

#include <string>

#include "trees/tree_checker.h"
#include "trees/tree_grower.h"
#include "trees/tree_writer.h"

namespace {

const trees::TreeRuleSet& Basic() { return *trees::ShippedTreeSet("basic"); }

// Twelve letters in six biconditionals that the conclusion chains together: every split
// doubles the open branches, and the conclusion's own splits close most of them.
std::string TwelveLetters() {
    std::string question;
    for (int i = 1; i <= 11; i += 2) question += (i > 1 ? ", A" : "A") + std::to_string(i) + " <-> A" + std::to_string(i + 1);
    return question + " |= (A1 -> A3) V (A5 xor A7) V ~(A9 & A12)";
}

// Ten disjunctions joined: a tree of 1,024 open branches and about 2,000 nodes.
std::string Disjunctions(int count) {
    std::string question;
    for (int i = 1; i <= count; ++i) question += (i > 1 ? " & " : "") + std::string("(A") + std::to_string(i) + " V B" + std::to_string(i) + ")";
    return question + " |= C";
}

void GrowATwelveLetterQuestion(benchmark::State& state) {
    std::string question = TwelveLetters();
    std::size_t nodes = 0;
    for (auto _ : state) {
        trees::TreeText tree = trees::GrowTree(question, Basic());
        nodes = tree.nodes.size();
        benchmark::DoNotOptimize(tree);
    }
    state.SetLabel(std::to_string(nodes) + " nodes");
}
BENCHMARK(GrowATwelveLetterQuestion)->Unit(benchmark::kMillisecond);

void CheckATwoThousandNodeTree(benchmark::State& state) {
    trees::TreeText grown = trees::GrowTree(Disjunctions(10), Basic());
    std::string text = trees::WriteTree(grown, Basic(), logic::Symbols::Ascii, {});
    bool complete = false;
    for (auto _ : state) {
        trees::TreeText tree = trees::ReadTree(text);
        trees::TreeReport report = trees::CheckTree(tree, Basic());
        complete = report.complete;
        benchmark::DoNotOptimize(report);
    }
    state.SetLabel(std::to_string(grown.nodes.size()) + " nodes read and checked" + (complete ? ", complete" : ", NOT complete"));
}
BENCHMARK(CheckATwoThousandNodeTree)->Unit(benchmark::kMillisecond);

// An implication chain of N links, P1 -> P2, …, |= P1 -> P(N+1): each link splits, one side
// closing at once, so the tree is as deep as it is long. Grown and checked (arg 800: 3,200
// nodes), and refused past the limit (arg 2000), each in time near linear in the nodes.
std::string Chain(int links) {
    std::string question;
    for (int i = 1; i <= links; ++i) question += (i > 1 ? ", P" : "P") + std::to_string(i) + " -> P" + std::to_string(i + 1);
    return question + " |= P1 -> P" + std::to_string(links + 1);
}

void GrowAndCheckAChain(benchmark::State& state) {
    std::string question = Chain(static_cast<int>(state.range(0)));
    std::string said;
    for (auto _ : state) {
        try {
            trees::TreeText tree = trees::GrowTree(question, Basic());
            trees::TreeReport report = trees::CheckTree(tree, Basic());
            said = std::to_string(tree.nodes.size()) + " nodes" + (report.complete ? ", complete" : ", NOT complete");
        } catch (const trees::TreeTooLarge&) {
            said = "refused past the limit";
        }
    }
    state.SetLabel(said);
}
BENCHMARK(GrowAndCheckAChain)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
