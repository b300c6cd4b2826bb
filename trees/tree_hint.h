#pragma once

#include <string>

#include "trees/tree_checker.h"

namespace trees {

// How a window names a line of the tree's text, as its margin does: "row 4 on branch L", "the end
// of branch R", "the question"; "line N" for another. `line` counts from 1.
std::string PlaceOf(const TreeText& tree, std::size_t line);

// What to do next, as a teacher would say it: mend a wrong line first; else close a branch
// that holds a contradiction; else decompose the next sentence (stacking before splitting);
// else mark a complete open branch. Empty when the tree is complete. The line to mend is named
// by its number, as a report of lines names it, or `by_place` as PlaceOf names it.
std::string TreeHint(TreeText& tree, const TreeRuleSet& rules, const TreeReport& report, bool by_place = false);

}  // namespace trees
