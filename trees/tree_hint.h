#pragma once

#include <string>

#include "trees/tree_checker.h"

namespace trees {

// What to do next, as a teacher would say it: mend a wrong line first; else close a branch
// that holds a contradiction; else decompose the next sentence (stacking before splitting);
// else mark a complete open branch. Empty when the tree is complete.
std::string TreeHint(TreeText& tree, const TreeRuleSet& rules, const TreeReport& report);

}  // namespace trees
