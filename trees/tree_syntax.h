#pragma once

#include <string_view>

namespace trees {

// How a tree is written, for a window's help.
std::string_view TreeSyntaxSummary();

}  // namespace trees
