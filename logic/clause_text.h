#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/verdict.h"

namespace logic {

// A formula written plainly as clauses, "(a | ~b) & (c | d) & …", or the negation of such a
// conjunction, "~(…)", read straight into the solver's literals without a formula being built:
// the letters in the formula's order, each clause's literals and a 0, letter i written i + 1.
struct ClauseText {
    bool negated = false;
    std::vector<std::string> variables;
    std::vector<int> clauses;
};

// The text's clauses when it is written in that plain shape, in ASCII, within the formula
// length: letters (a capital and digits, or a lowercase word that is no keyword), "~", "|",
// "&" and brackets. Nothing otherwise: the text is then read as any formula is.
std::optional<ClauseText> ReadClauseText(std::string_view text);

// The verdict of the formula the text is (a question about one formula), with the rows a
// formula's verdict names, found as the solver finds them for the formula itself.
Verdict DecideClauseText(const ClauseText& text);

}  // namespace logic
