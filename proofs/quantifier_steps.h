#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "proofs/first_order_lines.h"
#include "proofs/rule_set.h"

namespace proofs {

// What a quantifier or identity step cites: a line, or a subproof from its assumption to the
// line it reaches; with how a message names it ("step 3", "the subproof 3-5").
struct QuantifierCited {
    bool subproof = false;
    const FirstOrderLine* line = nullptr;
    const FirstOrderLine* reaches = nullptr;
    std::string label;
    std::size_t first = 0;  // the step it opens with, or the line's own (from 1)
};

// A line a new name must keep out of, with how a message names it ("premise 1", "step 3, an
// open assumption").
struct KeptLine {
    std::string label;
    const FirstOrderLine* line = nullptr;
    std::size_t step = 0;  // its step (from 1); 0 for a premise of the header
};

struct QuantifierPlaces {
    std::vector<KeptLine> premises, assumptions, earlier;
};

// Whether a first-order step is an instance of a quantifier or identity rule, read position by
// position: empty when it is, and `order` the citations in the rule's order; otherwise what is
// wrong, in words ("∀I: c occurs in premise 1", "∀E: x is replaced by a at one place and by b
// at another").
std::string JudgeQuantifierStep(const QuantifierRule& rule, const std::vector<QuantifierCited>& cited, const FirstOrderLine& step,
                                std::size_t number, const QuantifierPlaces& places, std::vector<std::size_t>& order);

}  // namespace proofs
