#include "logic/formula_printer.h"

#include "logic/formula_lexer.h"

namespace logic {

namespace {

int Precedence(Op op) {
    switch (op) {
        case Op::Not: return 5;
        case Op::And:
        case Op::Nand: return 4;
        case Op::Or:
        case Op::Xor:
        case Op::Nor: return 3;
        case Op::Imp: return 2;
        case Op::Eqv: return 1;
        default: return 6;
    }
}

}  // namespace

std::string_view Symbol(Op op, Symbols symbols) {
    static constexpr std::string_view kCompact[] = {"", "1", "0", "\u00AC", "&", "V", "->", "<->", "\u2295", "\u2191", "\u2193"};
    static constexpr std::string_view kLogic[] = {"", "\u22A4", "\u22A5", "\u00AC", " \u2227 ", " \u2228 ", " \u2192 ",
                                                  " \u2194 ", " \u2295 ", " \u2191 ", " \u2193 "};
    static constexpr std::string_view kAscii[] = {"", "1", "0", "~", " & ", " | ", " -> ", " <-> ", " xor ", " nand ", " nor "};
    auto index = static_cast<std::size_t>(op);
    switch (symbols) {
        case Symbols::Logic: return kLogic[index];
        case Symbols::Ascii: return kAscii[index];
        case Symbols::Compact: break;
    }
    return kCompact[index];
}

std::string_view SymbolAlone(Op op, Symbols symbols) {
    std::string_view s = Symbol(op, symbols);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

namespace {

// Whether an operand needs parentheses under its operator: it binds more loosely, or equally
// on the side that associativity does not group (the left of "->", the right of the others),
// or it is a conditional under another.
// NAND and NOR do not associate, so they never stand unbracketed beside a connective of their binding.
bool NeedsParentheses(Op parent, Op child, bool is_left) {
    // A conditional or biconditional inside another is bracketed for the reader, as textbooks
    // write it: "p → (q → r)", "(p → q) ↔ r"; the reader still groups "→" to the right.
    auto conditional = [](Op op) { return op == Op::Imp || op == Op::Eqv; };
    if (conditional(parent) && conditional(child)) return true;
    int outer = Precedence(parent), inner = Precedence(child);
    if (inner != outer) return inner < outer;
    if (parent == Op::Not) return false;
    if (parent == Op::Nand || parent == Op::Nor || child == Op::Nand || child == Op::Nor) return true;
    return parent == Op::Imp ? is_left : !is_left;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool EndsWithCapitalName(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && ((text[end - 1] >= '0' && text[end - 1] <= '9') || text[end - 1] == '_')) --end;
    return end > 0 && IsUpper(text[end - 1]) && (text[end - 1] != 'V' || end < text.size());
}

std::optional<Symbols> SymbolsNamed(std::string_view name) {
    if (name == "compact") return Symbols::Compact;
    if (name == "logic") return Symbols::Logic;
    if (name == "ascii") return Symbols::Ascii;
    return std::nullopt;
}

std::string_view NameOf(Symbols symbols) {
    return symbols == Symbols::Ascii ? "ascii" : symbols == Symbols::Compact ? "compact" : "logic";
}

std::string ToText(const Formula& formula, NodeId id, Symbols symbols) { return Quote(formula, id, symbols, std::string::npos); }

std::string Shortened(std::string text, std::size_t most) {
    if (text.size() <= most) return text;
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;  // not inside a character
    text.resize(end);
    return text + "…";
}

std::string Quote(const Formula& formula, NodeId id, Symbols symbols, std::size_t most) {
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
    // Compactly, "V" is kept apart from a sentence letter before it ("A V B", not "AVB") and
    // from a constant after it ("p V 1", not the variable "V1").
    bool compact = symbols == Symbols::Compact;
    while (!pending.empty()) {
        if (text.size() > most) return Shortened(std::move(text), most);
        Item item = pending.back();
        pending.pop_back();
        if (!item.literal.empty()) {
            if (compact && item.literal == "V" && EndsWithCapitalName(text)) text += ' ';
            text += item.literal;
            continue;
        }
        const Node& node = formula.nodes[item.node];
        if (node.op == Op::Var) {
            text += formula.variables[node.left];
        } else if (node.op == Op::True || node.op == Op::False) {
            if (compact && !text.empty() && text.back() == 'V') text += ' ';
            text += Symbol(node.op, symbols);
        } else if (node.op == Op::Not) {
            text += Symbol(node.op, symbols);
            push_operand(node.op, node.left, false);
        } else {
            push_operand(node.op, node.right, false);
            pending.push_back({0, Symbol(node.op, symbols)});
            push_operand(node.op, node.left, true);
        }
    }
    return Shortened(std::move(text), most);
}

std::string ToText(const Formula& formula, Symbols symbols) {
    std::string text;
    bool argument = formula.question == Question::Argument;
    for (NodeId premise : formula.premises) {
        if (!text.empty()) text += argument ? ", " : " ; ";
        text += ToText(formula, premise, symbols);
    }
    if (argument) text += text.empty() ? "|= " : " |= ";
    else if (!text.empty()) text += " ; ";
    return text + ToText(formula, formula.conclusion, symbols);
}

std::vector<std::uint64_t> TextLengths(const Formula& formula, Symbols symbols) {
    std::vector<std::uint64_t> length(formula.nodes.size());
    auto operand = [&](Op parent, NodeId child, bool is_left) {
        return length[child] + (NeedsParentheses(parent, formula.nodes[child].op, is_left) ? 2 : 0);
    };
    for (NodeId id = 0; id < formula.nodes.size(); ++id) {
        const Node& node = formula.nodes[id];
        std::uint64_t symbol = CharacterCount(Symbol(node.op, symbols));
        switch (node.op) {
            case Op::Var: length[id] = formula.variables[node.left].size(); break;
            case Op::True:
            case Op::False: length[id] = symbol; break;
            case Op::Not: length[id] = symbol + operand(node.op, node.left, false); break;
            default:
                length[id] = operand(node.op, node.left, true) + symbol + 2 * (symbols == Symbols::Compact) +
                             operand(node.op, node.right, false);
        }
    }
    return length;
}

}  // namespace logic
