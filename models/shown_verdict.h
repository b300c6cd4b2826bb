#pragma once

#include <string>
#include <vector>

#include "models/explanation.h"
#include "models/interpretation.h"
#include "models/model_finder.h"

namespace models {

// A first-order verdict as a window or the page shows it: each interpretation it gives, with
// what it shows, its text, and each sentence of the question's value there and why.
struct ShownSentence {
    std::string text;
    Explained explained;
};
struct ShownModel {
    std::string shows;
    std::string text;  // as a .model file's lines would give it, on one line
    Interpretation model;
    std::vector<ShownSentence> sentences;
};

std::vector<ShownModel> ShowModels(const Question& question, const FirstOrderVerdict& verdict);

// An interpretation told in words, as a drawing of it would show it to the eye: each thing with
// its names and one-place predicates, each pair of a two-place one, each letter's value
// ("1 (a) is F, G; 2; R from 1 to 2; P is true").
std::string InWords(const Question& question, const Interpretation& model);

// The verdict line with its sign, as the formula window starts it: ✔ for yes, ✘ for no, ? when
// the search could not settle it ("✘ Invalid: domain: 1; …").
std::string SignedLine(const FirstOrderVerdict& verdict);

// Why a first-order question has no truth table, said where the table would be.
inline constexpr const char* kNoTableReason =
    "A first-order question has no truth table: its interpretations may have any number of things, so the program searches them by size.";

}  // namespace models
