#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "logic/formula.h"
#include "logic/presentation.h"
#include "logic/verdict.h"

// How many rows of a table answer the question, where there is a table.
struct RowCount {
    std::uint64_t marked;
    std::uint64_t rows;
};

// The verdict line of the formula window: a sign for yes or no, the verdict in words, how many
// rows answer the question, and the first of them in the shown order.
//   "✘ Contingent: false in 1 of 4 rows, first at p=1 q=0; true at p=0 q=0."
std::string VerdictText(const logic::Verdict& verdict, const logic::Formula& formula, logic::ValueStyle values,
                        std::optional<RowCount> count);
