#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula.h"

namespace models {

// A first-order question: predicates applied to names and variables, identity, the
// connectives, and the quantifiers, as nodes that name their parts by index.
enum class Kind : std::uint8_t { Letter, Atom, Equal, True, False, Not, And, Or, Imp, Eqv, ForAll, Exists };

// A term: a name (its index) or a variable (-1 - its index).
using Term = int;
inline bool IsVariable(Term t) { return t < 0; }
inline int VariableOf(Term t) { return -1 - t; }

struct Node {
    Kind kind = Kind::True;
    int left = -1, right = -1;  // operands; a quantifier's body is `left`
    int symbol = -1;            // a letter's or predicate's index; a quantifier's variable
    std::vector<Term> terms;    // an atom's terms; an identity's two
};

struct Question {
    std::vector<Node> nodes;
    std::vector<std::string> letters, predicates, names, variables;
    std::vector<int> places;  // each predicate's number of places
    logic::Question question = logic::Question::Formula;
    std::vector<int> premises;  // roots: an argument's premises; the first of two compared; the sentences
    int conclusion = -1;
    // Whether it has only one-place predicates, letters, names and identity.
    bool Monadic() const;
    // Every sentence of it: the premises (or the first of two, or the set's first), then the conclusion.
    std::vector<int> Roots() const {
        std::vector<int> roots = premises;
        roots.push_back(conclusion);
        return roots;
    }
};

// A fault with its column (from 1) and a plain reason.
class FirstOrderError : public std::runtime_error {
public:
    FirstOrderError(std::size_t column, const std::string& what)
        : std::runtime_error("column " + std::to_string(column) + ": " + what), column_(column), reason_(what) {}
    std::size_t column() const { return column_; }
    // The reason alone, without the column.
    const std::string& reason() const { return reason_; }

private:
    std::size_t column_;
    std::string reason_;
};

// Whether a text that does not read as a propositional formula reads as a first-order one: a
// predicate applied to terms, a quantifier or identity somewhere in it. Throws FirstOrderError
// when it is first-order and faulty; returns false when nothing in it is first-order, unless
// `always`: a text read where only first-order formulas belong (a first-order key's answer).
bool ReadFirstOrder(std::string_view text, Question& question, bool always = false);

// The quantifiers whose variable does not occur in their scope (the textbooks allow them): each
// quantifier node, in the order of the question's nodes.
std::vector<int> VacuousQuantifiers(const Question& question);

// The question's text in the program's notation: ∀x, ∃x, F(a, b), a = b ("ascii": forall x;
// "compact": Fab wherever that reads back the same).
std::string Print(const Question& question, int node, bool ascii = false, bool compact = false);
std::string PrintQuestion(const Question& question, bool ascii = false, bool compact = false);
// A subformula with each variable given a thing written as that thing (`things`, by variable;
// an empty one stays the variable).
std::string PrintInstance(const Question& question, int node, const std::vector<std::string>& things);
// A quantifier node's scope with `name` for its variable, read back and printed as a sentence of
// its own ("F(a) → G(a)" of ∀x (F(x) → G(x)) and a).
std::string ScopeWith(const Question& question, int quantifier, const std::string& name);

}  // namespace models
