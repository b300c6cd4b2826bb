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
};

struct CoverOptions {
    // Past 10 variables, how long a proof of minimality may take.
    std::chrono::milliseconds budget{3000};
    // Whether a prime, irredundant cover that is not proven minimal will do past the budget.
    bool heuristic = false;
    // Whether up to 10 variables the proof may take as long as it takes (the budget applies
    // past 10 only); a window that must not wait turns this off.
    bool unlimited_up_to_ten = true;
};

// The shortest disjunction of conjunctions for a function: the fewest terms, and among those
// the fewest literals, the don't cares used either way. Exact up to 10 variables always; past
// that exact when proven within the budget, else, with `heuristic`, a prime and irredundant
// cover, and nothing without.
std::optional<Cover> MinimalCover(const TruthFunction& function, const CoverOptions& options = {});

}  // namespace forms
