#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "forms/cube.h"

namespace forms {

struct IlpCover {
    std::vector<std::size_t> columns;  // the chosen cubes, by index
    bool proven_minimal;
};

// The cheapest choice of cubes that covers every row, the fewest cubes first and then the fewest
// literals, as two integer programs solved by GLPK; within `limit` (none when zero). Nothing
// when no cover was found in time.
std::optional<IlpCover> SolveCoverIlp(const std::vector<std::uint32_t>& rows, const std::vector<Cube>& cubes,
                                      std::chrono::milliseconds limit);

}  // namespace forms
