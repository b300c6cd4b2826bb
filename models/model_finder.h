#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "models/first_order.h"
#include "models/interpretation.h"

namespace models {

// What is sought: the roots to be true and the one to be false (-1: none).
struct Goal {
    std::vector<int> true_roots;
    int false_root = -1;
};

struct Search {
    std::optional<Interpretation> model;  // a smallest one found, checked by Evaluate
    int searched = 0;                     // the largest size searched through without one
    bool out_of_time = false;
    bool too_large = false;  // the next size has more atoms than a search takes
};

// The most atoms a search over one size, or an interpretation, may have.
inline constexpr std::size_t kMostAtoms = std::size_t{1} << 22;
// The atoms of a question's predicates over `size` things; past kMostAtoms, kMostAtoms + 1.
std::size_t AtomsOf(const Question& question, int size);

// A model of the goal with as few things as there can be, from 1 up to `most`: one
// satisfiability problem for each size, on the solver; names take their things in order.
Search FindModel(const Question& question, const Goal& goal, int most, std::chrono::steady_clock::time_point deadline);

// The size past which a monadic question has no smaller countermodel than one it has: 2^k · q + c
// (k one-place predicates, q variables, c names), at least 1.
int MonadicBound(const Question& question);

// The verdict of a first-order question in words, and its exit status: 0 for yes, 1 for no, 3
// when it is not settled. `most` and `limit` bound the search.
struct FirstOrderVerdict {
    std::string line;
    int status = 3;
    // The interpretations the line gives, each checked, with what each shows: a countermodel, a
    // model of a set, one where two differ, or a sentence false at one and true at the other.
    std::vector<Interpretation> models;
    std::vector<std::string> shows;
};
FirstOrderVerdict DecideFirstOrder(const Question& question, int most = 8, std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

}  // namespace models
