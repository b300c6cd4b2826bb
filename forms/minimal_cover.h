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
    // Past 10 variables, how long a proof of minimality may take.
    std::chrono::milliseconds budget{3000};
    // The reduce-expand loop's cover at once, at any number of variables; no proof sought.
    bool heuristic = false;
    // Whether up to 10 variables the proof may take as long as it takes (the budget applies
    // past 10 only); a window that must not wait turns this off.
    bool unlimited_up_to_ten = true;
};

// The shortest disjunction of conjunctions for a function: the fewest terms, and among those
// the fewest literals, the don't cares used either way. Exact up to 10 variables always; past
// that exact when proven within the budget, else (and at once with `heuristic`) a prime and
// irredundant cover from the reduce-expand loop, not proven minimal; with `heuristic`, that
// cover at any size. Always a cover.
std::optional<Cover> MinimalCover(const TruthFunction& function, const CoverOptions& options = {});

}  // namespace forms
