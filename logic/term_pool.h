#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "logic/entailment.h"
#include "logic/formula.h"
#include "logic/formula_printer.h"

namespace logic {

// A formula of a proof or a tree, as an id in its pool.
using Term = NodeId;

// Letters with their values, in the letters' natural order. A model kept for a message may name
// only its first letters and count the rest.
struct Countermodel : std::vector<std::pair<std::string, bool>> {
    using vector::vector;
    std::size_t more = 0;  // letters it sets but does not name
    std::size_t letters() const { return size() + more; }
};

// All formulas of one proof, tree or rule set in one store where equal subformulas share an
// id: two formulas are the same, up to spelling and needless parentheses, when their terms are.
class Pool {
public:
    // The subformula `root` of a formula the parser read.
    Term Add(const Formula& formula, NodeId root);
    Term Make(Op op, Term left = 0, Term right = 0);
    Term Letter(std::string_view name);

    const Node& operator[](Term term) const { return formula_.nodes[term]; }
    const std::string& NameOf(Term letter) const { return formula_.variables[formula_.nodes[letter].left]; }
    std::string Text(Term term, Symbols symbols = Symbols::Logic) const;
    // As a message quotes it: cut after a couple of hundred bytes with "…" (see logic::Quote).
    // A large formula's quote is kept: writing even its start may walk the whole formula, and
    // thousands of findings may quote it. A pool is one file's, so this is not shared.
    std::string Quote(Term term, Symbols symbols = Symbols::Logic) const;
    // How many nodes the formula has written out, counted up to a little past four billion.
    std::uint32_t Size(Term term) const { return sizes_[term]; }

    // The argument premises |= conclusion over just the letters they use, for the solver.
    Formula Argument(const std::vector<Term>& premises, Term conclusion) const;
    // Whether the premises entail the conclusion; if not, an assignment that shows it.
    std::optional<Countermodel> CountermodelOf(const std::vector<Term>& premises, Term conclusion) const;

private:
    friend class Entailments;
    Formula formula_;
    std::vector<std::uint32_t> sizes_;  // by term
    std::unordered_map<std::uint64_t, std::vector<Term>> index_;  // hash of a node to its terms
    std::unordered_map<std::string, std::uint32_t> letters_;
    mutable std::unordered_map<std::uint64_t, std::string> quotes_;  // by term and symbols
};

// Many entailment questions about one pool's formulas: each formula is encoded for the solver
// once and each question's premises are assumed, and a question asked again is answered from
// memory, so a long proof with a large premise costs its size once, not once a step.
class Entailments {
public:
    // A model names at most `most_named` letters and counts the rest: a step's or a branch's
    // model is shown in part, and thousands of them of every letter would fill the memory.
    explicit Entailments(const Pool& pool, std::size_t most_named = static_cast<std::size_t>(-1));
    ~Entailments();
    // As Pool::CountermodelOf; the same question gets the same model, shared.
    std::shared_ptr<const Countermodel> CountermodelOf(const std::vector<Term>& premises, Term conclusion);

private:
    const std::vector<std::uint32_t>& LettersOf(Term term);
    // The pool's letters in their natural order (p2 before p10), worked out again as it grows.
    const std::vector<std::uint32_t>& NaturalOrder();

    const Pool& pool_;
    std::size_t most_named_;
    std::unique_ptr<Entailment> solver_;
    std::map<std::pair<std::vector<Term>, Term>, std::shared_ptr<const Countermodel>> answered_;
    std::unordered_map<Term, std::vector<std::uint32_t>> letters_;  // each term's letters, sorted
    std::vector<std::uint32_t> seen_;  // by node: the visit of LettersOf that last reached it
    std::uint32_t visit_ = 0;
    std::vector<std::uint32_t> natural_order_;
};

// How many of a model's letters a message names; past them the rest are counted.
inline constexpr std::size_t kMostLettersInAMessage = 24;

// "A=T B=F", past kMostLettersInAMessage letters "… and N more letters".
std::string Describe(const Countermodel& model);

// "a conditional", "a negation", …: what a formula with this main connective is called.
std::string_view KindWord(Op op);

}  // namespace logic
