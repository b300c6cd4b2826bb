/*
 * Works out whether sentences hold in a finite interpretation, and writes such an interpretation
 * on one line. A predicate's extension is one flat row of flags, and a tuple's slot in it is the
 * tuple read as a number in base size. Holds encodes that slot and Describe decodes it, so the two
 * must agree on the digit order. Of and Witness call each other down the sentence and share
 * values_, the thing each variable stands for at the moment.
 */
#include "models/interpretation.h"

namespace models {

// With size 3, the things {1, 2} give 0*3+1 = 1, then 1*3+2 = 5. Each thing must lie in 0 to
// size-1, or two tuples could share a slot.
std::size_t TupleIndex(int size, const std::vector<int>& things) {
    std::size_t index = 0;
    for (int t : things) index = index * static_cast<std::size_t>(size) + static_cast<std::size_t>(t);
    return index;
}

std::size_t TuplesOf(int size, int places) {
    std::size_t count = 1;
    for (int k = 0; k < places; ++k) count *= static_cast<std::size_t>(size);
    return count;
}

bool Interpretation::Holds(int predicate, const std::vector<int>& things) const {
    return extensions[static_cast<std::size_t>(predicate)][TupleIndex(size, things)] != 0;
}

// Question and model are held by reference, so both must outlive the evaluator.
Evaluator::Evaluator(const Question& q, const Interpretation& m) : q_(q), m_(m), values_(q.variables.size(), -1) {}

int Evaluator::ThingOf(Term t) const {
    return IsVariable(t) ? values_[static_cast<std::size_t>(VariableOf(t))] : m_.names[static_cast<std::size_t>(t)];
}

bool Evaluator::Of(int id) {
    const Node& n = q_.nodes[static_cast<std::size_t>(id)];
    switch (n.kind) {
        case Kind::Letter: return m_.letters[static_cast<std::size_t>(n.symbol)] != 0;
        case Kind::True: return true;
        case Kind::False: return false;
        case Kind::Atom: {
            std::vector<int> things;
            for (Term t : n.terms) things.push_back(ThingOf(t));
            return m_.Holds(n.symbol, things);
        }
        case Kind::Equal: return ThingOf(n.terms[0]) == ThingOf(n.terms[1]);
        case Kind::Not: return !Of(n.left);
        case Kind::And: return Of(n.left) && Of(n.right);
        case Kind::Or: return Of(n.left) || Of(n.right);
        case Kind::Imp: return !Of(n.left) || Of(n.right);
        case Kind::Eqv: return Of(n.left) == Of(n.right);
        case Kind::ForAll:
        // Witness seeks a counterexample to ∀ but an example of ∃, so ∀ is true when nothing is
        // found and ∃ when something is.
        case Kind::Exists: return Witness(id).has_value() != (n.kind == Kind::ForAll);
    }
    return false;
}

std::optional<int> Evaluator::Witness(int id) {
    const Node& n = q_.nodes[static_cast<std::size_t>(id)];
    int& value = values_[static_cast<std::size_t>(n.symbol)];
    int kept = value;
    std::optional<int> found;
    for (int thing = 0; thing < m_.size && !found; ++thing) {
        value = thing;
        if (Of(n.left) == (n.kind == Kind::Exists)) found = thing;
    }
    // Puts back the variable's earlier thing, so an inner quantifier over the same variable does
    // not disturb an outer one.
    value = kept;
    return found;
}

bool Evaluate(const Question& question, const Interpretation& model, int node) { return Evaluator(question, model).Of(node); }

std::string Describe(const Question& q, const Interpretation& m) {
    std::string text = "domain: ";
    for (int t = 0; t < m.size; ++t) text += (t ? ", " : "") + m.Label(t);
    for (std::size_t a = 0; a < q.names.size(); ++a) text += "; " + q.names[a] + " = " + m.Label(m.names[a]);
    for (std::size_t p = 0; p < q.predicates.size(); ++p) {
        const int places = q.places[p];
        text += "; " + q.predicates[p] + " = {";
        bool first = true;
        std::vector<int> things(static_cast<std::size_t>(places), 0);
        const std::vector<char>& extension = m.extensions[p];
        for (std::size_t index = 0; index < extension.size(); ++index) {
            std::size_t rest = index;
            // Undoes TupleIndex from the last place, which varies fastest: with size 3, slot 5
            // gives 5%3 = 2, then 1%3 = 1, so {1, 2}, written <2,3> when there are no labels.
            for (int k = places - 1; k >= 0; --k) {
                things[static_cast<std::size_t>(k)] = static_cast<int>(rest % static_cast<std::size_t>(m.size));
                rest /= static_cast<std::size_t>(m.size);
            }
            if (!extension[index]) continue;
            text += first ? "" : ", ";
            first = false;
            if (places == 1) {
                text += m.Label(things[0]);
            } else {
                text += "<";
                for (int k = 0; k < places; ++k) text.append(k ? "," : "").append(m.Label(things[static_cast<std::size_t>(k)]));
                text += ">";
            }
        }
        text += "}";
    }
    for (std::size_t l = 0; l < q.letters.size(); ++l) text += "; " + q.letters[l] + " = " + (m.letters[l] ? "T" : "F");
    return text;
}

}  // namespace models
