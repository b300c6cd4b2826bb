#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/first_order.h"

namespace models {

// A tuple's place in an extension over `size` things, the first place varying slowest; and how
// many tuples of `places` things there are.
std::size_t TupleIndex(int size, const std::vector<int>& things);
std::size_t TuplesOf(int size, int places);

// An interpretation of a question's symbols over the things 1 to `size`: each name's thing,
// each predicate's extension (a flag for each tuple of things, the first place varying
// slowest), each sentence letter's value. Things are counted from 0 here and written from 1.
struct Interpretation {
    int size = 1;
    std::vector<int> names;
    std::vector<std::vector<char>> extensions;
    std::vector<char> letters;
    std::vector<std::string> labels;  // each thing's name where the text gave one; else 1, 2, …

    std::string Label(int thing) const {
        return static_cast<std::size_t>(thing) < labels.size() ? labels[static_cast<std::size_t>(thing)] : std::to_string(thing + 1);
    }
    bool Holds(int predicate, const std::vector<int>& things) const;
};

// Values by the plain definition of truth, each free variable given a thing.
class Evaluator {
public:
    Evaluator(const Question& question, const Interpretation& model);
    bool Of(int node);
    // For a ∀ node, a thing that fails its body; for an ∃ node, one that meets it.
    std::optional<int> Witness(int node);
    // A variable's thing, to set (-1: none yet).
    int& Thing(int variable) { return values_[static_cast<std::size_t>(variable)]; }
    int ThingOf(Term term) const;

private:
    const Question& q_;
    const Interpretation& m_;
    std::vector<int> values_;
};

// The value of a sentence of the question there, by the plain definition of truth.
bool Evaluate(const Question& question, const Interpretation& model, int node);

// "domain: 1, 2; a = 1; F = {1}; R = {<1,2>}; P = T": the interpretation on one line, as a
// sheet's model line writes it.
std::string Describe(const Question& question, const Interpretation& model);

}  // namespace models
