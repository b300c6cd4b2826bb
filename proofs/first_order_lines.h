#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "models/first_order.h"
#include "proofs/terms.h"

namespace proofs {

// A first-order line of a proof: the formula as read, alone in its question.
struct FirstOrderLine {
    std::shared_ptr<const models::Question> question;
    int root = -1;
    std::string text;  // as the program prints it
};

// One first-order formula read alone; throws logic::FormulaError with its column.
FirstOrderLine ReadFirstOrderLine(std::string_view text);

// The first-order formulas of a proof. Each is kept as read, and put in the proof's pool with
// every atom, identity and quantified part a letter named by its text: the connectives' rules,
// the scopes and the matching of lines are then the propositional ones, and only the
// quantifier and identity rules look inside.
class FirstOrderLines {
public:
    // Reads one formula; throws logic::FormulaError with its column.
    Term Add(std::string_view text, Pool& pool);
    // The first-order formula of a term Add made (or one of its parts); nothing for another.
    const FirstOrderLine* Of(Term term) const;

private:
    Term Abstract(const std::shared_ptr<const models::Question>& question, int node, Pool& pool);
    std::unordered_map<Term, FirstOrderLine> lines_;
};

// Whether a header's text has anything first-order in it (a predicate, a quantifier, identity).
bool IsFirstOrderText(std::string_view text);

}  // namespace proofs
