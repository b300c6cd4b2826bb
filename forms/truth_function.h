#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula.h"

namespace forms {

inline constexpr std::uint8_t kDontCare = 2;
inline constexpr std::size_t kMaxVariables = 20;

// A truth function of up to 20 variables: its value in each row of the table, in the table's
// order (the first variable the most significant bit of the row's number), 0, 1 or don't care.
struct TruthFunction {
    std::vector<std::string> variables;
    std::vector<std::uint8_t> rows;

    std::size_t size() const { return variables.size(); }
    // The same function with 1 and 0 swapped, don't cares kept.
    TruthFunction Complement() const;
};

// A formula's function; throws FormError past 20 variables.
TruthFunction FunctionOf(const logic::Formula& formula);

// A function given by its output column, "0110" with "-" for don't care, in the table's order,
// and its variables' names, "A,B". Throws FormError saying what is wrong.
TruthFunction FunctionOfColumn(std::string_view column, std::string_view variables);

}  // namespace forms
