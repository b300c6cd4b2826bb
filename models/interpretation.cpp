#include "models/interpretation.h"

namespace models {

namespace {

std::size_t IndexOf(int size, const std::vector<int>& things) {
    std::size_t index = 0;
    for (int t : things) index = index * static_cast<std::size_t>(size) + static_cast<std::size_t>(t);
    return index;
}

class Evaluator {
public:
    Evaluator(const Question& q, const Interpretation& m) : q_(q), m_(m), values_(q.variables.size(), 0) {}

    bool Of(int id) {
        const Node& n = q_.nodes[static_cast<std::size_t>(id)];
        switch (n.kind) {
            case Kind::Letter: return m_.letters[static_cast<std::size_t>(n.symbol)] != 0;
            case Kind::True: return true;
            case Kind::False: return false;
            case Kind::Atom: {
                std::vector<int> things;
                for (Term t : n.terms) things.push_back(Thing(t));
                return m_.Holds(n.symbol, things);
            }
            case Kind::Equal: return Thing(n.terms[0]) == Thing(n.terms[1]);
            case Kind::Not: return !Of(n.left);
            case Kind::And: return Of(n.left) && Of(n.right);
            case Kind::Or: return Of(n.left) || Of(n.right);
            case Kind::Imp: return !Of(n.left) || Of(n.right);
            case Kind::Eqv: return Of(n.left) == Of(n.right);
            case Kind::ForAll:
            case Kind::Exists: {
                bool every = n.kind == Kind::ForAll;
                int& value = values_[static_cast<std::size_t>(n.symbol)];
                int kept = value;
                bool result = every;
                for (int thing = 0; thing < m_.size && result == every; ++thing) {
                    value = thing;
                    result = Of(n.left);
                }
                value = kept;
                return result;
            }
        }
        return false;
    }

private:
    int Thing(Term t) const {
        return IsVariable(t) ? values_[static_cast<std::size_t>(VariableOf(t))] : m_.names[static_cast<std::size_t>(t)];
    }

    const Question& q_;
    const Interpretation& m_;
    std::vector<int> values_;
};

}  // namespace

bool Interpretation::Holds(int predicate, const std::vector<int>& things) const {
    return extensions[static_cast<std::size_t>(predicate)][IndexOf(size, things)] != 0;
}

bool Evaluate(const Question& question, const Interpretation& model, int node) { return Evaluator(question, model).Of(node); }

std::string Describe(const Question& q, const Interpretation& m) {
    std::string text = "domain: ";
    for (int t = 0; t < m.size; ++t) text += (t ? ", " : "") + std::to_string(t + 1);
    for (std::size_t a = 0; a < q.names.size(); ++a) text += "; " + q.names[a] + " = " + std::to_string(m.names[a] + 1);
    for (std::size_t p = 0; p < q.predicates.size(); ++p) {
        const int places = q.places[p];
        text += "; " + q.predicates[p] + " = {";
        bool first = true;
        std::vector<int> things(static_cast<std::size_t>(places), 0);
        const std::vector<char>& extension = m.extensions[p];
        for (std::size_t index = 0; index < extension.size(); ++index) {
            std::size_t rest = index;
            for (int k = places - 1; k >= 0; --k) {
                things[static_cast<std::size_t>(k)] = static_cast<int>(rest % static_cast<std::size_t>(m.size));
                rest /= static_cast<std::size_t>(m.size);
            }
            if (!extension[index]) continue;
            text += first ? "" : ", ";
            first = false;
            if (places == 1) {
                text += std::to_string(things[0] + 1);
            } else {
                text += "<";
                for (int k = 0; k < places; ++k) text += (k ? "," : "") + std::to_string(things[static_cast<std::size_t>(k)] + 1);
                text += ">";
            }
        }
        text += "}";
    }
    for (std::size_t l = 0; l < q.letters.size(); ++l) text += "; " + q.letters[l] + " = " + (m.letters[l] ? "T" : "F");
    return text;
}

}  // namespace models
