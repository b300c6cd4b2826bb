/*
 * Finds primes level by level: rows that are not 0 start as cubes without dashes, and each pass
 * joins pairs into cubes with one dash more. Cubes that joined nothing are prime, and the pass
 * keeps them if they cover a row of value 1. The loop ends when a pass yields no new cubes.
 */
#include "forms/prime_implicants.h"

#include <unordered_set>

namespace forms {

namespace {

// Packs both halves into one integer so that a hash set can hold a cube; the loops below unpack it
// by shift and truncation.
std::uint64_t Key(std::uint32_t dashes, std::uint32_t value) { return std::uint64_t{dashes} << 32 | value; }

}  // namespace

std::optional<std::vector<Cube>> PrimeImplicants(const TruthFunction& function, std::size_t max_cubes,
                                                 std::chrono::steady_clock::time_point deadline) {
    const std::uint32_t full = static_cast<std::uint32_t>(function.rows.size() - 1);
    const int n = static_cast<int>(function.size());
    // A level: cubes with the same number of dashes, kept as (dashes, value) with 0 under the dashes.
    std::vector<std::uint64_t> level;
    // Don't cares, stored as 2, enter here too, so they can widen a cube.
    for (std::uint32_t r = 0; r <= full; ++r)
        if (function.rows[r] != 0) level.push_back(Key(0, r));
    std::vector<Cube> primes;
    std::size_t made = level.size();
    while (!level.empty()) {
        std::unordered_set<std::uint64_t> present(level.begin(), level.end()), merged, next;
        for (std::uint64_t key : level) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            auto dashes = static_cast<std::uint32_t>(key >> 32), value = static_cast<std::uint32_t>(key);
            for (int b = 0; b < n; ++b) {
                std::uint32_t bit = std::uint32_t{1} << b;
                // A pair is met only from its member with the bit clear: 001 and 011 join at bit 1
                // from 001, giving dashes 010, value 001.
                if ((dashes & bit) || (value & bit)) continue;
                if (!present.count(Key(dashes, value | bit))) continue;
                merged.insert(key);
                merged.insert(Key(dashes, value | bit));
                // The set drops repeats, since a cube with two dashes is reached from more than
                // one pair.
                next.insert(Key(dashes | bit, value));
            }
        }
        for (std::uint64_t key : level) {
            if (merged.count(key)) continue;
            Cube cube{full & ~static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
            // A prime of don't cares alone is no use to a cover.
            bool covers_true = false;
            const std::uint32_t free = full & ~cube.mask;
            // Walks the subsets of the free bits downwards: free 101 gives 101, 100, 001, 000.
            // Zero has to be tried before the break, as the step from it would wrap round to free.
            for (std::uint32_t sub = free;; sub = (sub - 1) & free) {
                if (function.rows[cube.value | sub] == 1) {
                    covers_true = true;
                    break;
                }
                if (sub == 0) break;
            }
            if (covers_true) primes.push_back(cube);
        }
        // Counts the cubes of all levels together, so the limit bounds the total work and not one
        // level's size.
        made += next.size();
        if (made > max_cubes) return std::nullopt;
        level.assign(next.begin(), next.end());
    }
    return primes;
}

}  // namespace forms
