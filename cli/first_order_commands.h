#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/formula_source.h"

namespace cli {

// How far the model search goes for a first-order question.
struct SearchBounds {
    int most = 8;
    std::chrono::milliseconds limit{2000};
};

// A first-order question's verdict line: nothing when the text has nothing first-order in it
// (it is then a propositional formula's fault); else its exit status, 2 for a fault named on
// `err`. `echo` ends the line with a tab and the question as printed (`ascii`: forall x;
// `compact`: Fab).
std::optional<int> CheckFirstOrder(const FormulaInput& input, const std::string& naming, const SearchBounds& bounds, bool echo, bool ascii,
                                   bool compact, std::ostream& out, std::ostream& err);

// --consistent or --equivalent of texts that are not all propositional: read together as one
// first-order question; nothing when none of them is first-order.
std::optional<int> CompareFirstOrder(const std::vector<FormulaInput>& inputs, const std::vector<std::string>& namings, bool equivalence,
                                     const SearchBounds& bounds, std::ostream& out, std::ostream& err);

// --evaluate MODEL FORMULA...: each sentence true or false in the interpretation, and why.
int EvaluateInModel(const std::string& model_file, const std::vector<FormulaInput>& formulas, const std::vector<std::string>& namings,
                    bool json, bool compact, std::ostream& out, std::ostream& err);

}  // namespace cli
