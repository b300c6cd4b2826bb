/*
 * Parses formulas into a shared list of distinct nodes without recursion. Run feeds tokens to
 * TakeOperand or TakeOperator according to expect_operand_, operators wait on a stack until Reduce
 * applies them, and EndPart closes each premise, sentence or conclusion. Nodes are made through
 * NodeTable, which returns the existing node for a repeated subformula. Variables carry
 * provisional numbers until the whole input is read, and NameVariables then renumbers them, so it
 * must run last.
 */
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
    // The slot count is a power of two so that a mask can replace the remainder, and at least
    // twice the expected nodes so that a good estimate avoids growing.
    explicit NodeTable(std::vector<Node>& nodes, std::size_t expected) : nodes_(nodes) {
        std::size_t size = 64;
        while (size < 2 * expected) size *= 2;
        slots_.assign(size, kEmpty);
    }

    NodeId Get(Op op, std::uint32_t left, std::uint32_t right) {
        // Keeps the table at most half full, which guarantees that the probe below meets an empty
        // slot and ends.
        if (2 * (nodes_.size() + 1) > slots_.size()) Grow();
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(op, left, right) & mask;; i = (i + 1) & mask) {
            NodeId id = slots_[i];
            if (id == kEmpty) {
                // The new id is the node's position in the list. As operands already have ids when
                // a parent is asked for, they always stand before it.
                slots_[i] = static_cast<NodeId>(nodes_.size());
                nodes_.push_back({op, left, right});
                return slots_[i];
            }
            const Node& n = nodes_[id];
            // Different nodes may share a hash, so the node itself is compared before its id is
            // reused.
            if (n.op == op && n.left == left && n.right == right) return id;
        }
    }

private:
    static constexpr NodeId kEmpty = ~NodeId{0};

    // The mask keeps only low bits, so the high bits, which hold the left operand and the
    // operator, are mixed down first. Two nodes with equal keys merely cost another probe.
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
        // The nodes are known to be distinct, so each goes into the first free slot without
        // comparison. Ids do not change, only slots.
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

// Higher binds tighter; 0 marks a token that is no connective, which IsBinary relies on.
int Precedence(TokenKind kind) {
    switch (kind) {
        case TokenKind::Not: return 5;
        case TokenKind::And:
        case TokenKind::Nand: return 4;
        case TokenKind::Or:
        case TokenKind::Xor:
        case TokenKind::Nor: return 3;
        case TokenKind::Imp: return 2;
        case TokenKind::Eqv: return 1;
        default: return 0;
    }
}

bool IsBinary(TokenKind kind) { return Precedence(kind) > 0 && kind != TokenKind::Not; }
// NAND and NOR do not associate: a chain of them with a connective of the same binding is ambiguous.
bool Groups(TokenKind kind) { return kind != TokenKind::Nand && kind != TokenKind::Nor; }

Op OperatorOf(TokenKind kind) {
    switch (kind) {
        case TokenKind::Not: return Op::Not;
        case TokenKind::And: return Op::And;
        case TokenKind::Or: return Op::Or;
        case TokenKind::Imp: return Op::Imp;
        case TokenKind::Xor: return Op::Xor;
        case TokenKind::Nand: return Op::Nand;
        case TokenKind::Nor: return Op::Nor;
        // Covers Eqv. Callers must pass connectives only, since a parenthesis would also end up
        // here.
        default: return Op::Eqv;
    }
}

std::string Found(const Token& token) {
    return token.kind == TokenKind::End ? "the end of the formula" : "\"" + std::string(token.text) + "\"";
}

char ClosingOf(std::string_view open) { return open == "[" ? ']' : open == "{" ? '}' : ')'; }

// Operator precedence parsing with two explicit stacks: operands and pending operators.
// Several texts are read as sentences separated by ";".
class Parser {
public:
    // Takes the first text at once, so the list must not be empty. The table holds a reference to
    // the formula's node list, and the capacity guess is one node per four bytes of input.
    Parser(const std::vector<std::string_view>& texts, bool one_formula_each)
        : texts_(texts), lexer_(texts.front()), table_(formula_.nodes, TotalSize(texts) / 4),
          one_formula_each_(one_formula_each) {}

    // Usable once, since the formula is moved out. The caller's part is the loop counter itself,
    // so after an exception it still names the text that failed.
    Formula Run(std::size_t& part) {
        for (part = 0; part < texts_.size(); ++part) {
            // A new lexer restarts columns at 1, while nodes, variables and premises carry over,
            // so equal subformulas of different texts share a node.
            if (part > 0) lexer_ = Lexer(texts_[part]);
            Token token = lexer_.Next();
            if (token.kind == TokenKind::End) throw FormulaError(0, "empty formula");
            for (;; token = lexer_.Next()) {
                // End goes through the same dispatch: after an operator it is a missing operand,
                // otherwise it closes the last part.
                if (expect_operand_) TakeOperand(token);
                else TakeOperator(token, part + 1 == texts_.size());
                if (token.kind == TokenKind::End) break;
            }
        }
        NameVariables();
        return std::move(formula_);
    }

private:
    static std::size_t TotalSize(const std::vector<std::string_view>& texts) {
        std::size_t size = 0;
        for (std::string_view t : texts) size += t.size();
        return size;
    }

    void TakeOperand(const Token& token) {
        switch (token.kind) {
            case TokenKind::Variable: return PushOperand(Variable(token.text));
            case TokenKind::True: return PushOperand(table_.Get(Op::True, 0, 0));
            case TokenKind::False: return PushOperand(table_.Get(Op::False, 0, 0));
            case TokenKind::Not:
            // expect_operand_ stays true, because a negation or an opening bracket still needs its
            // operand.
            case TokenKind::Open: operators_.push_back(token); return;
            case TokenKind::Entails:
                // "|= q": an argument with no premises, valid when q is a law.
                if (!one_formula_each_ && operands_.empty() && operators_.empty() && formula_.premises.empty() &&
                    !comma_ && !semicolon_) {
                    // Recorded without adding a premise, and an operand is still expected for the
                    // conclusion.
                    entails_ = token;
                    return;
                }
                [[fallthrough]];
            default:
                throw FormulaError(token.column, "variable, constant, \"\u00AC\" or \"(\" expected, found " + Found(token));
        }
    }

    void TakeOperator(const Token& token, bool last_text) {
        if (IsBinary(token.kind)) {
            int precedence = Precedence(token.kind);
            bool right_associative = token.kind == TokenKind::Imp;
            // Applies waiting operators that bind at least as tightly as the new one. In "p & q ->
            // r" the "&" (4) is reduced before "->" (2) is pushed; in "p -> q -> r" the equal,
            // right-associative "->" stops the loop, giving p -> (q -> r). Negation (5) is always
            // reduced first.
            while (!operators_.empty() && operators_.back().kind != TokenKind::Open) {
                const Token& top = operators_.back();
                int top_precedence = Precedence(top.kind);
                // One of the two being NAND or NOR is enough, so "p & q ↑ r" is refused just as "p
                // ↑ q ↑ r" is.
                if (top_precedence == precedence && (!Groups(top.kind) || !Groups(token.kind)))
                    throw FormulaError(token.column, "\"" + std::string(token.text) + "\" follows \"" +
                                                         std::string(top.text) + "\" of the same binding: add "
                                                         "parentheses to say which comes first (\u2191 and \u2193 "
                                                         "do not associate)");
                if (top_precedence < precedence || (top_precedence == precedence && right_associative)) break;
                Reduce();
            }
            operators_.push_back(token);
            expect_operand_ = true;
            return;
        }
        switch (token.kind) {
            case TokenKind::Close: {
                while (!operators_.empty() && operators_.back().kind != TokenKind::Open) Reduce();
                if (operators_.empty())
                    throw FormulaError(token.column, "\"" + std::string(token.text) + "\" without a matching \"(\"");
                const Token& open = operators_.back();
                // The three bracket styles share one token kind, so the written characters are
                // compared to refuse "(p]".
                if (ClosingOf(open.text) != token.text.front())
                    throw FormulaError(token.column, "\"" + std::string(token.text) + "\" does not close the \"" +
                                                         std::string(open.text) + "\" of column " +
                                                         std::to_string(open.column) + "; that one closes with \"" +
                                                         std::string(1, ClosingOf(open.text)) + "\"");
                // The group's value is already on the operand stack and expect_operand_ is still
                // false, so an operator or an end must follow.
                operators_.pop_back();
                return;
            }
            case TokenKind::Comma: return EndPart(token, Part::Premise);
            case TokenKind::Entails: return EndPart(token, Part::LastPremise);
            case TokenKind::Semicolon: return EndPart(token, Part::Sentence);
            case TokenKind::End: return EndPart(token, last_text ? Part::Conclusion : Part::Sentence);
            case TokenKind::Variable:
                // A lowercase "v" is lexed as a variable, so in "p v q" it turns up where an
                // operator belongs and gets its own hint.
                if (token.text == "v")
                    throw FormulaError(token.column, "unknown symbol \"v\"; for \"or\" write " +
                                                         std::string(SpellingsOf("or")));
                [[fallthrough]];
            default: throw FormulaError(token.column, "operator expected, found " + Found(token));
        }
    }

    // A premise ends at ",", the last at "|=", a sentence at ";" (or the end of a text that
    // another follows), the conclusion or last sentence at the end.
    enum class Part { Premise, LastPremise, Sentence, Conclusion };

    // Finishes one formula and files its root. The checks run before the separators are recorded,
    // so each one sees only what came earlier.
    void EndPart(const Token& token, Part part) {
        while (!operators_.empty() && operators_.back().kind != TokenKind::Open) Reduce();
        if (!operators_.empty()) {
            const Token& open = operators_.back();
            // At the end of the text the useful column is that of the opening bracket; at a
            // separator it is the separator's.
            if (token.kind == TokenKind::End) throw FormulaError(open.column, "this \"" + std::string(open.text) + "\" is never closed");
            throw FormulaError(token.column, "\"" + std::string(1, ClosingOf(open.text)) + "\" expected: the \"" +
                                                 std::string(open.text) + "\" of column " +
                                                 std::to_string(open.column) + " is still open");
        }
        if (one_formula_each_ && token.kind != TokenKind::End)
            throw FormulaError(token.column, "one formula expected, found " + Found(token));
        // An operand was just completed and all operators are reduced, so exactly one operand
        // remains. Clearing it lets the next part start fresh.
        NodeId root = operands_.back();
        operands_.clear();
        // Checked in both directions: ";" after a "," or "|=", and "," or "|=" after a ";".
        bool mixed = token.kind == TokenKind::Semicolon ? comma_ || entails_
                     : token.kind == TokenKind::Comma || token.kind == TokenKind::Entails ? semicolon_.has_value()
                                                                                           : false;
        if (mixed)
            throw FormulaError(token.column, "\";\" separates formulas that are asked to be true together; an "
                                             "argument's premises are separated by \",\" instead");
        // After "|=" only the conclusion may follow, so "p |= q, r" and "p |= q |= r" are refused.
        if ((part == Part::Premise || part == Part::LastPremise) && entails_) {
            throw FormulaError(token.column, part == Part::Premise
                                                 ? "\",\" after \"|=\": an argument has one conclusion"
                                                 : "a second \"|=\"");
        }
        // Only the first comma is kept, as that is the column reported when the argument turns out
        // to have no "|=".
        if (part == Part::Premise && !comma_) comma_ = token;
        if (part == Part::LastPremise) entails_ = token;
        if (part == Part::Sentence && token.kind == TokenKind::Semicolon) semicolon_ = token;
        if (part == Part::Conclusion && comma_ && !entails_)
            throw FormulaError(comma_->column, "\",\" separates premises, but \"|=\" and a conclusion are missing");
        if (part == Part::Conclusion) {
            formula_.conclusion = root;
            // Entails wins over semicolon, though the check above never lets both be set.
            formula_.question = entails_ ? Question::Argument : semicolon_ ? Question::Consistency : Question::Formula;
        } else {
            // Sentences before the last one are stored as premises too; the question tells them
            // apart from an argument's.
            formula_.premises.push_back(root);
            expect_operand_ = true;
        }
    }

    void PushOperand(NodeId id) {
        operands_.push_back(id);
        expect_operand_ = false;
    }

    // Applies the top operator to the newest operands. The top must be a connective, never an open
    // bracket, which the callers' loops check.
    void Reduce() {
        Op op = OperatorOf(operators_.back().kind);
        operators_.pop_back();
        NodeId right = operands_.back();
        if (op == Op::Not) {
            // The unused right operand is always 0, so that equal negations match in the table.
            operands_.back() = table_.Get(Op::Not, right, 0);
            return;
        }
        operands_.pop_back();
        // The left operand was pushed earlier and now lies on top; the result replaces it.
        operands_.back() = table_.Get(op, operands_.back(), right);
    }

    NodeId Variable(std::string_view name) {
        // Numbers follow first appearance for now. The names are views into the input texts, which
        // must stay alive until the names are copied.
        auto [it, added] = variable_ids_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
        if (added) names_.push_back(name);
        return table_.Get(Op::Var, it->second, 0);
    }

    // Numbers the variables in natural order, now that all are known.
    void NameVariables() {
        // order lists provisional numbers by rank and index is its inverse. With B10 read first
        // (0) and B2 second (1), order starts with 1, so index[1] = 0 and index[0] = 1.
        std::vector<std::uint32_t> order(names_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return NaturalLess(names_[a], names_[b]); });
        std::vector<std::uint32_t> index(names_.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) {
            index[order[i]] = i;
            formula_.variables.emplace_back(names_[order[i]]);
        }
        // This changes the fields the table hashes, so no node may be looked up afterwards.
        for (Node& node : formula_.nodes)
            if (node.op == Op::Var) node.left = index[node.left];
    }

    const std::vector<std::string_view>& texts_;
    Lexer lexer_;
    Formula formula_;
    // Must be declared after formula_, whose node list it refers to from construction on.
    NodeTable table_;
    bool one_formula_each_;
    std::vector<NodeId> operands_;
    std::vector<Token> operators_;
    std::unordered_map<std::string_view, std::uint32_t> variable_ids_;
    std::vector<std::string_view> names_;
    std::optional<Token> comma_;  // the first comma
    std::optional<Token> entails_;
    std::optional<Token> semicolon_;  // the first semicolon
    // True at the start of a part and after an operator; false once an operand is complete.
    bool expect_operand_ = true;
};

}  // namespace

Formula Parse(std::string_view text) {
    std::vector<std::string_view> texts{text};
    std::size_t part = 0;
    // The part index is needed by Run but carries no news when there is one text.
    return Parser(texts, false).Run(part);
}

Formula ParseTogether(const std::vector<std::string_view>& texts, Question question, std::size_t* failed) {
    std::size_t part = 0;
    try {
        // Must come before the parser is built, which reads the first text in its constructor.
        if (texts.empty()) throw FormulaError(0, "no formula");
        Formula formula = Parser(texts, true).Run(part);
        // Replaces the question EndPart chose; all formulas but the last are in premises and the
        // last is the conclusion.
        formula.question = question;
        return formula;
    } catch (const FormulaError&) {
        // failed is written only on failure and may be null; it receives the index of the
        // offending text, counted from 0.
        if (failed) *failed = part;
        throw;
    }
}

}  // namespace logic
