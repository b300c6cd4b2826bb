#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "logic/formula.h"
#include "logic/formula_printer.h"

namespace proofs {

// A formula of a proof, as an id in the proof's pool.
using Term = logic::NodeId;

// A letter's value in a countermodel; letters in natural order.
using Countermodel = std::vector<std::pair<std::string, bool>>;

// All formulas of one proof (or one rule set) in one store where equal subformulas share an
// id: two formulas are the same, up to spelling and needless parentheses, when their terms are.
class Pool {
public:
    // The subformula `root` of a formula the parser read.
    Term Add(const logic::Formula& formula, logic::NodeId root);
    Term Make(logic::Op op, Term left = 0, Term right = 0);
    Term Letter(std::string_view name);

    const logic::Node& operator[](Term term) const { return formula_.nodes[term]; }
    const std::string& NameOf(Term letter) const { return formula_.variables[formula_.nodes[letter].left]; }
    std::string Text(Term term, logic::Symbols symbols = logic::Symbols::Logic) const;

    // The argument premises |= conclusion over just the letters they use, for the solver.
    logic::Formula Argument(const std::vector<Term>& premises, Term conclusion) const;
    // Whether the premises entail the conclusion; if not, an assignment that shows it.
    std::optional<proofs::Countermodel> CountermodelOf(const std::vector<Term>& premises, Term conclusion) const;

private:
    logic::Formula formula_;
    std::unordered_map<std::uint64_t, std::vector<Term>> index_;  // hash of a node to its terms
    std::unordered_map<std::string, std::uint32_t> letters_;
};

// "A=T B=F".
std::string Describe(const Countermodel& model);

// "a conditional", "a negation", …: what a formula with this main connective is called.
std::string_view KindWord(logic::Op op);

}  // namespace proofs
