/*
 * Decides whether a proof step and the lines it cites are an instance of a derived first-order
 * rule. The matcher tries the citations in one order after another, each with a fresh Instance. An
 * Instance walks the form's tree and the student's side by side and records what each symbol
 * stands for, so that the conclusion and all premises must agree.
 */
#include "proofs/first_order_rules.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace proofs {

namespace {

using models::Kind;
using models::Question;

// One instance under way: each symbol of the form given the student's, the same throughout.
class Instance {
public:
    // Calls on one Instance build on each other, and a failed walk leaves its entries behind, so
    // drop the Instance after a false.
    bool Fits(const FirstOrderLine& schema, const FirstOrderLine& line) { return Walk(*schema.question, schema.root, *line.question, line.root); }

private:
    // The first meeting fixes the meaning: once F stands for H, meeting K in its place fails.
    // Nothing stops two symbols of the form from sharing one meaning, so F and G may both stand
    // for H.
    static bool Same(std::map<std::string, std::string>& given, const std::string& from, const std::string& to) {
        auto [at, added] = given.emplace(from, to);
        return added || at->second == to;
    }

    bool Walk(const Question& qs, int s, const Question& ql, int l) {
        const models::Node& a = qs.nodes[static_cast<std::size_t>(s)];
        const models::Node& b = ql.nodes[static_cast<std::size_t>(l)];
        if (a.kind != b.kind) return false;
        switch (a.kind) {
            case Kind::True:
            case Kind::False: return true;
            case Kind::Letter: return Same(letters_, qs.letters[static_cast<std::size_t>(a.symbol)], ql.letters[static_cast<std::size_t>(b.symbol)]);
            case Kind::Atom:
                // The number of places is compared first, which also keeps the loop below within
                // b.terms.
                if (a.terms.size() != b.terms.size() ||
                    !Same(predicates_, qs.predicates[static_cast<std::size_t>(a.symbol)], ql.predicates[static_cast<std::size_t>(b.symbol)]))
                    return false;
                [[fallthrough]];
            case Kind::Equal:
                for (std::size_t k = 0; k < a.terms.size(); ++k)
                    if (!Term(qs, a.terms[k], ql, b.terms[k])) return false;
                return true;
            case Kind::Not: return Walk(qs, a.left, ql, b.left);
            case Kind::ForAll:
            case Kind::Exists:
                // Bound variables share one map across the whole instance: if x became y in one
                // premise, it must be y in the others and in the conclusion.
                return Same(variables_, qs.variables[static_cast<std::size_t>(a.symbol)], ql.variables[static_cast<std::size_t>(b.symbol)]) &&
                       Walk(qs, a.left, ql, b.left);
            default: return Walk(qs, a.left, ql, b.left) && Walk(qs, a.right, ql, b.right);
        }
    }

    bool Term(const Question& qs, models::Term a, const Question& ql, models::Term b) {
        // A variable never stands for a name: F(x) in the form does not fit F(a).
        if (models::IsVariable(a) != models::IsVariable(b)) return false;
        if (models::IsVariable(a))
            return Same(variables_, qs.variables[static_cast<std::size_t>(models::VariableOf(a))], ql.variables[static_cast<std::size_t>(models::VariableOf(b))]);
        return Same(names_, qs.names[static_cast<std::size_t>(a)], ql.names[static_cast<std::size_t>(b)]);
    }

    std::map<std::string, std::string> letters_, predicates_, names_, variables_;
};

}  // namespace

bool MatchFirstOrderForm(const FirstOrderForm& form, const std::vector<const FirstOrderLine*>& cited, const FirstOrderLine& step,
                         std::vector<std::size_t>& order) {
    if (cited.size() != form.premises.size()) return false;
    std::vector<std::size_t> tried(cited.size());
    std::iota(tried.begin(), tried.end(), std::size_t{0});
    // The body runs once even with no premises, so such a form is matched on its conclusion alone.
    do {
        Instance instance;
        bool fits = instance.Fits(form.conclusion, step);
        // A null citation fits no premise.
        for (std::size_t p = 0; p < form.premises.size() && fits; ++p) fits = cited[tried[p]] && instance.Fits(form.premises[p], *cited[tried[p]]);
        if (fits) {
            // order[p] is the citation that serves premise p. For ∀x (F(x) → G(x)), ¬G(a), citing
            // the negation first gives 1, 0. Without a match `order` is left as it was.
            order = tried;
            return true;
        }
    } while (std::next_permutation(tried.begin(), tried.end()));
    return false;
}

}  // namespace proofs
