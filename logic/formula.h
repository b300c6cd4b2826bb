#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace logic {

// A formula as a list of distinct subformulas, each after its operands: walking the list
// forward evaluates it, and no part of the program needs recursion (any nesting depth is fine).
enum class Op : std::uint8_t { Var, True, False, Not, And, Or, Imp, Eqv, Xor, Nand, Nor };

using NodeId = std::uint32_t;

struct Node {
    Op op;
    std::uint32_t left = 0;   // Var: the variable's index; Not: the operand
    std::uint32_t right = 0;  // binary operators: the right operand
};

// What is asked of the formulas read: whether one is a law, whether an argument is valid,
// whether two are equivalent, whether several can be true together.
enum class Question : std::uint8_t { Formula, Argument, Equivalence, Consistency };

struct Formula {
    std::vector<std::string> variables;  // in natural order: B2 before B10, capitals first
    std::vector<Node> nodes;             // no two alike; operands come first
    // An argument's premises; the first formulas of an equivalence or a consistency question.
    std::vector<NodeId> premises;
    NodeId conclusion = 0;  // the formula itself, an argument's conclusion, or the last formula
    Question question = Question::Formula;

    bool is_argument() const { return question == Question::Argument; }
    // The premises, then the conclusion: the columns a table ends with.
    std::vector<NodeId> Results() const;
};

// The value of a connective on two values (the second is ignored by negation).
bool Apply(Op op, bool a, bool b);

}  // namespace logic
