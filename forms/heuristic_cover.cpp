#include "forms/heuristic_cover.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

// The function is held as bits over its rows (true, false), and each true row keeps how many
// cubes of the cover hold it. Every test a step needs is then a walk over a cube's own rows:
// a cube of k free variables has 2^k of them, and a test stops at the first false row it meets.
namespace forms {

namespace {

using Clock = std::chrono::steady_clock;

class Minimizer {
public:
    Minimizer(const TruthFunction& function, Clock::time_point deadline)
        : full_(static_cast<std::uint32_t>(function.rows.size() - 1)),
          words_((function.rows.size() + 63) / 64),
          on_(words_),
          off_(words_),
          count_(function.rows.size()),
          deadline_(deadline) {
        for (std::uint32_t r = 0; r <= full_; ++r) {
            if (function.rows[r] == 1) on_[r / 64] |= std::uint64_t{1} << (r % 64);
            if (function.rows[r] == 0) off_[r / 64] |= std::uint64_t{1} << (r % 64);
        }
    }

    std::vector<Cube> Run() {
        std::vector<Cube> cover;
        for (std::uint32_t r = 0; r <= full_; ++r)
            if (On(r)) cover.push_back({full_, r});
        if (!Expand(cover)) {
            // Out of time at the start: every cube made prime the quick way, each prime once.
            for (Cube& c : cover) c = GrowToPrime(c);
            Deduplicate(cover);
        }
        Irredundant(cover);
        std::vector<Cube> essential = TakeEssential(cover);
        std::vector<Cube> best = cover;
        // The loop again from the best cover so far with the cubes grown in another order,
        // while one of the orders gains.
        for (bool gained = true; gained && !TimeUp();) {
            gained = false;
            for (int order = 0; order < kOrders && !TimeUp(); ++order) {
                order_ = order;
                cover = best;
                Improve(cover);
                if (CostOf(cover) < CostOf(best)) best = cover, gained = true;
            }
        }
        best.insert(best.end(), essential.begin(), essential.end());
        return best;
    }

private:
    static constexpr int kOrders = 2;

    // The loop: shrink each cube to what only it covers, grow each again towards swallowing
    // others, drop the redundant; while that gains; then a last gasp, and again while it gains.
    // `cover` ends as the best cover seen, of primes.
    void Improve(std::vector<Cube>& cover) {
        std::vector<Cube> best = cover;
        while (!TimeUp()) {
            for (Cost before = CostOf(best);;) {
                Reduce(cover);
                if (!Expand(cover)) break;
                Irredundant(cover);
                Cost after = CostOf(cover);
                if (after < CostOf(best)) best = cover;
                if (!(after < before) || TimeUp()) break;
                before = after;
            }
            cover = best;
            Irredundant(cover);
            if (!LastGasp(cover)) break;
            if (CostOf(cover) < CostOf(best)) best = cover;
            else break;
        }
        cover = std::move(best);
        Irredundant(cover);
    }

    bool On(std::uint32_t r) const { return (on_[r / 64] >> (r % 64)) & 1; }
    bool Off(std::uint32_t r) const { return (off_[r / 64] >> (r % 64)) & 1; }
    bool TimeUp() const { return Clock::now() > deadline_; }

    template <class F>
    void ForEachRow(const Cube& c, F&& f) const {
        const std::uint32_t free = full_ & ~c.mask;
        for (std::uint32_t sub = free;; sub = (sub - 1) & free) {
            f(c.value | sub);
            if (sub == 0) return;
        }
    }

    // The smallest cube holding both.
    static Cube Supercube(const Cube& a, const Cube& b) {
        std::uint32_t mask = a.mask & b.mask & ~(a.value ^ b.value);
        return {mask, a.value & mask};
    }
    static bool Within(const Cube& inner, const Cube& outer) {
        return (inner.mask & outer.mask) == outer.mask && (inner.value & outer.mask) == outer.value;
    }
    static Cube Raised(const Cube& c, std::uint32_t bit) { return {c.mask & ~bit, c.value & ~bit}; }

    // Whether the rows of `wider` that `c` lacks are all true or don't care; `c` holds no
    // false row already. Only the new rows are walked: each flip of the raised variables.
    bool NoFalseBeyond(const Cube& c, const Cube& wider) const {
        const std::uint32_t raised = c.mask & ~wider.mask, free = full_ & ~c.mask;
        for (std::uint32_t flip = raised; flip != 0; flip = (flip - 1) & raised) {
            const std::uint32_t base = c.value ^ flip;
            for (std::uint32_t sub = free;; sub = (sub - 1) & free) {
                if (Off(base | sub)) return false;
                if (sub == 0) break;
            }
        }
        return true;
    }

    // The primes every cover needs: those with a true row whose every neighbour across one of
    // the prime's literals is false, so that no other implicant holds it. They leave the cover,
    // and their true rows become don't cares for the rest.
    std::vector<Cube> TakeEssential(std::vector<Cube>& cover) {
        std::vector<Cube> essential;
        std::size_t out = 0;
        for (const Cube& c : cover) {
            bool needed = false;
            ForEachRow(c, [&](std::uint32_t r) {
                if (needed || !On(r)) return;
                bool shut_in = true;
                for (std::uint32_t left = c.mask; left && shut_in; left &= left - 1) shut_in = Off(r ^ (left & -left));
                needed = shut_in;
            });
            if (needed) essential.push_back(c);
            else cover[out++] = c;
        }
        cover.resize(out);
        for (const Cube& c : essential) ForEachRow(c, [&](std::uint32_t r) { on_[r / 64] &= ~(std::uint64_t{1} << (r % 64)); });
        Count(cover);
        return essential;
    }

    void Count(const std::vector<Cube>& cover, const std::vector<char>& only = {}) {
        std::fill(count_.begin(), count_.end(), 0);
        for (std::size_t i = 0; i < cover.size(); ++i)
            if (only.empty() || only[i]) ForEachRow(cover[i], [&](std::uint32_t r) { count_[r] += On(r); });
    }

    // Drops cubes whose true rows other cubes all hold. The cubes that alone hold some true row
    // stay; among the rest, those that hold the most rows the kept ones leave, cheapest first,
    // are kept until every row is held. Leaves `count_` true to the cover.
    void Irredundant(std::vector<Cube>& cover) {
        Count(cover);
        std::vector<char> keep(cover.size(), 0);
        std::vector<std::size_t> spare;
        for (std::size_t i = 0; i < cover.size(); ++i) {
            bool alone = false;
            ForEachRow(cover[i], [&](std::uint32_t r) { alone = alone || (On(r) && count_[r] == 1); });
            if (alone) keep[i] = 1;
            else spare.push_back(i);
        }
        if (!spare.empty()) ChooseAmong(cover, spare, keep);
        // What the greedy choice kept may still hold nothing of its own.
        Count(cover, keep);
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < cover.size(); ++i)
            if (keep[i]) order.push_back(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return cover[a].Literals() > cover[b].Literals(); });
        for (std::size_t i : order) {
            bool redundant = true;
            ForEachRow(cover[i], [&](std::uint32_t r) { redundant = redundant && (!On(r) || count_[r] >= 2); });
            if (!redundant) continue;
            keep[i] = 0;
            ForEachRow(cover[i], [&](std::uint32_t r) { count_[r] -= On(r); });
        }
        std::size_t out = 0;
        for (std::size_t i = 0; i < cover.size(); ++i)
            if (keep[i]) cover[out++] = cover[i];
        cover.resize(out);
    }

    // Keeps enough of the `spare` cubes to hold every true row the kept ones leave: the row
    // with the fewest cubes to choose from first, and of its cubes the one that holds the most
    // rows still left, the cheapest among equals.
    void ChooseAmong(const std::vector<Cube>& cover, const std::vector<std::size_t>& spare, std::vector<char>& keep) const {
        std::vector<char> held(count_.size(), 0);
        for (std::size_t i = 0; i < cover.size(); ++i)
            if (keep[i]) ForEachRow(cover[i], [&](std::uint32_t r) { held[r] = 1; });
        std::vector<std::uint32_t> rows;
        std::vector<std::vector<std::size_t>> choices(count_.size());
        for (std::size_t i : spare)
            ForEachRow(cover[i], [&](std::uint32_t r) {
                if (!On(r) || held[r]) return;
                if (choices[r].empty()) rows.push_back(r);
                choices[r].push_back(i);
            });
        // A row with few cubes to choose from weighs more.
        auto gain = [&](std::size_t i) {
            double g = 0;
            ForEachRow(cover[i], [&](std::uint32_t r) {
                if (On(r) && !held[r]) g += 1.0 / static_cast<double>(choices[r].size());
            });
            return g;
        };
        while (true) {
            std::uint32_t hardest = 0;
            std::size_t fewest = SIZE_MAX;
            for (std::uint32_t r : rows)
                if (!held[r] && choices[r].size() < fewest) fewest = choices[r].size(), hardest = r;
            if (fewest == SIZE_MAX) return;
            std::size_t pick = choices[hardest].front();
            std::pair<double, int> best{0, 0};
            for (std::size_t i : choices[hardest]) {
                const std::pair<double, int> score{gain(i), -cover[i].Literals()};
                if (score > best) best = score, pick = i;
            }
            keep[pick] = 1;
            ForEachRow(cover[pick], [&](std::uint32_t r) { held[r] = 1; });
        }
    }

    // The smallest cube holding the true rows of `c` that no other cube of the cover holds;
    // nothing, as a cube with an empty mask and a value outside it, when there are none.
    Cube Essential(const Cube& c) const {
        std::uint32_t all_and = full_, all_or = 0;
        bool any = false;
        ForEachRow(c, [&](std::uint32_t r) {
            if (On(r) && count_[r] == 1) all_and &= r, all_or |= r, any = true;
        });
        if (!any) return {0, 1};
        const std::uint32_t mask = full_ & ~(all_and ^ all_or);
        return {mask, all_and & mask};
    }
    static bool Empty(const Cube& c) { return (c.value & ~c.mask) != 0; }

    // Each cube, the largest first, shrunk to what it alone holds, or dropped when that is
    // nothing; the counts follow each step, so a later cube sees the earlier ones shrunk.
    void Reduce(std::vector<Cube>& cover) {
        std::stable_sort(cover.begin(), cover.end(), [&](const Cube& a, const Cube& b) {
            return order_ == 0 ? a.Literals() > b.Literals() : a.Literals() < b.Literals();
        });
        std::size_t out = 0;
        for (Cube& c : cover) {
            const Cube smaller = Essential(c);
            ForEachRow(c, [&](std::uint32_t r) {
                if (On(r) && (Empty(smaller) || !smaller.Covers(r))) --count_[r];
            });
            if (!Empty(smaller)) cover[out++] = smaller;
        }
        cover.resize(out);
    }

    // `c` grown into the largest prime it can: the variable that leaves the most others free to
    // raise after it first, then the one that takes in the most true rows.
    Cube GrowToPrime(Cube c) const {
        std::uint32_t free_to_raise = 0;
        for (std::uint32_t left = c.mask; left; left &= left - 1)
            if (NoFalseBeyond(c, Raised(c, left & -left))) free_to_raise |= left & -left;
        while (free_to_raise) {
            std::pair<int, int> best{-1, -1};
            std::uint32_t best_bit = 0, best_after = 0;
            for (std::uint32_t left = free_to_raise; left; left &= left - 1) {
                const std::uint32_t bit = left & -left;
                const Cube wider = Raised(c, bit);
                std::uint32_t after = 0;
                for (std::uint32_t other = free_to_raise & ~bit; other; other &= other - 1)
                    if (NoFalseBeyond(wider, Raised(wider, other & -other))) after |= other & -other;
                int gain = 0;
                ForEachRow(c, [&](std::uint32_t row) { gain += On(row ^ bit); });
                const std::pair<int, int> score{std::popcount(after), gain};
                if (score > best) best = score, best_bit = bit, best_after = after;
            }
            c = Raised(c, best_bit);
            free_to_raise = best_after;
        }
        return c;
    }

    static void Deduplicate(std::vector<Cube>& cubes) {
        std::sort(cubes.begin(), cubes.end(), [](const Cube& a, const Cube& b) {
            return a.mask != b.mask ? a.mask < b.mask : a.value < b.value;
        });
        cubes.erase(std::unique(cubes.begin(), cubes.end()), cubes.end());
    }

    // Grows `cover[i]` to a prime: first towards the cubes it can swallow, the variable that
    // most of them need raised first; then on to the largest prime. Swallowed cubes are marked
    // dead.
    // Up to this many cubes in reach, each step weighs every pair of them.
    static constexpr std::size_t kPairwiseReach = 128;

    void ExpandOne(std::vector<Cube>& cover, std::vector<char>& alive, std::size_t i, std::vector<std::size_t>& within_reach) {
        Cube c = cover[i];
        // A supercube is an implicant only if raising each of its variables alone is: most
        // cubes are out of reach by this test alone, without a look at the function.
        std::uint32_t raisable = 0;
        for (std::uint32_t left = c.mask; left; left &= left - 1)
            if (NoFalseBeyond(c, Raised(c, left & -left))) raisable |= left & -left;
        within_reach.clear();
        for (std::size_t d = 0; d < cover.size(); ++d) {
            if (d == i || !alive[d]) continue;
            const Cube whole = Supercube(c, cover[d]);
            if (c.mask & ~whole.mask & ~raisable) continue;
            if (whole == c) alive[d] = 0;
            else if (NoFalseBeyond(c, whole)) within_reach.push_back(d);
        }
        while (!within_reach.empty()) {
            Cube wider = c;
            if (within_reach.size() <= kPairwiseReach) {
                // The cube whose supercube with this one takes in the most others that are in reach.
                std::size_t most = 0;
                for (std::size_t d : within_reach) {
                    const Cube whole = Supercube(c, cover[d]);
                    std::size_t taken = 0;
                    for (std::size_t e : within_reach) taken += Within(cover[e], whole);
                    if (taken > most) most = taken, wider = whole;
                }
            } else {
                // Many in reach, as a symmetric function has them: the variable most of them need
                // raised, one at a time. It keeps the cube an implicant, since its supercube with
                // each of them is one.
                std::array<std::size_t, 32> need{};
                for (std::size_t d : within_reach)
                    for (std::uint32_t left = c.mask & ~Supercube(c, cover[d]).mask; left; left &= left - 1)
                        ++need[static_cast<std::size_t>(std::countr_zero(left))];
                std::size_t best = 0;
                for (std::size_t b = 1; b < need.size(); ++b)
                    if (need[b] > need[best]) best = b;
                wider = Raised(c, std::uint32_t{1} << best);
            }
            // Past the pairwise size, those that did not need the raised variable leave the
            // reach unchecked: walking each one's rows again is what a wide function cannot
            // afford, and the most of them go the chosen way.
            const bool recheck = within_reach.size() <= kPairwiseReach;
            std::size_t out = 0;
            for (std::size_t d : within_reach) {
                if (Within(cover[d], wider)) {
                    alive[d] = 0;
                    continue;
                }
                // Raising only variables the pair needed leaves their supercube as it was.
                const Cube before = Supercube(c, cover[d]), after = Supercube(wider, cover[d]);
                if (before == after || (recheck && NoFalseBeyond(wider, after))) within_reach[out++] = d;
            }
            within_reach.resize(out);
            c = wider;
        }
        cover[i] = c = GrowToPrime(c);
        for (std::size_t d = 0; d < cover.size(); ++d)
            if (d != i && alive[d] && Within(cover[d], c)) alive[d] = 0;
    }

    // The cubes in the order of how much of the cover shares their parts, the least first: each
    // variable's value counts the cubes that allow it, and a cube weighs what its values count.
    void SortByWeight(std::vector<Cube>& cover) const {
        int width = std::bit_width(full_);
        std::vector<std::size_t> allows(2 * static_cast<std::size_t>(width), 0);
        auto each_part = [&](const Cube& c, auto&& f) {
            for (int b = 0; b < width; ++b) {
                const std::uint32_t bit = std::uint32_t{1} << b;
                if (!(c.mask & bit) || !(c.value & bit)) f(2 * b);
                if (!(c.mask & bit) || (c.value & bit)) f(2 * b + 1);
            }
        };
        for (const Cube& c : cover) each_part(c, [&](int part) { ++allows[static_cast<std::size_t>(part)]; });
        std::vector<std::pair<std::size_t, Cube>> weighed;
        for (const Cube& c : cover) {
            std::size_t weight = 0;
            each_part(c, [&](int part) { weight += allows[static_cast<std::size_t>(part)]; });
            weighed.push_back({weight, c});
        }
        std::stable_sort(weighed.begin(), weighed.end(), [&](const auto& a, const auto& b) {
            return order_ == 0 ? a.first > b.first : a.first < b.first;
        });
        for (std::size_t i = 0; i < cover.size(); ++i) cover[i] = weighed[i].second;
    }

    // Every cube grown to a prime, the smallest first; false when the deadline came first.
    bool Expand(std::vector<Cube>& cover) {
        SortByWeight(cover);
        std::vector<char> alive(cover.size(), 1);
        std::vector<std::size_t> within_reach;
        for (std::size_t i = 0; i < cover.size(); ++i) {
            if (i % 32 == 0 && TimeUp()) return false;
            if (alive[i]) ExpandOne(cover, alive, i, within_reach);
        }
        std::size_t out = 0;
        for (std::size_t i = 0; i < cover.size(); ++i)
            if (alive[i]) cover[out++] = cover[i];
        cover.resize(out);
        return true;
    }

    // Each cube shrunk on its own to what it alone holds; those that shrank grown again, each
    // towards the other shrunk ones only. A grown cube that swallows another is a new prime
    // the loop did not see: they join the cover, and the redundant go. False when nothing new
    // was found.
    bool LastGasp(std::vector<Cube>& cover) {
        std::vector<Cube> shrunk;
        for (const Cube& c : cover) {
            Cube s = Essential(c);
            if (!Empty(s) && !(s == c)) shrunk.push_back(s);
        }
        std::vector<Cube> found;
        std::vector<char> alive;
        std::vector<std::size_t> within_reach;
        for (std::size_t i = 0; i < shrunk.size(); ++i) {
            if (i % 32 == 0 && TimeUp()) return false;
            // The prime it grows into, and those it grows into from each first step it can
            // take: more primes to choose among than the loop's one.
            const Cube before = shrunk[i];
            std::uint32_t first_steps = 0;
            for (std::uint32_t left = before.mask; left; left &= left - 1)
                if (NoFalseBeyond(before, Raised(before, left & -left))) first_steps |= left & -left;
            for (std::uint32_t step = 0;;) {
                shrunk[i] = step ? Raised(before, step) : before;
                alive.assign(shrunk.size(), 1);
                ExpandOne(shrunk, alive, i, within_reach);
                found.push_back(shrunk[i]);
                if (!first_steps) break;
                step = first_steps & -first_steps;
                first_steps &= first_steps - 1;
            }
            shrunk[i] = before;
        }
        if (found.empty()) return false;
        Deduplicate(found);
        cover.insert(cover.end(), found.begin(), found.end());
        Irredundant(cover);
        return true;
    }

    const std::uint32_t full_;
    const std::size_t words_;
    std::vector<std::uint64_t> on_, off_;
    std::vector<std::uint32_t> count_;
    Clock::time_point deadline_;
    // How the cubes are ordered: in order 0 Reduce takes the smallest first and Expand the
    // heaviest; in order 1 the largest and the lightest.
    int order_ = 0;
};

}  // namespace

std::vector<Cube> HeuristicCover(const TruthFunction& function, Clock::time_point deadline) {
    if (std::none_of(function.rows.begin(), function.rows.end(), [](std::uint8_t v) { return v == 1; })) return {};
    return Minimizer(function, deadline).Run();
}

}  // namespace forms
