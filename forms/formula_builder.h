#pragma once

#include <cstdint>
#include <unordered_map>

#include "logic/formula.h"

namespace forms {

// Builds a new formula over the variables of another, one node for each distinct subformula,
// so that a form that uses a part twice stores it once.
class FormulaBuilder {
public:
    explicit FormulaBuilder(std::vector<std::string> variables);

    logic::NodeId Var(std::uint32_t index) { return Get(logic::Op::Var, index, 0); }
    logic::NodeId Constant(bool value) { return Get(value ? logic::Op::True : logic::Op::False, 0, 0); }
    logic::NodeId Not(logic::NodeId a) { return Get(logic::Op::Not, a, 0); }
    logic::NodeId Binary(logic::Op op, logic::NodeId a, logic::NodeId b) { return Get(op, a, b); }
    const logic::Node& node(logic::NodeId id) const { return formula_.nodes[id]; }

    // The formula whose conclusion is `root`.
    logic::Formula Finish(logic::NodeId root);

private:
    logic::NodeId Get(logic::Op op, std::uint32_t left, std::uint32_t right);

    logic::Formula formula_;
    std::unordered_map<std::uint64_t, std::vector<logic::NodeId>> index_;
};

}  // namespace forms
