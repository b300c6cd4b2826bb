#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace logic {

// A formula as a list of distinct subformulas, each after its operands: walking the list
// forward evaluates it, and no part of the program needs recursion (any nesting depth is fine).
enum class Op : std::uint8_t { Var, True, False, Not, And, Or, Imp, Eqv };

using NodeId = std::uint32_t;

struct Node {
    Op op;
    std::uint32_t left = 0;   // Var: the variable's index; Not: the operand
    std::uint32_t right = 0;  // binary operators: the right operand
};

struct Formula {
    std::vector<std::string> variables;  // in natural order: p2 before p10
    std::vector<Node> nodes;             // no two alike; operands come first
    std::vector<NodeId> premises;        // an argument's premises, in the order given
    NodeId conclusion = 0;               // the formula itself, or an argument's conclusion
    bool is_argument = false;

    // The premises, then the conclusion: the columns a table ends with.
    std::vector<NodeId> Results() const;
};

}  // namespace logic
