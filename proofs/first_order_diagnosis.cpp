/*
 * Looks for small countermodels to first-order arguments and decides whether such arguments are
 * valid, under a time limit fixed at construction. Find and Valid both have Argument join the
 * sentences into one text and read it, then pass the result to the model code. Find remembers its
 * answers and begins no search once the time is up; Valid remembers nothing and still gets a short
 * turn.
 */
#include "proofs/first_order_diagnosis.h"

#include <algorithm>

#include "models/first_order.h"
#include "models/model_finder.h"

namespace proofs {

namespace {

// A search past this many things is seldom the smallest situation a student needs; one over
// more sentences than a textbook's proof has open is not begun, for each key to stay quick.
constexpr int kMostThings = 4;
constexpr std::size_t kMostTruths = 16;

// The argument `truths |= falsehood`, read; nothing when it cannot be (it always can: each
// sentence is one the program printed).
std::optional<models::Question> Argument(const std::vector<std::string>& truths, const std::string& falsehood) {
    models::Question q;
    std::string text;
    for (const std::string& t : truths) text += (text.empty() ? "" : ", ") + t;
    try {
        // With no truths there is no turnstile to write: the falsehood is read alone and becomes
        // the conclusion.
        if (truths.empty()) {
            models::ReadFirstOrder(falsehood, q, true);
        } else {
            models::ReadFirstOrder(text + " |= " + falsehood, q, true);
        }
    } catch (const models::FirstOrderError&) {
        return std::nullopt;
    }
    return q;
}

}  // namespace

FirstOrderDiagnosis::FirstOrderDiagnosis(std::chrono::milliseconds budget) : end_(std::chrono::steady_clock::now() + budget) {}

// The earlier of the shared end and `most` from now: with 100 ms left, a request for 250 gets 100.
std::chrono::steady_clock::time_point FirstOrderDiagnosis::Deadline(std::chrono::milliseconds most) {
    return std::min(end_, std::chrono::steady_clock::now() + most);
}

std::optional<Counterexample> FirstOrderDiagnosis::Find(const std::vector<std::string>& truths, const std::string& falsehood) {
    // The truths enter the key in the order given, so the same ones in another order are searched
    // afresh.
    std::string key;
    for (const std::string& t : truths) key += t + "\n";
    key += "|=" + falsehood;
    if (auto known = found_.find(key); known != found_.end()) return known->second;
    std::optional<Counterexample> result;
    if (truths.size() <= kMostTruths && std::chrono::steady_clock::now() < end_) {
        if (std::optional<models::Question> q = Argument(truths, falsehood)) {
            models::Goal goal{q->premises, q->conclusion};
            models::Search search = models::FindModel(*q, goal, kMostThings, Deadline(std::chrono::milliseconds(250)));
            if (search.model) {
                Counterexample found;
                found.model = models::Describe(*q, *search.model);
                std::string held;
                // Three truths read "P, Q and R hold, S does not"; a single one takes "holds".
                for (std::size_t k = 0; k < truths.size(); ++k) held += (k ? (k + 1 == truths.size() ? " and " : ", ") : "") + truths[k];
                found.words = found.model + ": " + (truths.empty() ? "" : held + (truths.size() == 1 ? " holds, " : " hold, ")) + falsehood + " does not";
                result = found;
            }
        }
    }
    // An empty result is stored too, even when the time or the number of truths ruled the search
    // out, so asking again gives nothing at once.
    found_.emplace(std::move(key), result);
    return result;
}

// `countermodel` is written only when the answer is false and a model came with it; otherwise it
// keeps what the caller had.
std::optional<bool> FirstOrderDiagnosis::Valid(const std::vector<std::string>& premises, const std::string& conclusion, std::string& countermodel) {
    if (premises.size() > kMostTruths) return std::nullopt;
    std::optional<models::Question> q = Argument(premises, conclusion);
    if (!q) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
    // Past the end `left` is negative, and the clamp raises it to 50 ms, so a late call can
    // overrun the budget; with 2000 ms left it gets 500.
    models::FirstOrderVerdict verdict = models::DecideFirstOrder(*q, 8, std::clamp(left, std::chrono::milliseconds(50), std::chrono::milliseconds(500)));
    if (verdict.status == 0) return true;
    if (verdict.status == 1) {
        if (!verdict.models.empty()) countermodel = models::Describe(*q, verdict.models.front());
        return false;
    }
    return std::nullopt;
}

}  // namespace proofs
