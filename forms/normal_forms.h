#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "forms/minimal_cover.h"
#include "forms/truth_function.h"
#include "logic/formula.h"
#include "logic/formula_printer.h"

namespace forms {

enum class FormKind { Nnf, Dnf, Cnf, FullDnf, FullCnf, MinDnf, MinCnf, Nand, Nor };

// "nnf", "dnf", "cnf", "full-dnf", "full-cnf", "min-dnf", "min-cnf", "nand", "nor".
std::optional<FormKind> FormNamed(std::string_view name);

struct Form {
    std::string text;  // a formula of the language, equivalent to the input
    // Two-level forms: terms and literals; nnf, nand and nor: connectives and literals.
    std::size_t parts = 0, literals = 0;
    bool two_level = false;
    std::optional<bool> proven_minimal;  // the minimal forms only
    bool out_of_time = false;            // a proof was sought and the budget ran out
};

// The most characters a form written out may take, and the most terms of a DNF or CNF.
inline constexpr std::size_t kMaxFormCharacters = 1'000'000;
inline constexpr std::size_t kMaxTerms = 100'000;

// A formula's form of the kind asked. Throws FormError when it cannot be given: too large,
// too many variables.
Form NormalForm(const logic::Formula& formula, FormKind kind, logic::Symbols symbols, const CoverOptions& options = {});

// The same for a function given by its column; the kinds other than the minimal ones read
// its don't cares as 0.
Form NormalForm(const TruthFunction& function, FormKind kind, logic::Symbols symbols, const CoverOptions& options = {});

}  // namespace forms
