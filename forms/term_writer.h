#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "forms/cube.h"
#include "logic/formula_printer.h"

namespace forms {

// The two-level forms: a disjunction of conjunctions (DNF) or a conjunction of disjunctions
// (CNF), as lists of terms. A literal is a variable's index, negated when `negated`.
struct Literal {
    std::uint32_t variable;
    bool negated;
    friend bool operator==(const Literal&, const Literal&) = default;
    friend auto operator<=>(const Literal&, const Literal&) = default;
};
using Term = std::vector<Literal>;

enum class TwoLevel { Dnf, Cnf };

// Writes terms in the formula language with only the brackets needed, as the printer would:
// no terms is the constant of the empty form (0 for a DNF, 1 for a CNF), an empty term the other.
void WriteTerms(std::ostream& out, TwoLevel kind, const std::vector<Term>& terms,
                const std::vector<std::string>& variables, logic::Symbols symbols);

// A cube's literals, variables in the table's order.
Term TermOf(const Cube& cube, std::size_t variables, bool negate_all = false);

}  // namespace forms
