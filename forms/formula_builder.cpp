/*
 * Interns nodes: each one is made through Get, which hands back the existing id for a known
 * operator and operands, so equal ids stand for the same subformula.
 */
#include "forms/formula_builder.h"

namespace forms {

FormulaBuilder::FormulaBuilder(std::vector<std::string> variables) { formula_.variables = std::move(variables); }

logic::NodeId FormulaBuilder::Get(logic::Op op, std::uint32_t left, std::uint32_t right) {
    // The key only picks a bucket; different nodes may share one, hence the full comparison below.
    std::uint64_t key = (std::uint64_t{left} * 0x9E3779B97F4A7C15ULL) ^ (std::uint64_t{right} << 8) ^ std::uint64_t(op);
    std::vector<logic::NodeId>& bucket = index_[key];
    for (logic::NodeId id : bucket) {
        const logic::Node& n = formula_.nodes[id];
        if (n.op == op && n.left == left && n.right == right) return id;
    }
    auto id = static_cast<logic::NodeId>(formula_.nodes.size());
    formula_.nodes.push_back({op, left, right});
    bucket.push_back(id);
    return id;
}

logic::Formula FormulaBuilder::Finish(logic::NodeId root) {
    // A copy, so the builder can go on to finish other roots.
    logic::Formula formula = formula_;
    formula.conclusion = root;
    return formula;
}

}  // namespace forms
