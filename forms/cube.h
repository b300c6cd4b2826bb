#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace forms {

// A conjunction of literals over a truth function's variables, as rows are numbered: variable
// i is bit (n-1-i). `mask` holds the variables the conjunction names, `value` their values; it
// covers row r when (r & mask) == value. Read dually, the same cube is a clause of a CNF.
struct Cube {
    std::uint32_t mask = 0;
    std::uint32_t value = 0;

    bool Covers(std::uint32_t row) const { return (row & mask) == value; }
    int Literals() const { return std::popcount(mask); }
    friend bool operator==(const Cube&, const Cube&) = default;
};

// What a list of terms costs: the number of terms, then of literals.
struct Cost {
    std::size_t terms = 0;
    std::size_t literals = 0;
    friend auto operator<=>(const Cost&, const Cost&) = default;
};

inline Cost CostOf(const std::vector<Cube>& cubes) {
    Cost cost{cubes.size(), 0};
    for (const Cube& c : cubes) cost.literals += static_cast<std::size_t>(c.Literals());
    return cost;
}

}  // namespace forms
