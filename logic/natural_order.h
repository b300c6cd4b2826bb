#pragma once

#include <string_view>

namespace logic {

// Orders names as people count: letters alphabetically, runs of digits by their number,
// so "p2" comes before "p10". Equal numbers with more leading zeros come later.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace logic
