/*
 * Explains why a node of a question is true or false in an interpretation. Run evaluates the node,
 * then Why walks down from it through the parts that settle its value and collects lines through
 * Say. The evaluator holds the variables' current things: a quantifier step sets one while its
 * body is explained, and the evaluating and printing helpers work under that setting.
 */
#include "models/explanation.h"

#include <optional>

namespace models {

namespace {

constexpr std::size_t kMostReasons = 12;

class Explainer {
public:
    Explainer(const Question& q, const Interpretation& m) : q_(q), m_(m), evaluator_(q, m) {}

    Explained Run(int node) {
        Explained e;
        e.value = Evaluate(node);
        Why(node, e.value, e.why);
        return e;
    }

private:
    std::vector<std::string> Things() const {
        std::vector<std::string> things(q_.variables.size());
        // As a term, variable v is written -1 - v, so variable 0 is -1 and variable 2 is -3. A
        // variable with no thing at the moment keeps an empty name.
        for (std::size_t v = 0; v < things.size(); ++v)
            if (int thing = evaluator_.ThingOf(-1 - static_cast<int>(v)); thing >= 0) things[v] = m_.Label(thing);
        return things;
    }
    std::string Text(int node) const { return PrintInstance(q_, node, Things()); }
    static std::string Word(bool value) { return value ? "true" : "false"; }

    bool Evaluate(int id) { return evaluator_.Of(id); }
    std::optional<int> Witness(int id) { return evaluator_.Witness(id); }
    int Thing(Term t) const { return evaluator_.ThingOf(t); }

    void Say(std::vector<std::string>& why, std::string line) {
        // Lines past the twelfth are dropped here, so callers need not count.
        if (why.size() < kMostReasons) why.push_back(std::move(line));
    }

    // Why a subformula has its value: the parts that settle it, down to the atoms.
    void Why(int id, bool value, std::vector<std::string>& why) {
        // Ends the walk as well, sparing the evaluation of parts whose lines would be dropped.
        if (why.size() >= kMostReasons) return;
        const Node& n = q_.nodes[static_cast<std::size_t>(id)];
        switch (n.kind) {
            case Kind::Letter:
            case Kind::True:
            case Kind::False:
            case Kind::Atom: Say(why, Text(id) + " is " + Word(value)); return;
            case Kind::Equal: {
                std::string a = m_.Label(Thing(n.terms[0])), b = m_.Label(Thing(n.terms[1]));
                Say(why, Text(id) + " is " + Word(value) + (value ? "" : ": " + a + " is not " + b));
                return;
            }
            // A negation adds no line of its own: it is true just because its part is false, so
            // the value flips.
            case Kind::Not: return Why(n.left, !value, why);
            case Kind::And:
            case Kind::Or: {
                bool all = n.kind == Kind::And;
                if (value == all) {  // every part counts
                    Why(n.left, value, why);
                    Why(n.right, value, why);
                } else {
                    // One part is enough for a false ∧ or a true ∨; the left is taken when both
                    // would do.
                    Why(Evaluate(n.left) == value ? n.left : n.right, value, why);
                }
                return;
            }
            case Kind::Imp:
                if (!value) {
                    Why(n.left, true, why);
                    Why(n.right, false, why);
                } else if (Evaluate(n.left)) {
                    Why(n.right, true, why);  // true because its consequent is
                } else {
                    Why(n.left, false, why);  // true because its antecedent is false
                }
                return;
            // Either value depends on both sides, so each is explained with its own value.
            case Kind::Eqv: {
                bool left = Evaluate(n.left), right = Evaluate(n.right);
                Why(n.left, left, why);
                Why(n.right, right, why);
                return;
            }
            case Kind::ForAll:
            case Kind::Exists: {
                const std::string& variable = q_.variables[static_cast<std::size_t>(n.symbol)];
                bool every = n.kind == Kind::ForAll;
                if (value != every) {  // a false ∀ or a true ∃: the thing that shows it
                    // A false ∀ or a true ∃ must have a witness, as the result is dereferenced.
                    int thing = *Witness(id);
                    int& slot = evaluator_.Thing(n.symbol);
                    int kept = slot;
                    // Set before Text and Why, so that both see the body with this thing in the
                    // variable's place.
                    slot = thing;
                    Say(why, "for " + variable + " = " + m_.Label(thing) + ": " + Text(n.left) + " is " + Word(value));
                    // An atom's value is the reason itself: it is not said twice.
                    Kind body = q_.nodes[static_cast<std::size_t>(n.left)].kind;
                    if (body != Kind::Atom && body != Kind::Letter && body != Kind::Equal) Why(n.left, value, why);
                    // Put back for whatever is explained next, such as the right side of a
                    // conjunction around this quantifier.
                    slot = kept;
                } else {
                    // No single thing settles this case, so the walk stops without entering the
                    // body.
                    Say(why, Text(id) + " is " + Word(value) + ": " + (every ? "every thing meets it" : "no thing meets it"));
                }
                return;
            }
        }
    }

    const Question& q_;
    const Interpretation& m_;
    Evaluator evaluator_;
};

}  // namespace

Explained Explain(const Question& question, const Interpretation& model, int node) { return Explainer(question, model).Run(node); }

}  // namespace models
