#pragma once

#include <string>
#include <vector>

#include "models/first_order.h"
#include "models/interpretation.h"

namespace models {

// A sentence's value in an interpretation and why, in terms of the things: a false ∀ names a
// thing that fails it, a true ∃ its witness, and so on down to the atoms that settle it
// ("for x = 2: F(2) → G(2) is false", "F(2) is true", "G(2) is false").
struct Explained {
    bool value = false;
    std::vector<std::string> why;
};

Explained Explain(const Question& question, const Interpretation& model, int node);

}  // namespace models
