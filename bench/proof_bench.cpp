// Checking a long proof step by step, with the solver's diagnosis for each step that does not
// fit its rule: what a student waits for after each key in the proof window.
#include <benchmark/benchmark.h>

#include <string>

#include "proofs/proof_checker.h"
#include "proofs/proof_hint.h"

namespace {

std::string A(int i) { return std::string("A").append(std::to_string(i)); }
std::string B(int i) { return std::string("B").append(std::to_string(i)); }

// 500 steps: 100 premises of a chain of conditionals, 99 steps of →E along it, 99 of ∧I, 201 in
// 67 subproofs discharged by →I, and the conclusion; with `mistakes`, one step in 20 of →E and
// ∧I is written wrong (half of them do not follow, half follow by another rule). Without, the
// conclusion is left out, for a hint to find.
std::string LongProof(bool mistakes, int* steps) {
    std::string header = "proof: " + A(1), body = A(1) + " :PR\n";
    int n = 1;
    for (int i = 1; i < 100; ++i) {
        header += ", " + A(i) + " -> " + A(i + 1);
        body += A(i) + " -> " + A(i + 1) + " :PR\n";
        ++n;
    }
    auto add = [&](const std::string& line) {
        body += line + "\n";
        ++n;
    };
    int chain_at[101] = {0, 1};  // the step holding A_i
    for (int i = 1; i < 100; ++i) {
        bool wrong = mistakes && i % 20 == 0;
        add(A(i + 1) + (wrong ? " :&E " : " :->E ") + std::to_string(i + 1) + "," + std::to_string(chain_at[i]));
        chain_at[i + 1] = n;
    }
    for (int i = 1; i + 1 <= 100; ++i) {
        bool wrong = mistakes && i % 20 == 10;
        std::string line(1, '(');
        line += A(i) + " & " + (wrong ? A(i + 50) + "0" : A(i + 1)) + ") :&I " + std::to_string(chain_at[i]) + "," +
                std::to_string(chain_at[i + 1]);
        add(line);
    }
    for (int k = 1; k <= 67; ++k) {
        std::string assumption = B(k);
        add(std::string("| ").append(assumption).append(" :AS"));
        int opened = n;
        add(std::string("| ").append(A(k)).append(" :R ").append(std::to_string(chain_at[k])));
        add(assumption + " -> " + A(k) + " :->I " + std::to_string(opened) + "-" + std::to_string(n));
    }
    if (mistakes) add(A(100) + " :R " + std::to_string(chain_at[100]));
    *steps = n;
    return header + " |- " + A(100) + "\n" + body;
}

// A proof text read and checked again and again, with its steps and those not ok counted.
void CheckAgainAndAgain(benchmark::State& state, const std::string& text, int steps) {
    const proofs::RuleSet rules = proofs::ShippedSet("basic").value();
    int wrong = 0;
    for (auto _ : state) {
        proofs::Proof proof = proofs::ReadProof(text);
        proofs::ProofCheck check = proofs::CheckProof(proof, rules);
        wrong = 0;
        for (const proofs::StepFinding& f : check.steps) wrong += f.status != proofs::StepStatus::Ok;
        benchmark::DoNotOptimize(check);
    }
    state.counters["steps"] = steps;
    state.counters["not_ok"] = wrong;
}

void BM_CheckFiveHundredStepProof(benchmark::State& state) {
    int steps = 0;
    const std::string text = LongProof(true, &steps);
    CheckAgainAndAgain(state, text, steps);
}
BENCHMARK(BM_CheckFiveHundredStepProof)->Unit(benchmark::kMillisecond);

void BM_HintOnFiveHundredStepProof(benchmark::State& state) {
    int steps = 0;
    std::string text = LongProof(false, &steps);
    const proofs::RuleSet rules = proofs::ShippedSet("basic").value();
    proofs::Proof proof = proofs::ReadProof(text);
    proofs::ProofCheck check = proofs::CheckProof(proof, rules);
    std::string hint;
    for (auto _ : state) benchmark::DoNotOptimize(hint = proofs::Hint(proof, rules, check));
    state.SetLabel(hint);
}
BENCHMARK(BM_HintOnFiveHundredStepProof)->Unit(benchmark::kMillisecond);

// A file a student could send: one assumption of about 1 MB, then copies of a step that does not
// follow from it. Each copy asks the solver about the same large ground.
std::string PaddedProof(int copies) {
    std::string big = "P0";
    while (big.size() < 1000000) big += " & P" + std::to_string(big.size() % 5000);
    std::string text = "proof: A |- C\n| " + big + " :AS\n";
    for (int i = 0; i < copies; ++i) text += "| C :R 1\n";
    return text;
}

void BM_CheckProofOfOneMegabyteAssumption(benchmark::State& state) {
    std::string text = PaddedProof(static_cast<int>(state.range(0)));
    const proofs::RuleSet rules = proofs::ShippedSet("basic").value();
    for (auto _ : state) {
        proofs::Proof proof = proofs::ReadProof(text);
        proofs::ProofCheck check = proofs::CheckProof(proof, rules);
        benchmark::DoNotOptimize(check);
    }
    state.counters["steps"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(BM_CheckProofOfOneMegabyteAssumption)->Arg(20)->Arg(400)->Arg(19999)->Unit(benchmark::kMillisecond);

// The same ground, and 2,000 different steps that do not follow from it: each is a question of
// its own, answered by the ground's last model where that model already refutes it.
void BM_CheckTwoThousandStepsThatDoNotFollowFromAMegabyte(benchmark::State& state) {
    std::string big = "P0";
    while (big.size() < 1000000) big += " & P" + std::to_string(big.size() % 50000);
    std::string text = "proof: A |- C\n| " + big + " :AS\n";
    for (int i = 0; i < 2000; ++i) text += "| Z" + std::to_string(i) + " :&E 1\n";
    const proofs::RuleSet rules = proofs::ShippedSet("basic").value();
    for (auto _ : state) {
        proofs::Proof proof = proofs::ReadProof(text);
        benchmark::DoNotOptimize(proofs::CheckProof(proof, rules));
    }
}
BENCHMARK(BM_CheckTwoThousandStepsThatDoNotFollowFromAMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace

// 500 steps of a first-order proof: 100 premises ∀x (F_i(x) → F_i+1(x)) and ∀x F1(x), ∀E and
// →E along the chain for a name c, ∃I from each line, ∀I at the end; one ∀E in 20 written with
// two names, whose finding has a situation from the model finder.
std::string LongFirstOrderProof(int* steps) {
    auto F = [](int i, const std::string& term) { return std::string("F").append(std::to_string(i)).append("(").append(term).append(")"); };
    constexpr int kLinks = 125;
    std::string header = std::string("proof: forall x ").append(F(1, "x")), body = std::string("forall x ").append(F(1, "x")).append(" :PR\n");
    int n = 1;
    for (int i = 1; i < kLinks; ++i) {
        const std::string link = std::string("forall x (").append(F(i, "x")).append(" -> ").append(F(i + 1, "x")).append(")");
        header.append(", ").append(link);
        body.append(link).append(" :PR\n");
        ++n;
    }
    auto add = [&](const std::string& line) {
        body.append(line).append("\n");
        ++n;
    };
    add(F(1, "c").append(" :AE 1"));
    int at = n;  // the step holding F_i(c)
    for (int i = 1; i < kLinks; ++i) {
        const bool wrong = i % 20 == 0;
        add(F(i, "c").append(" -> ").append(F(i + 1, wrong ? "d" : "c")).append(" :AE ").append(std::to_string(i + 1)));
        add(F(i + 1, "c").append(" :->E ").append(std::to_string(n)).append(",").append(std::to_string(at)));
        at = n;
        add(std::string("exists x ").append(F(i + 1, "x")).append(" :EI ").append(std::to_string(n)));
    }
    add(std::string("forall x ").append(F(kLinks, "x")).append(" :AI ").append(std::to_string(at)));
    *steps = n;
    return header.append(" |- forall x ").append(F(kLinks, "x")).append("\n").append(body);
}

void BM_CheckFiveHundredStepFirstOrderProof(benchmark::State& state) {
    int steps = 0;
    const std::string text = LongFirstOrderProof(&steps);
    CheckAgainAndAgain(state, text, steps);
}
BENCHMARK(BM_CheckFiveHundredStepFirstOrderProof)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
