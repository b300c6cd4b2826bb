#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "forms/cube.h"
#include "forms/truth_function.h"

namespace forms {

struct Cover {
    std::vector<Cube> cubes;  // in the order of the rows they first cover
    bool proven_minimal = false;
    bool out_of_time = false;  // the proof was sought and the budget ran out first
};

struct CoverOptions {
    // How long the exact search may seek a better cover and its proof, after the loop's.
    std::chrono::milliseconds budget{3000};
    // The reduce-expand loop's cover at once; no proof sought.
    bool heuristic = false;
    // The loop too within the budget, and the search within what is left of it: for a caller
    // that must not wait (a window whose thread is joined when it closes).
    bool within_budget = false;
};

// The shortest disjunction of conjunctions for a function: the fewest terms, and among those
// the fewest literals, the don't cares used either way. First a prime and irredundant cover
// from the reduce-expand loop, whole; then, unless `heuristic`, an exact search within the
// budget, which gives a proven minimal cover when it finishes, else the better of its best
// and the loop's, not proven minimal. Always a cover.
std::optional<Cover> MinimalCover(const TruthFunction& function, const CoverOptions& options = {});

}  // namespace forms
