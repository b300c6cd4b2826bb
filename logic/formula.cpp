/*
 * Evaluates single connectives and lists a formula's result nodes in table order, premises first.
 */
#include "logic/formula.h"

namespace logic {

std::vector<NodeId> Formula::Results() const {
    std::vector<NodeId> results = premises;
    results.push_back(conclusion);
    return results;
}

bool Apply(Op op, bool a, bool b) {
    switch (op) {
        case Op::True: return true;
        case Op::False: return false;
        case Op::Not: return !a;
        case Op::And: return a && b;
        case Op::Or: return a || b;
        case Op::Imp: return !a || b;
        case Op::Eqv: return a == b;
        case Op::Xor: return a != b;
        case Op::Nand: return !(a && b);
        case Op::Nor: return !(a || b);
        case Op::Var: break;
    }
    // Reached for Var, whose value the caller passes in as a; this also gives the function a
    // return after the switch.
    return a;
}

}  // namespace logic
