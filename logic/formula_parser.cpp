#include "logic/formula_parser.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/natural_order.h"

namespace logic {

namespace {

// Gives each distinct (operator, operands) one node: an open-addressing table over the nodes.
class NodeTable {
public:
    explicit NodeTable(std::vector<Node>& nodes, std::size_t expected) : nodes_(nodes) {
        std::size_t size = 64;
        while (size < 2 * expected) size *= 2;
        slots_.assign(size, kEmpty);
    }

    NodeId Get(Op op, std::uint32_t left, std::uint32_t right) {
        if (2 * (nodes_.size() + 1) > slots_.size()) Grow();
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(op, left, right) & mask;; i = (i + 1) & mask) {
            NodeId id = slots_[i];
            if (id == kEmpty) {
                slots_[i] = static_cast<NodeId>(nodes_.size());
                nodes_.push_back({op, left, right});
                return slots_[i];
            }
            const Node& n = nodes_[id];
            if (n.op == op && n.left == left && n.right == right) return id;
        }
    }

private:
    static constexpr NodeId kEmpty = ~NodeId{0};

    static std::size_t Hash(Op op, std::uint32_t left, std::uint32_t right) {
        std::uint64_t key = (std::uint64_t{left} << 32 | right) ^ (std::uint64_t(op) << 59);
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }

    void Grow() {
        std::vector<NodeId> old(slots_.size() * 2, kEmpty);
        old.swap(slots_);
        std::size_t mask = slots_.size() - 1;
        for (NodeId id = 0; id < nodes_.size(); ++id) {
            const Node& n = nodes_[id];
            std::size_t i = Hash(n.op, n.left, n.right) & mask;
            while (slots_[i] != kEmpty) i = (i + 1) & mask;
            slots_[i] = id;
        }
    }

    std::vector<Node>& nodes_;
    std::vector<NodeId> slots_;
};

int Precedence(TokenKind kind) {
    switch (kind) {
        case TokenKind::Not: return 5;
        case TokenKind::And: return 4;
        case TokenKind::Or: return 3;
        case TokenKind::Imp: return 2;
        case TokenKind::Eqv: return 1;
        default: return 0;
    }
}

Op OperatorOf(TokenKind kind) {
    switch (kind) {
        case TokenKind::Not: return Op::Not;
        case TokenKind::And: return Op::And;
        case TokenKind::Or: return Op::Or;
        case TokenKind::Imp: return Op::Imp;
        default: return Op::Eqv;
    }
}

std::string Found(const Token& token) {
    return token.kind == TokenKind::End ? "the end of the formula" : "\"" + std::string(token.text) + "\"";
}

// Operator precedence parsing with two explicit stacks: operands and pending operators.
class Parser {
public:
    explicit Parser(std::string_view text) : lexer_(text), table_(formula_.nodes, text.size() / 4) {}

    Formula Run() {
        Token token = lexer_.Next();
        if (token.kind == TokenKind::End) throw FormulaError(0, "empty formula");
        for (;; token = lexer_.Next()) {
            if (expect_operand_) TakeOperand(token);
            else TakeOperator(token);
            if (token.kind == TokenKind::End) break;
        }
        NameVariables();
        return std::move(formula_);
    }

private:
    void TakeOperand(const Token& token) {
        switch (token.kind) {
            case TokenKind::Variable: return PushOperand(Variable(token.text));
            case TokenKind::True: return PushOperand(table_.Get(Op::True, 0, 0));
            case TokenKind::False: return PushOperand(table_.Get(Op::False, 0, 0));
            case TokenKind::Not:
            case TokenKind::Open: operators_.push_back(token); return;
            case TokenKind::Entails:
                // "|= q": an argument with no premises, valid when q is a law.
                if (operands_.empty() && operators_.empty() && formula_.premises.empty() && !comma_) {
                    entails_ = token;
                    return;
                }
                [[fallthrough]];
            default:
                throw FormulaError(token.column, "variable, constant, \"¬\" or \"(\" expected, found " + Found(token));
        }
    }

    void TakeOperator(const Token& token) {
        switch (token.kind) {
            case TokenKind::And:
            case TokenKind::Or:
            case TokenKind::Imp:
            case TokenKind::Eqv: {
                int precedence = Precedence(token.kind);
                bool right_associative = token.kind == TokenKind::Imp;
                while (!operators_.empty() && operators_.back().kind != TokenKind::Open) {
                    int top = Precedence(operators_.back().kind);
                    if (top < precedence || (top == precedence && right_associative)) break;
                    Reduce();
                }
                operators_.push_back(token);
                expect_operand_ = true;
                return;
            }
            case TokenKind::Close:
                while (!operators_.empty() && operators_.back().kind != TokenKind::Open) Reduce();
                if (operators_.empty()) throw FormulaError(token.column, "\")\" without a matching \"(\"");
                operators_.pop_back();
                return;
            case TokenKind::Comma: return EndPart(token, Part::Premise);
            case TokenKind::Entails: return EndPart(token, Part::LastPremise);
            case TokenKind::End: return EndPart(token, Part::Conclusion);
            default: throw FormulaError(token.column, "operator expected, found " + Found(token));
        }
    }

    enum class Part { Premise, LastPremise, Conclusion };

    void EndPart(const Token& token, Part part) {
        while (!operators_.empty() && operators_.back().kind != TokenKind::Open) Reduce();
        if (!operators_.empty()) throw FormulaError(token.column, "\")\" expected");
        NodeId root = operands_.back();
        operands_.clear();
        if (part != Part::Conclusion && entails_) {
            throw FormulaError(token.column, part == Part::Premise
                                                 ? "\",\" after \"|=\": an argument has one conclusion"
                                                 : "a second \"|=\"");
        }
        if (part == Part::Premise && !comma_) comma_ = token;
        if (part == Part::LastPremise) entails_ = token;
        if (part == Part::Conclusion && comma_ && !entails_)
            throw FormulaError(comma_->column, "\",\" separates premises, but \"|=\" and a conclusion are missing");
        if (part == Part::Conclusion) {
            formula_.conclusion = root;
            formula_.is_argument = entails_.has_value();
        } else {
            formula_.premises.push_back(root);
            expect_operand_ = true;
        }
    }

    void PushOperand(NodeId id) {
        operands_.push_back(id);
        expect_operand_ = false;
    }

    void Reduce() {
        Op op = OperatorOf(operators_.back().kind);
        operators_.pop_back();
        NodeId right = operands_.back();
        if (op == Op::Not) {
            operands_.back() = table_.Get(Op::Not, right, 0);
            return;
        }
        operands_.pop_back();
        operands_.back() = table_.Get(op, operands_.back(), right);
    }

    NodeId Variable(std::string_view name) {
        auto [it, added] = variable_ids_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
        if (added) names_.push_back(name);
        return table_.Get(Op::Var, it->second, 0);
    }

    // Numbers the variables in natural order, now that all are known.
    void NameVariables() {
        std::vector<std::uint32_t> order(names_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return NaturalLess(names_[a], names_[b]); });
        std::vector<std::uint32_t> index(names_.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) {
            index[order[i]] = i;
            formula_.variables.emplace_back(names_[order[i]]);
        }
        for (Node& node : formula_.nodes)
            if (node.op == Op::Var) node.left = index[node.left];
    }

    Lexer lexer_;
    Formula formula_;
    NodeTable table_;
    std::vector<NodeId> operands_;
    std::vector<Token> operators_;
    std::unordered_map<std::string_view, std::uint32_t> variable_ids_;
    std::vector<std::string_view> names_;
    std::optional<Token> comma_;     // the first comma
    std::optional<Token> entails_;
    bool expect_operand_ = true;
};

}  // namespace

Formula Parse(std::string_view text) { return Parser(text).Run(); }

}  // namespace logic
