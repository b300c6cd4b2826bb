#include "logic/formula_printer.h"

#include <string_view>

namespace logic {

namespace {

int Precedence(Op op) {
    switch (op) {
        case Op::Not: return 5;
        case Op::And: return 4;
        case Op::Or: return 3;
        case Op::Imp: return 2;
        case Op::Eqv: return 1;
        default: return 6;
    }
}

std::string_view Symbol(Op op) {
    switch (op) {
        case Op::True: return "1";
        case Op::False: return "0";
        case Op::Not: return "\u00AC";
        case Op::And: return "&";
        case Op::Or: return "V";
        case Op::Imp: return "->";
        case Op::Eqv: return "<->";
        default: return "";
    }
}

std::uint64_t SymbolLength(Op op) {
    switch (op) {
        case Op::Imp: return 2;
        case Op::Eqv: return 3;
        default: return 1;
    }
}

// Whether an operand needs parentheses under its operator: it binds more loosely, or equally
// on the side that associativity does not group (the left of "->", the right of the others).
bool NeedsParentheses(Op parent, Op child, bool is_left) {
    int outer = Precedence(parent), inner = Precedence(child);
    if (inner != outer) return inner < outer;
    if (parent == Op::Not) return false;
    return parent == Op::Imp ? is_left : !is_left;
}

}  // namespace

std::string ToText(const Formula& formula, NodeId id) {
    // A stack of things still to write: a node, or a piece of punctuation.
    struct Item {
        NodeId node;
        std::string_view literal;
    };
    std::string text;
    std::vector<Item> pending{{id, {}}};
    auto push_operand = [&](Op parent, NodeId child, bool is_left) {
        bool wrap = NeedsParentheses(parent, formula.nodes[child].op, is_left);
        if (wrap) pending.push_back({0, ")"});
        pending.push_back({child, {}});
        if (wrap) pending.push_back({0, "("});
    };
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        if (!item.literal.empty()) {
            text += item.literal;
            continue;
        }
        const Node& node = formula.nodes[item.node];
        if (node.op == Op::Var) {
            text += formula.variables[node.left];
        } else if (node.op == Op::True || node.op == Op::False) {
            text += Symbol(node.op);
        } else if (node.op == Op::Not) {
            text += Symbol(node.op);
            push_operand(node.op, node.left, false);
        } else {
            push_operand(node.op, node.right, false);
            pending.push_back({0, Symbol(node.op)});
            push_operand(node.op, node.left, true);
        }
    }
    return text;
}

std::vector<std::uint64_t> TextLengths(const Formula& formula) {
    std::vector<std::uint64_t> length(formula.nodes.size());
    auto operand = [&](Op parent, NodeId child, bool is_left) {
        return length[child] + (NeedsParentheses(parent, formula.nodes[child].op, is_left) ? 2 : 0);
    };
    for (NodeId id = 0; id < formula.nodes.size(); ++id) {
        const Node& node = formula.nodes[id];
        switch (node.op) {
            case Op::Var: length[id] = formula.variables[node.left].size(); break;
            case Op::True:
            case Op::False: length[id] = 1; break;
            case Op::Not: length[id] = 1 + operand(node.op, node.left, false); break;
            default:
                length[id] = operand(node.op, node.left, true) + SymbolLength(node.op) +
                             operand(node.op, node.right, false);
        }
    }
    return length;
}

}  // namespace logic
