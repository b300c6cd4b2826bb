// The reduce-expand loop's covers, checked row by row against their function: every true row
// held, no false row touched, every cube prime and none redundant; on generated functions of
// many sizes and densities, with and without don't cares, and when the time runs out.
#include <gtest/gtest.h>

#include <chrono>
#include <bit>
#include <random>

#include "forms/heuristic_cover.h"
#include "forms/minimal_cover.h"

namespace {

using forms::Cube;
using forms::TruthFunction;

TruthFunction Random(int n, unsigned number, double ones, double dont_care) {
    std::mt19937 random(number);
    std::uniform_real_distribution<double> u(0, 1);
    TruthFunction f;
    for (int i = 0; i < n; ++i) f.variables.push_back("x" + std::to_string(i));
    for (std::size_t r = 0; r < (std::size_t{1} << n); ++r) {
        double x = u(random);
        f.rows.push_back(x < dont_care ? forms::kDontCare : x < dont_care + ones ? 1 : 0);
    }
    return f;
}

// What is wrong with `cover` as a prime, irredundant cover of `f`, or nothing.
std::string Fault(const TruthFunction& f, const std::vector<Cube>& cover) {
    const std::uint32_t full = static_cast<std::uint32_t>(f.rows.size() - 1);
    std::vector<int> holders(f.rows.size());
    for (const Cube& c : cover)
        for (std::uint32_t r = 0; r <= full; ++r)
            if (c.Covers(r)) {
                if (f.rows[r] == 0) return "a cube holds false row " + std::to_string(r);
                ++holders[r];
            }
    for (std::uint32_t r = 0; r <= full; ++r)
        if (f.rows[r] == 1 && holders[r] == 0) return "true row " + std::to_string(r) + " is not held";
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const Cube& c = cover[i];
        for (std::uint32_t bit = 1; bit <= full; bit <<= 1) {
            if (!(c.mask & bit)) continue;
            Cube wider{c.mask & ~bit, c.value & ~bit};
            bool implicant = true;
            for (std::uint32_t r = 0; r <= full; ++r) implicant = implicant && !(wider.Covers(r) && f.rows[r] == 0);
            if (implicant) return "cube " + std::to_string(i) + " is not prime";
        }
        bool own = false;
        for (std::uint32_t r = 0; r <= full; ++r) own = own || (c.Covers(r) && f.rows[r] == 1 && holders[r] == 1);
        if (!own) return "cube " + std::to_string(i) + " is redundant";
    }
    return {};
}

TEST(HeuristicCover, IsAPrimeIrredundantCoverOfGeneratedFunctions) {
    struct Density {
        double ones, dont_care;
    };
    const Density densities[] = {{0.5, 0}, {0.2, 0}, {0.85, 0}, {0.3, 0.4}, {0.05, 0.9}, {0.6, 0.3}};
    unsigned number = 1;
    for (int n = 1; n <= 13; ++n)
        for (const Density& d : densities)
            for (int k = 0; k < (n <= 8 ? 12 : 2); ++k, ++number) {
                TruthFunction f = Random(n, number, d.ones, d.dont_care);
                std::string fault = Fault(f, forms::HeuristicCover(f));
                ASSERT_EQ(fault, "") << n << " variables, function " << number;
            }
}

// Symmetric functions put hundreds of cubes in reach of each one grown: a threshold's minimal
// cover is every choice of its least number of true letters, and an adder's carry is covered
// by one term per place where a carry starts and the places above it pass it on.
TEST(HeuristicCover, ShapedFunctionsGetTheirMinimalCovers) {
    auto threshold = [](int n, int at_least) {
        TruthFunction f;
        for (int i = 0; i < n; ++i) f.variables.push_back("x" + std::to_string(i));
        for (std::uint32_t r = 0; r < (std::uint32_t{1} << n); ++r) f.rows.push_back(std::popcount(r) >= at_least ? 1 : 0);
        return f;
    };
    for (auto [n, at_least, primes] : {std::tuple{12, 3, 220u}, std::tuple{13, 4, 715u}}) {
        TruthFunction f = threshold(n, at_least);
        std::vector<Cube> cover = forms::HeuristicCover(f);
        EXPECT_EQ(Fault(f, cover), "") << n;
        EXPECT_EQ(cover.size(), primes) << n;
        for (const Cube& c : cover) EXPECT_EQ(c.Literals(), at_least);
    }
    TruthFunction carry;
    const int half = 6;
    for (int i = 0; i < 2 * half; ++i) carry.variables.push_back("x" + std::to_string(i));
    for (std::uint32_t r = 0; r < (std::uint32_t{1} << (2 * half)); ++r)
        carry.rows.push_back((r >> half) + (r & ((1u << half) - 1)) >= (1u << half) ? 1 : 0);
    std::vector<Cube> cover = forms::HeuristicCover(carry);
    EXPECT_EQ(Fault(carry, cover), "");
    EXPECT_EQ(cover.size(), (1u << half) - 1);
}

// The exact search only improves on the loop: whether it proves its cover, runs out of its
// budget, or is cut short at once, its form is never larger than the loop's.
TEST(HeuristicCover, TheExactSearchIsNeverWorseThanTheLoop) {
    unsigned number = 500;
    for (int n : {6, 9, 10, 12})
        for (double ones : {0.5, 0.7})
            for (int budget : {0, 30}) {
                TruthFunction f = Random(n, ++number, ones, n == 12 ? 0.2 : 0.0);
                forms::CoverOptions options;
                options.heuristic = true;
                auto loop = forms::MinimalCover(f, options);
                options.heuristic = false;
                options.budget = std::chrono::milliseconds(budget);
                auto exact = forms::MinimalCover(f, options);
                ASSERT_TRUE(loop && exact);
                EXPECT_EQ(Fault(f, exact->cubes).rfind("a cube holds", 0), std::string::npos) << n;
                EXPECT_FALSE(forms::CostOf(loop->cubes) < forms::CostOf(exact->cubes)) << n << " variables, " << ones;
                if (exact->proven_minimal) {  // said only when so: no cover is smaller
                    options.budget = std::chrono::milliseconds(60'000);
                    auto reference = forms::MinimalCover(f, options);
                    ASSERT_TRUE(reference && reference->proven_minimal);
                    EXPECT_EQ(forms::CostOf(exact->cubes), forms::CostOf(reference->cubes)) << n;
                }
            }
}

TEST(HeuristicCover, EdgesOfTheFunction) {
    auto of = [](std::vector<std::uint8_t> rows) {
        TruthFunction f;
        for (std::size_t size = rows.size(); size > 1; size /= 2) f.variables.push_back("x" + std::to_string(f.variables.size()));
        f.rows = std::move(rows);
        return f;
    };
    EXPECT_TRUE(forms::HeuristicCover(of({0, 0, 0, 0})).empty());
    EXPECT_TRUE(forms::HeuristicCover(of({2, 0, 2, 0})).empty());  // don't cares alone need no term
    // True everywhere the function is defined: the one term without literals.
    EXPECT_EQ(forms::HeuristicCover(of({1, 2, 1, 1})), (std::vector<Cube>{{0, 0}}));
    // A parity function has no two true rows side by side: every row is its own prime.
    std::vector<std::uint8_t> parity(256);
    for (std::uint32_t r = 0; r < 256; ++r) parity[r] = std::popcount(r) % 2;
    EXPECT_EQ(forms::HeuristicCover(of(parity)).size(), 128u);
}

TEST(HeuristicCover, AnExpiredDeadlineStillGivesAPrimeIrredundantCover) {
    for (unsigned number = 1; number <= 4; ++number) {
        TruthFunction f = Random(12, number, 0.4, number % 2 ? 0.3 : 0.0);
        std::string fault = Fault(f, forms::HeuristicCover(f, std::chrono::steady_clock::now()));
        EXPECT_EQ(fault, "") << number;
    }
}

// Past ten variables the exact search keeps to its budget and then offers the loop's cover; asked
// for the loop at once, it seeks no proof.
TEST(HeuristicCover, MinimalCoverPastTenVariablesKeepsToItsBudget) {
    TruthFunction f = Random(13, 7, 0.5, 0);
    forms::CoverOptions options;
    options.budget = std::chrono::milliseconds(1);
    auto cover = forms::MinimalCover(f, options);
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->proven_minimal);
    EXPECT_TRUE(cover->out_of_time);
    EXPECT_EQ(Fault(f, cover->cubes), "");
    options.heuristic = true;
    cover = forms::MinimalCover(f, options);
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->proven_minimal || cover->out_of_time);
    EXPECT_EQ(Fault(f, cover->cubes), "");
    // A window's search keeps the loop within the budget too: cut at once, still a cover.
    options.heuristic = false;
    options.within_budget = true;
    options.budget = std::chrono::milliseconds(0);
    cover = forms::MinimalCover(Random(14, 8, 0.5, 0), options);
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->proven_minimal);
    EXPECT_EQ(Fault(Random(14, 8, 0.5, 0), cover->cubes), "");
    options = {};
    options.heuristic = true;
    // At ten variables and fewer too: a dense function, whose exact search can take minutes,
    // gets the loop's cover without a proof being sought.
    for (int n : {4, 10}) {
        TruthFunction dense = Random(n, 3, 0.7, 0);
        cover = forms::MinimalCover(dense, options);
        ASSERT_TRUE(cover);
        EXPECT_FALSE(cover->proven_minimal || cover->out_of_time) << n;
        EXPECT_EQ(Fault(dense, cover->cubes), "") << n;
    }
}

}  // namespace
