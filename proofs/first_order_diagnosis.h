#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace proofs {

// A situation in which some first-order sentences hold and one fails: the interpretation on one
// line ("domain: 1, 2; a = 1; F = {1}"), and told with the sentences ("…: F(a) holds, ∀x F(x)
// does not").
struct Counterexample {
    std::string model, words;
};

// The first-order searches of one proof's check, within one budget of time for them all, so
// that a long proof of wrong steps stays quick; a search asked again is answered from memory.
class FirstOrderDiagnosis {
public:
    explicit FirstOrderDiagnosis(std::chrono::milliseconds budget = std::chrono::milliseconds(2000));

    // The smallest situation found in which `truths` hold and `falsehood` fails; nothing when the
    // search finds none within its bound (which may be because there is none), or when there are
    // more truths than a search is begun for.
    std::optional<Counterexample> Find(const std::vector<std::string>& truths, const std::string& falsehood);
    // The verdict of `premises |= conclusion`: true when proved, false with a countermodel, and
    // nothing when not settled.
    std::optional<bool> Valid(const std::vector<std::string>& premises, const std::string& conclusion, std::string& countermodel);

private:
    std::chrono::steady_clock::time_point Deadline(std::chrono::milliseconds most);

    std::chrono::steady_clock::time_point end_;
    std::map<std::string, std::optional<Counterexample>> found_;
};

}  // namespace proofs
