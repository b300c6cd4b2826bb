#pragma once

#include <string>
#include <string_view>

#include "models/first_order.h"
#include "models/interpretation.h"
#include "practice/symbolize.h"

namespace practice {

// The most things a separating situation is sought among, as the model search's bound.
inline constexpr int kMostSymbolizeThings = 8;

// Why a first-order formula does not fit a key: a predicate, name or letter the key does not
// give, or a predicate with other places than its key line's; empty when it fits.
std::string FirstOrderKeyFault(const models::Question& question, const SymbolKey& key);

// Judges a formula against a first-order key's accepted formulas by meaning: right, too strong,
// too weak, neither or contrary, with a situation where the two come apart told in the key's
// English. Exact where the question is monadic or the prover settles it; otherwise an answer
// that no situation of up to kMostSymbolizeThings things tells apart is right, with that bound.
SymbolizeGrade JudgeFirstOrderSymbolization(const SymbolizeTask& task, std::string_view answer);

// A first-order formula said in English through the key: "for every x among the people, Alice
// loves x".
std::string ReadBackFirstOrder(const models::Question& question, int node, const SymbolKey& key);

// An interpretation told through the key: "Suppose there are just two people, Alice and one
// other; Alice loves the other, and nothing else of the key holds".
std::string StoryOf(const models::Question& question, const models::Interpretation& model, const SymbolKey& key);

}  // namespace practice
