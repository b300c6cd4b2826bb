#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proofs/rule_set.h"

namespace proofs {

// What a step cites, as a rule sees it: a line's formula, or a subproof's assumption and the
// formula it reaches.
struct Cited {
    bool subproof = false;
    Term formula = 0, reaches = 0;
    std::string label;  // "step 3", "the subproof 3-5"
};

// How a step fits a rule: the citations in the order of the form's premises; or, when no
// form fits in any order, why the nearest fails, in words: "step 3 is not a conditional",
// "step 4 is C, where →E needs A".
struct Match {
    std::optional<std::vector<std::size_t>> order;
    std::string why;
};

// Whether `formula` follows from what is cited by one of a rule's forms.
Match MatchRule(const RuleSet& rules, const std::vector<const RuleForm*>& forms, const Pool& pool,
                const std::vector<Cited>& cited, Term formula);

}  // namespace proofs
