#pragma once

#include <chrono>
#include <vector>

#include "forms/cube.h"
#include "forms/truth_function.h"

namespace forms {

// A cover of a function's true rows by prime implicants, none of them redundant, found without
// proof of minimality: the two-level minimisation loop of reduce, expand and irredundant,
// repeated while it gains, then a last attempt at merging reduced cubes. The don't cares are
// used either way. Past the deadline the loop stops and the cover so far is given: it is
// always a cover, and always of primes.
std::vector<Cube> HeuristicCover(const TruthFunction& function,
                                 std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

}  // namespace forms
