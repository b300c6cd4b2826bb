#include "proofs/rule_match.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace proofs {

namespace {

using Bindings = std::unordered_map<Term, Term>;  // a schema letter's term to a proof's term

bool IsBinary(logic::Op op) { return op >= logic::Op::And; }

bool Unify(const Pool& schemas, Term schema, const Pool& pool, Term term, Bindings& bindings) {
    std::vector<std::pair<Term, Term>> pending{{schema, term}};
    while (!pending.empty()) {
        auto [s, t] = pending.back();
        pending.pop_back();
        const logic::Node& node = schemas[s];
        if (node.op == logic::Op::Var) {
            auto [at, added] = bindings.try_emplace(s, t);
            if (!added && at->second != t) return false;
            continue;
        }
        if (pool[t].op != node.op) return false;
        if (node.op == logic::Op::Not) pending.push_back({node.left, pool[t].left});
        if (IsBinary(node.op)) {
            pending.push_back({node.left, pool[t].left});
            pending.push_back({node.right, pool[t].right});
        }
    }
    return true;
}

// The subformula `root` of one pool built again in another, each letter as `letter` gives it.
template <typename Letter>
Term Rebuild(const Pool& from, Term root, Pool& to, Letter letter) {
    std::vector<Term> reached{root}, order;
    std::unordered_map<Term, Term> made;
    while (!reached.empty()) {
        Term t = reached.back();
        reached.pop_back();
        if (!made.emplace(t, 0).second) continue;
        order.push_back(t);
        if (from[t].op == logic::Op::Not) reached.push_back(from[t].left);
        if (IsBinary(from[t].op)) reached.push_back(from[t].left), reached.push_back(from[t].right);
    }
    std::sort(order.begin(), order.end());  // operands have smaller terms
    for (Term t : order) {
        const logic::Node& node = from[t];
        if (node.op == logic::Op::Var) made[t] = letter(t);
        else if (node.op == logic::Op::Not) made[t] = to.Make(node.op, made[node.left]);
        else if (IsBinary(node.op)) made[t] = to.Make(node.op, made[node.left], made[node.right]);
        else made[t] = to.Make(node.op);
    }
    return made[root];
}

constexpr std::uint64_t kLongestQuoted = 2000;  // nodes of formulas a message writes out

// A schema with its bound letters replaced, written out; unbound letters stay Greek.
std::string Instance(const Pool& schemas, Term schema, const Pool& pool, const Bindings& bindings) {
    Pool out;
    Term instance = Rebuild(schemas, schema, out, [&](Term s) {
        auto bound = bindings.find(s);
        if (bound == bindings.end()) return out.Letter(schemas.NameOf(s));
        return Rebuild(pool, bound->second, out, [&](Term t) { return out.Letter(pool.NameOf(t)); });
    });
    return out.Text(instance);
}

struct Attempt {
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
        if (attempt.progress > nearest_.progress) nearest_ = std::move(attempt);
    }

    // Why `term` does not fit `schema`: its main connective, or what it should be.
    std::string Unlike(Term schema, Term term, const Bindings& before, const std::string& what, const std::string& name) {
        logic::Op wanted = rules_.schemas[schema].op;
        if (wanted != logic::Op::Var && pool_[term].op != wanted) return what + " is not " + std::string(KindWord(wanted));
        // A formula too long to read in a message is not written out (and not rebuilt each step).
        std::uint64_t size = pool_.Size(term);
        for (const auto& [letter, bound] : before) size += pool_.Size(bound);
        if (size > kLongestQuoted) return what + " does not have the form " + name + " needs";
        return what + " is " + pool_.Text(term) + ", where " + name + " needs " + Instance(rules_.schemas, schema, pool_, before);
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
            Bindings before = bindings;
            std::string what = premise.subproof ? cited.label + " assumes" : cited.label;
            if (!Unify(rules_.schemas, premise.formula, pool_, cited.formula, bindings)) {
                Keep({progress, premise.subproof ? cited.label + " assumes " + pool_.Text(cited.formula) + ", where " + name +
                                                       " needs " + Instance(rules_.schemas, premise.formula, pool_, before)
                                                 : Unlike(premise.formula, cited.formula, before, cited.label, name)});
                return false;
            }
            ++progress;
            if (premise.subproof) {
                before = bindings;
                if (!Unify(rules_.schemas, premise.reaches, pool_, cited.reaches, bindings)) {
                    Keep({progress, cited.label + " reaches " + pool_.Text(cited.reaches) + ", where " + name + " needs " +
                                        Instance(rules_.schemas, premise.reaches, pool_, before)});
                    return false;
                }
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
