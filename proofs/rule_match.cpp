/*
 * Decides whether a step follows by one of a rule's forms, and explains the closest miss when it
 * does not. Forms are tried in turn, each against the orderings of the citations, until one fits.
 * Within an ordering a single set of bindings runs through the premises and then the conclusion,
 * so a schema letter fixed by one part constrains those after it. Failures from different forms
 * and orderings compete for one kept message, the one that got furthest.
 */
#include "proofs/rule_match.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "logic/schema_match.h"

namespace proofs {

namespace {

using logic::Bindings;
using logic::Unify;

constexpr std::uint64_t kLongestQuoted = 2000;  // nodes of formulas a message writes out

struct Attempt {
    // Starts below the -1 of a wrong citation count, so even that failure is kept, while a failure
    // in matching, at 0 or more, replaces it.
    int progress = -2;  // how many of the form's parts matched before one failed
    std::string why;
};

class Matcher {
public:
    Matcher(const RuleSet& rules, const Pool& pool, const std::vector<Cited>& cited, Term formula)
        : rules_(rules), pool_(pool), cited_(cited), formula_(formula) {}

    // Whether the form matches; if not, keeps the nearest failure.
    bool Try(const RuleForm& form) {
        const std::string& name = form.names.front();
        if (form.premises.size() != cited_.size()) {
            Keep({-1, name + " cites " + std::to_string(form.premises.size()) + " (" + rules_.Text(form) + "), not " +
                          std::to_string(cited_.size())});
            return false;
        }
        std::vector<std::size_t> order(cited_.size());
        std::iota(order.begin(), order.end(), 0);
        // The order starts sorted, which next_permutation needs to reach every arrangement. With
        // nothing cited the body still runs once, so a form without premises is judged on its
        // conclusion alone.
        do {
            if (TryInOrder(form, order)) {
                order_ = order;
                return true;
            }
        } while (std::next_permutation(order.begin(), order.end()));
        return false;
    }

    const std::string& why() const { return nearest_.why; }
    const std::vector<std::size_t>& order() const { return order_; }

private:
    void Keep(Attempt attempt) {
        // Strictly greater, so the earliest of equal failures stays. Citing A → B as step 3 and C
        // as step 4 for premises A → B and A, the order 3, 4 fails at progress 1 and the order 4,
        // 3 at 0; the message about step 4 is kept.
        if (attempt.progress > nearest_.progress) nearest_ = std::move(attempt);
    }

    // Why `term` does not fit `schema`: its main connective, or what it should be.
    std::string Unlike(Term schema, Term term, const Bindings& before, const std::string& what, const std::string& name) {
        // A schema that is a bare letter has no connective to name, so its mismatch is told by the
        // formula the letter already stands for.
        logic::Op wanted = rules_.schemas[schema].op;
        if (wanted != logic::Op::Var && pool_[term].op != wanted) return what + " is not " + std::string(KindWord(wanted));
        // A formula too long to read in a message is not written out (and not rebuilt each step).
        std::uint64_t size = pool_.Size(term);
        // The bound formulas count too, since the instance text may write them out: a term of 1500
        // nodes with a binding of 600 exceeds the limit.
        for (const auto& [letter, bound] : before) size += pool_.Size(bound);
        if (size > kLongestQuoted) return what + " does not have the form " + name + " needs";
        return what + " is " + pool_.Quote(term) + ", where " + name + " needs " + logic::InstanceText(rules_.schemas, schema, pool_, before);
    }

    bool TryInOrder(const RuleForm& form, const std::vector<std::size_t>& order) {
        const std::string& name = form.names.front();
        Bindings bindings;
        int progress = 0;
        for (std::size_t p = 0; p < order.size(); ++p) {
            const SchemaPremise& premise = form.premises[p];
            const Cited& cited = cited_[order[p]];
            if (premise.subproof != cited.subproof) {
                Keep({progress, premise.subproof ? name + " cites a subproof i-j there, not " + cited.label
                                                 : name + " cites a single step there, not " + cited.label});
                return false;
            }
            // Copied before Unify can add to the bindings, so a message shows only what earlier
            // parts had settled.
            Bindings before = bindings;
            std::string what = premise.subproof ? cited.label + " assumes" : cited.label;
            if (!Unify(rules_.schemas, premise.formula, pool_, cited.formula, bindings)) {
                Keep({progress, premise.subproof ? cited.label + " assumes " + pool_.Quote(cited.formula) + ", where " + name +
                                                       " needs " + logic::InstanceText(rules_.schemas, premise.formula, pool_, before)
                                                 : Unlike(premise.formula, cited.formula, before, cited.label, name)});
                return false;
            }
            ++progress;
            if (premise.subproof) {
                before = bindings;
                if (!Unify(rules_.schemas, premise.reaches, pool_, cited.reaches, bindings)) {
                    Keep({progress, cited.label + " reaches " + pool_.Quote(cited.reaches) + ", where " + name + " needs " +
                                        logic::InstanceText(rules_.schemas, premise.reaches, pool_, before)});
                    return false;
                }
                // A subproof counts twice, once for its assumption and once for what it reaches.
                ++progress;
            }
        }
        Bindings before = bindings;
        if (Unify(rules_.schemas, form.conclusion, pool_, formula_, bindings)) return true;
        Keep({progress, Unlike(form.conclusion, formula_, before, "this step", name)});
        return false;
    }

    const RuleSet& rules_;
    const Pool& pool_;
    const std::vector<Cited>& cited_;
    Term formula_;
    Attempt nearest_;
    // Entry p is the index of the citation that served premise p; set only on success.
    std::vector<std::size_t> order_;
};

}  // namespace

Match MatchRule(const RuleSet& rules, const std::vector<const RuleForm*>& forms, const Pool& pool,
                const std::vector<Cited>& cited, Term formula) {
    Matcher matcher(rules, pool, cited, formula);
    for (const RuleForm* form : forms)
        if (matcher.Try(*form)) return {matcher.order(), ""};
    return {std::nullopt, matcher.why()};
}

}  // namespace proofs
