#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "proofs/first_order_lines.h"

namespace proofs {

// A derived first-order rule of a rule file, "QS: ∀x (F(x) → G(x)), ¬G(a) / ¬F(a)": its predicates
// and names stand for any predicates of as many places and any names, its bound variables for
// any variables, each the same one throughout an instance.
struct FirstOrderForm {
    std::vector<std::string> names;
    std::vector<FirstOrderLine> premises;
    FirstOrderLine conclusion;
    std::string text;  // "∀x (F(x) → G(x)), ¬G(a) / ¬F(a)"
    std::size_t line = 0;
};

// Whether a step is an instance of the form from what it cites, in some order of the
// citations: that order, or nothing.
bool MatchFirstOrderForm(const FirstOrderForm& form, const std::vector<const FirstOrderLine*>& cited, const FirstOrderLine& step,
                         std::vector<std::size_t>& order);

}  // namespace proofs
