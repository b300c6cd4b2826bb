#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "forms/cube.h"
#include "forms/truth_function.h"

namespace forms {

// The prime implicants of a function, its don't cares usable either way, that cover at least
// one true row: by Quine and McCluskey's merging of cubes that differ in one variable.
// Nothing when the cubes pass `max_cubes` or the deadline passes first.
std::optional<std::vector<Cube>> PrimeImplicants(const TruthFunction& function, std::size_t max_cubes,
                                                 std::chrono::steady_clock::time_point deadline);

}  // namespace forms
