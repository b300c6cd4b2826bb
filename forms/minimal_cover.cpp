#include "forms/minimal_cover.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "forms/cover_ilp.h"
#include "forms/heuristic_cover.h"
#include "forms/prime_implicants.h"

// The covering step is first a branch and bound over the prime implicants, with essential
// columns, column and row dominance at every node and a lower bound from rows that share no
// column: it settles the small and the easy covers in microseconds. Where it has not finished
// after a few nodes the cover is an integer program for GLPK, whose linear relaxation bounds a
// cover far more tightly: a random function of ten variables, out of reach of the combinatorial
// bound, is proven in tens of milliseconds.
// The search counts bits in its inner loops. The package is built for every x86-64, whose
// baseline has no population count instruction: the hot functions are built twice, and the
// loader picks the copy with the instruction where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LOGIC_TESTER_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define LOGIC_TESTER_POPCOUNT_CLONES
#endif

namespace forms {

namespace {

using Clock = std::chrono::steady_clock;
using Bits = std::vector<std::uint64_t>;

bool Any(const Bits& b) {
    return std::any_of(b.begin(), b.end(), [](std::uint64_t w) { return w != 0; });
}

bool Test(const Bits& b, std::size_t i) { return (b[i / 64] >> (i % 64)) & 1; }

class CoverSearch {
public:
    CoverSearch(const std::vector<std::uint32_t>& rows, const std::vector<Cube>& columns, Clock::time_point deadline,
                std::uint64_t node_limit = std::numeric_limits<std::uint64_t>::max())
        : columns_(columns), deadline_(deadline), node_limit_(node_limit), words_((rows.size() + 63) / 64) {
        column_rows_.assign(columns.size(), Bits(words_));
        row_columns_.resize(rows.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c % 256 == 0 && Clock::now() > deadline_) {
                timed_out_ = true;
                return;
            }
            for (std::size_t r = 0; r < rows.size(); ++r)
                if (columns[c].Covers(rows[r])) {
                    column_rows_[c][r / 64] |= std::uint64_t{1} << (r % 64);
                    row_columns_[r].push_back(c);
                }
        }
        all_rows_.assign(words_, 0);
        for (std::size_t r = 0; r < rows.size(); ++r) all_rows_[r / 64] |= std::uint64_t{1} << (r % 64);
    }

    // A greedy cover made irredundant: the bound the search starts from.
    LOGIC_TESTER_POPCOUNT_CLONES void Greedy() {
        if (timed_out_) return;
        Bits uncovered = all_rows_;
        std::vector<std::size_t> chosen;
        while (Any(uncovered)) {
            if (Clock::now() > deadline_) {
                timed_out_ = true;
                return;
            }
            std::size_t best = 0;
            std::pair<int, int> best_gain{-1, 0};
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                int gain = 0;
                for (std::size_t w = 0; w < words_; ++w) gain += std::popcount(column_rows_[c][w] & uncovered[w]);
                std::pair<int, int> score{gain, -columns_[c].Literals()};
                if (score > best_gain) best_gain = score, best = c;
            }
            chosen.push_back(best);
            for (std::size_t w = 0; w < words_; ++w) uncovered[w] &= ~column_rows_[best][w];
        }
        Record(Irredundant(chosen));
    }

    void Search() {
        if (timed_out_) return;
        Bits uncovered = all_rows_;
        std::vector<char> alive(columns_.size(), 1);
        std::vector<std::size_t> chosen;
        Branch(uncovered, alive, chosen, Cost{});
    }

    bool finished() const { return !timed_out_; }
    // A cover made of the columns given, made irredundant.
    std::vector<Cube> IrredundantOf(const std::vector<std::size_t>& set) const {
        std::vector<Cube> cubes;
        for (std::size_t c : Irredundant(set)) cubes.push_back(columns_[c]);
        return cubes;
    }
    std::vector<Cube> Best() const {
        std::vector<Cube> cubes;
        for (std::size_t c : best_set_) cubes.push_back(columns_[c]);
        return cubes;
    }

private:
    std::vector<std::size_t> Irredundant(std::vector<std::size_t> chosen) const {
        std::sort(chosen.begin(), chosen.end(),
                  [&](std::size_t a, std::size_t b) { return columns_[a].Literals() > columns_[b].Literals(); });
        for (std::size_t i = 0; i < chosen.size();) {
            Bits covered(words_);
            for (std::size_t j = 0; j < chosen.size(); ++j)
                if (j != i)
                    for (std::size_t w = 0; w < words_; ++w) covered[w] |= column_rows_[chosen[j]][w];
            if (covered == all_rows_) chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(i));
            else ++i;
        }
        return chosen;
    }

    void Record(const std::vector<std::size_t>& set) {
        Cost cost{set.size(), 0};
        for (std::size_t c : set) cost.literals += static_cast<std::size_t>(columns_[c].Literals());
        if (!has_best_ || cost < best_) {
            best_ = cost;
            best_set_ = set;
            has_best_ = true;
        }
    }

    void Choose(std::size_t c, Bits& uncovered, std::vector<char>& alive, std::vector<std::size_t>& chosen, Cost& cost) {
        chosen.push_back(c);
        cost.terms += 1;
        cost.literals += static_cast<std::size_t>(columns_[c].Literals());
        alive[c] = 0;
        for (std::size_t w = 0; w < words_; ++w) uncovered[w] &= ~column_rows_[c][w];
    }

    LOGIC_TESTER_POPCOUNT_CLONES void Branch(Bits uncovered, std::vector<char> alive, std::vector<std::size_t> chosen, Cost cost) {
        if (timed_out_ || ++nodes_ > node_limit_ || (nodes_ % 64 == 0 && Clock::now() > deadline_)) {
            timed_out_ = true;
            return;
        }
        // Essential columns and dominated columns, until nothing changes.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t r = 0; r < row_columns_.size(); ++r) {
                if (!Test(uncovered, r)) continue;
                std::size_t count = 0, last = 0;
                for (std::size_t c : row_columns_[r])
                    if (alive[c]) ++count, last = c;
                if (count == 0) return;  // no column left for this row
                if (count == 1) {
                    Choose(last, uncovered, alive, chosen, cost);
                    changed = true;
                }
            }
            for (std::size_t a = 0; a < columns_.size(); ++a) {
                if (!alive[a]) continue;
                // One pass over thousands of columns is itself long: the budget is kept inside it.
                if (Expired()) return;
                bool useful = false;
                for (std::size_t w = 0; w < words_ && !useful; ++w) useful = (column_rows_[a][w] & uncovered[w]) != 0;
                if (!useful) {
                    alive[a] = 0;
                    continue;
                }
                for (std::size_t b = 0; b < columns_.size(); ++b) {
                    if (b == a || !alive[b] || columns_[b].Literals() > columns_[a].Literals()) continue;
                    bool within = true;
                    for (std::size_t w = 0; w < words_ && within; ++w)
                        within = (column_rows_[a][w] & uncovered[w] & ~column_rows_[b][w]) == 0;
                    // Two alike: keep the first.
                    if (within && (columns_[b].Literals() < columns_[a].Literals() || b < a ||
                                   !Subset(column_rows_[b], column_rows_[a], uncovered))) {
                        alive[a] = 0;
                        changed = true;
                        break;
                    }
                }
            }
        }
        if (!Any(uncovered)) {
            Record(chosen);
            return;
        }
        // Each uncovered row's alive columns, as bits. A row whose columns include another's
        // is covered whenever that one is: it drops out.
        const std::size_t column_words = (columns_.size() + 63) / 64;
        std::vector<std::size_t> rows;
        std::vector<Bits> row_bits;
        for (std::size_t r = 0; r < row_columns_.size(); ++r) {
            if (!Test(uncovered, r)) continue;
            Bits bits(column_words);
            for (std::size_t c : row_columns_[r])
                if (alive[c]) bits[c / 64] |= std::uint64_t{1} << (c % 64);
            rows.push_back(r);
            row_bits.push_back(std::move(bits));
        }
        std::vector<std::size_t> degree(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::uint64_t w : row_bits[i]) degree[i] += static_cast<std::size_t>(std::popcount(w));
        std::vector<char> dropped(rows.size(), 0);
        if (rows.size() <= 1024) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (dropped[i]) continue;
                if (Expired()) return;
                for (std::size_t j = 0; j < rows.size(); ++j) {
                    if (i == j || dropped[j] || degree[j] < degree[i] || (degree[j] == degree[i] && j < i)) continue;
                    bool within = true;
                    for (std::size_t w = 0; w < column_words && within; ++w) within = (row_bits[i][w] & ~row_bits[j][w]) == 0;
                    if (within) {
                        dropped[j] = 1;
                        uncovered[rows[j] / 64] &= ~(std::uint64_t{1} << (rows[j] % 64));
                    }
                }
            }
        }
        // A lower bound: rows that share no column each need a term of their own; the fewest
        // columns first gives more of them.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!dropped[i]) order.push_back(i);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return degree[a] < degree[b]; });
        Bits used(column_words);
        Cost bound = cost;
        for (std::size_t i : order) {
            bool independent = true;
            for (std::size_t w = 0; w < column_words && independent; ++w) independent = (row_bits[i][w] & used[w]) == 0;
            if (!independent) continue;
            int cheapest = std::numeric_limits<int>::max();
            for (std::size_t c : row_columns_[rows[i]])
                if (alive[c]) cheapest = std::min(cheapest, columns_[c].Literals());
            for (std::size_t w = 0; w < column_words; ++w) used[w] |= row_bits[i][w];
            bound.terms += 1;
            bound.literals += static_cast<std::size_t>(cheapest);
        }
        if (has_best_ && !(bound < best_)) return;
        const std::size_t branch_row = rows[order.front()];
        // Branch on the row with the fewest columns; a later branch does without the earlier columns.
        std::vector<std::size_t> options;
        for (std::size_t c : row_columns_[branch_row])
            if (alive[c]) options.push_back(c);
        // The columns that cover the most first, then the cheapest: good covers are found early.
        std::vector<int> gain(columns_.size());
        for (std::size_t c : options)
            for (std::size_t w = 0; w < words_; ++w) gain[c] += std::popcount(column_rows_[c][w] & uncovered[w]);
        std::sort(options.begin(), options.end(), [&](std::size_t a, std::size_t b) {
            return gain[a] != gain[b] ? gain[a] > gain[b] : columns_[a].Literals() < columns_[b].Literals();
        });
        for (std::size_t c : options) {
            Bits u = uncovered;
            std::vector<char> al = alive;
            std::vector<std::size_t> ch = chosen;
            Cost co = cost;
            Choose(c, u, al, ch, co);
            Branch(std::move(u), std::move(al), std::move(ch), co);
            alive[c] = 0;
            if (timed_out_) return;
        }
    }

    // Whether the deadline has passed, asked often but read from the clock one time in 64.
    bool Expired() {
        if (!timed_out_ && (++ticks_ & 63) == 0 && Clock::now() > deadline_) timed_out_ = true;
        return timed_out_;
    }

    // Whether a's uncovered rows lie within b's.
    bool Subset(const Bits& a, const Bits& b, const Bits& uncovered) const {
        for (std::size_t w = 0; w < words_; ++w)
            if (a[w] & uncovered[w] & ~b[w]) return false;
        return true;
    }

    const std::vector<Cube>& columns_;
    Clock::time_point deadline_;
    std::uint64_t node_limit_;
    std::size_t words_;
    std::vector<Bits> column_rows_;
    std::vector<std::vector<std::size_t>> row_columns_;
    Bits all_rows_;
    Cost best_;
    std::vector<std::size_t> best_set_;
    bool has_best_ = false;
    bool timed_out_ = false;
    std::uint64_t nodes_ = 0;
    std::uint64_t ticks_ = 0;
};

// The terms in the order of the first true row each covers, for a steady output.
std::vector<Cube> InRowOrder(std::vector<Cube> cubes) {
    std::sort(cubes.begin(), cubes.end(), [](const Cube& a, const Cube& b) {
        return a.value != b.value ? a.value < b.value : a.mask > b.mask;
    });
    return cubes;
}

}  // namespace

std::optional<Cover> MinimalCover(const TruthFunction& function, const CoverOptions& options) {
    std::vector<std::uint32_t> rows;
    for (std::uint32_t r = 0; r < function.rows.size(); ++r)
        if (function.rows[r] == 1) rows.push_back(r);
    if (rows.empty()) return Cover{{}, true};
    // The loop's cover first, at every size and whole: the form is never worse than it, and no
    // function waits on the exact search, which only seeks a better cover or a proof within
    // the budget that follows.
    const Clock::time_point start = Clock::now();
    std::vector<Cube> loop = HeuristicCover(function, options.within_budget ? start + options.budget : Clock::time_point::max());
    if (options.heuristic) return Cover{InRowOrder(std::move(loop)), false};
    const Clock::time_point deadline = (options.within_budget ? start : Clock::now()) + options.budget;
    auto unproven = [&](std::vector<Cube> found) {
        if (found.empty() || CostOf(loop) < CostOf(found)) found = std::move(loop);
        return Cover{InRowOrder(std::move(found)), false, true};
    };
    auto primes = PrimeImplicants(function, 4'000'000, deadline);
    // The covering matrix in bits; past this size the search is not worth starting.
    constexpr std::size_t kMaxMatrixBits = std::size_t{1} << 28;
    if (!primes || primes->size() * rows.size() > kMaxMatrixBits) return unproven({});
    CoverSearch search(rows, *primes, deadline, 8);
    search.Greedy();
    search.Search();
    if (search.finished()) return Cover{InRowOrder(search.Best()), true};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return unproven(search.Best());
    auto ilp = SolveCoverIlp(rows, *primes, left);
    if (ilp && ilp->proven_minimal) return Cover{InRowOrder(search.IrredundantOf(ilp->columns)), true};
    std::vector<Cube> found = ilp ? search.IrredundantOf(ilp->columns) : search.Best();
    if (ilp && CostOf(search.Best()) < CostOf(found)) found = search.Best();
    return unproven(std::move(found));
}

}  // namespace forms
