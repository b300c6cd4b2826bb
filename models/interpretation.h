#pragma once

#include <string>
#include <vector>

#include "models/first_order.h"

namespace models {

// An interpretation of a question's symbols over the things 1 to `size`: each name's thing,
// each predicate's extension (a flag for each tuple of things, the first place varying
// slowest), each sentence letter's value. Things are counted from 0 here and written from 1.
struct Interpretation {
    int size = 1;
    std::vector<int> names;
    std::vector<std::vector<char>> extensions;
    std::vector<char> letters;

    bool Holds(int predicate, const std::vector<int>& things) const;
};

// The value of a sentence of the question there, by the plain definition of truth.
bool Evaluate(const Question& question, const Interpretation& model, int node);

// "domain: 1, 2; a = 1; F = {1}; R = {<1,2>}; P = T": the interpretation on one line, as a
// sheet's model line writes it.
std::string Describe(const Question& question, const Interpretation& model);

}  // namespace models
