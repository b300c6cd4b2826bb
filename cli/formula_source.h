#pragma once

#include <istream>
#include <string>
#include <vector>

namespace cli {

// A formula to work on, with the words that name it in a message.
struct FormulaInput {
    std::string text;
    std::string origin;  // "formula 2" or "standard input, line 3"
    bool too_long = false;
};

// The formulas named on the command line, "-" standing for the lines of standard input.
// Blank lines are passed over; a line longer than any formula may be is not kept whole.
std::vector<FormulaInput> CollectFormulas(const std::vector<std::string>& arguments, std::istream& in);

}  // namespace cli
