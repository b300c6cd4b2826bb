// The first-order language: predicates applied to terms (F(a, b), or Fab as the textbooks
// write it), identity, the quantifiers (∀x, ∃x, (∀x), (x), forall x, exists x) and the
// connectives as the propositional language spells them. A question reads as first-order only
// when something in it is; every fault is named with its column.
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "models/first_order.h"

namespace models {

namespace {

// Reads a text into a Question by recursive descent, in two stages: Lex cuts the whole text into
// tokens, then Parser::Run looks through them for a first-order sign before it builds a node.
// Formula calls Binary for the connectives, Binary calls Unary for their operands, and Unary goes
// back to Formula at a bracket or on to Atom at a capital. Parts enter the node list before the
// node that joins them, so a node's indices point backwards. The variables bound at the current
// place are kept in scope_, which TermOf consults to refuse a free one. A fault leaves by
// exception, perhaps with the question partly filled.
enum class Tok { Unknown, Open, Close, Comma, Semicolon, Entails, Not, And, Or, Imp, Eqv, True, False, Equal, NotEqual, ForAll, Exists, Word, Capital, End };

// The views point into the text being read or into kSpellings, so a token must not outlive the
// caller's text.
struct Token {
    Tok kind;
    std::size_t at;  // byte offset
    std::string_view text;
    std::string_view compact;  // a capital's terms written after it, as in "Rab"
};

struct Spelling {
    std::string_view text;
    Tok kind;
};

// Longer spellings before their prefixes.
constexpr Spelling kSpellings[] = {
    {"<->", Tok::Eqv},  {"<=>", Tok::Eqv},      {"\u2194", Tok::Eqv},    {"\u2261", Tok::Eqv},    {"->", Tok::Imp},
    {"=>", Tok::Imp},   {"\u2192", Tok::Imp},   {"\u2283", Tok::Imp},    {"&&", Tok::And},        {"&", Tok::And},
    {"\u2227", Tok::And}, {"\u00B7", Tok::And}, {"|=", Tok::Entails},    {"||", Tok::Or},         {"|", Tok::Or},
    {"\u2228", Tok::Or},  {"\u00AC", Tok::Not}, {"~", Tok::Not},         {"\u223C", Tok::Not},    {"!=", Tok::NotEqual},
    {"!", Tok::Not},      {"\u2260", Tok::NotEqual}, {"=", Tok::Equal},  {"\u22A8", Tok::Entails}, {"\u2234", Tok::Entails},
    {"\u22A4", Tok::True}, {"\u22A5", Tok::False}, {"\u2200", Tok::ForAll}, {"\u2203", Tok::Exists}, {"(", Tok::Open},
    {"[", Tok::Open},     {"{", Tok::Open},     {")", Tok::Close},       {"]", Tok::Close},       {"}", Tok::Close},
    {",", Tok::Comma},    {";", Tok::Semicolon}, {"1", Tok::True},       {"0", Tok::False},
};

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A name: a to r, then digits or "_"; a variable: s to z, the same.
bool IsTermWord(std::string_view w) {
    // One letter at most: "a1" and "x_" pass, "ab" and "forall" do not. The test for empty comes
    // first, as begin() + 1 needs a character to step over.
    return !w.empty() && IsLower(w[0]) && std::all_of(w.begin() + 1, w.end(), [](char c) { return IsDigit(c) || c == '_'; });
}
bool IsVariableWord(std::string_view w) { return IsTermWord(w) && w[0] >= 's'; }

// Throws nothing for a character it does not know: that becomes an Unknown token, and Unary names
// it if the parse reaches it.
std::vector<Token> Lex(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        if (IsBlank(c)) {
            ++at;
            continue;
        }
        if (IsLower(c)) {
            // The whole run is taken before it is compared with the keywords, so "order" is one
            // word and not "or" with "der" after it. The quantifier words stay plain words here,
            // since what follows them decides whether they quantify.
            std::size_t end = at + 1;
            while (end < text.size() && (IsLower(text[end]) || IsDigit(text[end]) || text[end] == '_')) ++end;
            std::string_view word = text.substr(at, end - at);
            Tok kind = Tok::Word;
            if (word == "not") kind = Tok::Not;
            else if (word == "and") kind = Tok::And;
            else if (word == "or") kind = Tok::Or;
            else if (word == "implies") kind = Tok::Imp;
            else if (word == "iff") kind = Tok::Eqv;
            else if (word == "true") kind = Tok::True;
            else if (word == "false") kind = Tok::False;
            tokens.push_back({kind, at, word, {}});
            at = end;
            continue;
        }
        if (IsUpper(c)) {
            std::size_t end = at + 1;
            while (end < text.size() && (IsDigit(text[end]) || text[end] == '_')) ++end;
            // With a digit or "_" after it, as in "V1", end has moved further and the V is an
            // ordinary capital.
            if (c == 'V' && end == at + 1) {  // "or", and never a predicate: "FaVGb" is F(a) ∨ G(b)
                tokens.push_back({Tok::Or, at, text.substr(at, 1), {}});
                ++at;
                continue;
            }
            // Lowercase letters right against a capital are its terms: "R2ab1" gives the text "R2"
            // and the compact part "ab1". A keyword is no exception, so "P or Q" needs the space
            // before "or".
            std::size_t terms = end;
            while (terms < text.size() && (IsLower(text[terms]) || (terms > end && (IsDigit(text[terms]) || text[terms] == '_')))) ++terms;
            tokens.push_back({Tok::Capital, at, text.substr(at, end - at), text.substr(end, terms - end)});
            at = terms;
            continue;
        }
        bool found = false;
        // The first entry that matches wins, which is why the table's order matters: with "!"
        // ahead of "!=", "a != b" would lex as a negation and an identity sign.
        for (const Spelling& s : kSpellings)
            if (text.substr(at, s.text.size()) == s.text) {
                // A 0 or 1 run together with a letter or another digit is no truth value. Leaving
                // the loop with found still false makes it an Unknown token.
                if (IsDigit(c) && at + 1 < text.size() && (IsDigit(text[at + 1]) || IsLower(text[at + 1]) || IsUpper(text[at + 1]))) break;
                tokens.push_back({s.kind, at, s.text, {}});
                at += s.text.size();
                found = true;
                break;
            }
        if (!found) {  // refused only if the text is first-order: otherwise another reader names it
            // Takes the UTF-8 continuation bytes along with the first, so a message quotes a whole
            // character.
            std::size_t end = at + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            tokens.push_back({Tok::Unknown, at, text.substr(at, end - at), {}});
            at = end;
        }
    }
    // There is thus at least one token, which the size() - 1 in Peek and Next relies on. Its
    // offset is the text's length, so a fault at the end gets the column just after the last
    // character.
    tokens.push_back({Tok::End, text.size(), {}, {}});
    return tokens;
}

// Bounds two depths that grow apart: the parser's own recursion, checked in Formula and Unary, and
// the height of the node tree, checked in Add. Brackets deepen the first without adding a node; a
// long P ∧ Q ∧ R ∧ … deepens the second while the recursion stays flat.
constexpr int kDeepest = 2000;

class Parser {
public:
    // The question must come in empty: the index maps and depths_ start empty and have to match
    // its lists from the first entry on.
    Parser(std::string_view text, Question& q) : text_(text), q_(q), tokens_(Lex(text)) {}

    // Whether anything in the text is first-order; the question read when it is.
    bool Run(bool always) {
        for (const Token& t : tokens_)
            first_order_ |= t.kind == Tok::ForAll || t.kind == Tok::Exists || t.kind == Tok::Equal || t.kind == Tok::NotEqual ||
                            (t.kind == Tok::Capital && !t.compact.empty());
        // These signs need two neighbouring tokens. A capital counts when the bracket touches it,
        // which the offsets tell: "F(" does and "F (" does not. A word such as "all" counts when a
        // variable comes next.
        for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
            first_order_ |= tokens_[i].kind == Tok::Capital && tokens_[i + 1].kind == Tok::Open && tokens_[i + 1].at == tokens_[i].at + tokens_[i].text.size();
            first_order_ |= tokens_[i].kind == Tok::Word && (tokens_[i].text == "forall" || tokens_[i].text == "all" || tokens_[i].text == "exists" ||
                                                             tokens_[i].text == "some") && tokens_[i + 1].kind == Tok::Word && IsVariableWord(tokens_[i + 1].text);
        }
        // Nothing has been added to the question yet, so a false answer leaves it as it came.
        if (!first_order_ && !always) return false;
        std::vector<int> roots{Formula(0)};
        Tok separator = Tok::End;
        while (Peek().kind == Tok::Comma || Peek().kind == Tok::Semicolon) {
            // End stands for "no separator so far"; the first one met sets the kind that the rest
            // must share.
            if (separator != Tok::End && Peek().kind != separator) throw Fault(Peek(), "\",\" lists an argument's premises and \";\" sentences: not both");
            separator = Next().kind;
            roots.push_back(Formula(0));
        }
        if (Peek().kind == Tok::Entails) {
            if (separator == Tok::Semicolon) throw Fault(Peek(), "sentences separated by \";\" have no conclusion");
            Next();
            q_.question = logic::Question::Argument;
            q_.premises = roots;
            q_.conclusion = Formula(0);
        } else if (separator == Tok::Comma) {
            throw Fault(Peek(), "\"|=\" and a conclusion after the premises");
        } else if (separator == Tok::Semicolon) {
            q_.question = logic::Question::Consistency;
            // The last sentence goes into the conclusion, so Roots() gives the set back in its
            // written order.
            q_.conclusion = roots.back();
            roots.pop_back();
            q_.premises = roots;
        } else {
            q_.question = logic::Question::Formula;
            q_.conclusion = roots.front();
        }
        // Formula stops at the first token that cannot continue it, so leftovers show up here: the
        // second atom of "F(a) G(b)", or a bracket closed once too often.
        if (Peek().kind != Tok::End) throw Fault(Peek(), "a connective expected, found " + Found(Peek()));
        return true;
    }

private:
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes: in "∀x" the x is at byte
    // 3 and in column 2.
    std::size_t Column(std::size_t byte) const {
        std::size_t n = 1;
        for (std::size_t i = 0; i < byte; ++i) n += (static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80;
        return n;
    }
    FirstOrderError Fault(const Token& t, const std::string& what) const { return FirstOrderError(Column(t.at), what); }
    static std::string Found(const Token& t) { return t.kind == Tok::End ? "the end of the formula" : "\"" + std::string(t.text) + "\""; }
    // Looking past the end gives the End token again, so callers can look ahead without a check.
    // The references stay good after at_ moves, because tokens_ does not change once it is built.
    const Token& Peek(std::size_t ahead = 0) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }
    const Token& Next() { return tokens_[std::min(at_++, tokens_.size() - 1)]; }

    // A node, as deep as its deepest part and one more: the evaluator, the printer and the
    // search walk a question by recursion, so its depth is bounded here, with its place.
    int Add(Node node) {
        // A leaf has depth 1. The parts are already in the list, so their depths can be looked up
        // instead of walking the tree again.
        int depth = 1;
        for (int part : {node.left, node.right})
            if (part >= 0) depth = std::max(depth, depths_[static_cast<std::size_t>(part)] + 1);
        if (depth > kDeepest)
            throw Fault(Peek(), "the formula is nested more than " + std::to_string(kDeepest) +
                                    " connectives deep here; a first-order question is read up to that depth");
        // Both lists grow together, after the check that may throw, so depths_[i] belongs to
        // nodes[i].
        q_.nodes.push_back(std::move(node));
        depths_.push_back(depth);
        return static_cast<int>(q_.nodes.size()) - 1;
    }

    // Any other token gives 0, below the least of 1 that Binary starts from, and so ends its loop.
    static int Binding(Tok kind) {
        switch (kind) {
            case Tok::And: return 4;
            case Tok::Or: return 3;
            case Tok::Imp: return 2;
            case Tok::Eqv: return 1;
            default: return 0;
        }
    }

    // Connectives by how tightly they bind; → groups to the right.
    int Formula(int depth) {
        if (depth > kDeepest) throw Fault(Peek(), "brackets nested more than " + std::to_string(kDeepest) + " deep in a first-order formula");
        return Binary(1, depth);
    }

    // Reads an operand, then takes connectives that bind at least as tightly as `least`. In P ∧ Q
    // ∨ R the ∧ asks for a right side of 5 or more and gets Q alone; the loop then meets ∨ and
    // makes (P ∧ Q) ∨ R.
    int Binary(int least, int depth) {
        int left = Unary(depth);
        while (Binding(Peek().kind) >= least) {
            Tok op = Next().kind;
            int bind = Binding(op);
            // Asking → for its own strength again lets the right side take the next →, so P → Q →
            // R is P → (Q → R). The others ask for one more, which leaves a repeat to the loop and
            // groups it to the left.
            int right = Binary(op == Tok::Imp ? bind : bind + 1, depth + 1);
            Kind kind = op == Tok::And ? Kind::And : op == Tok::Or ? Kind::Or : op == Tok::Imp ? Kind::Imp : Kind::Eqv;
            left = Add({kind, left, right, -1, {}});
        }
        return left;
    }

    int Unary(int depth) {
        // Here a run of ¬ and quantifiers, as well as brackets, goes deeper.
        if (depth > kDeepest)
            throw Fault(Peek(), "brackets, negations and quantifiers nested more than " + std::to_string(kDeepest) + " deep in a first-order formula");
        const Token& t = Peek();
        if (t.kind == Tok::Not) {
            Next();
            // The operand is a Unary and not a Formula, so ¬P ∧ Q is (¬P) ∧ Q.
            return Add({Kind::Not, Unary(depth + 1), -1, -1, {}});
        }
        // Must come before the test for a bracket, since (∀x) and (x) open with one too.
        // Quantifier moves on only when it has found a quantifier; otherwise t is still the
        // current token.
        if (std::optional<std::pair<Kind, const Token*>> quantifier = Quantifier()) {
            const Token& variable = *quantifier->second;
            if (!IsVariableWord(variable.text)) {
                if (IsTermWord(variable.text)) throw Fault(variable, std::string(variable.text) + " is a name: a quantifier binds a variable, s to z");
                throw Fault(variable, "a variable (s to z) after the quantifier, found " + Found(variable));
            }
            int v = VariableIndex(variable.text);
            // Refuses ∀x ∃x F(x), while ∀x F(x) ∧ ∃x G(x) is accepted, as the first x has left the
            // scope by then. Both quantifiers then share one variable index.
            if (std::find(scope_.begin(), scope_.end(), v) != scope_.end())
                throw Fault(variable, std::string(variable.text) + " is quantified again inside its own scope");
            scope_.push_back(v);
            // The scope is a Unary, so ∀x F(x) → G(a) is (∀x F(x)) → G(a); a wider scope needs
            // brackets.
            int body = Unary(depth + 1);
            scope_.pop_back();
            return Add({quantifier->first, body, -1, v, {}});
        }
        if (t.kind == Tok::Open) {
            Next();
            int inner = Formula(depth + 1);
            // The fault is placed at the opening bracket, not where the closing one was missed.
            if (Peek().kind != Tok::Close) throw Fault(t, "this \"" + std::string(t.text) + "\" is never closed");
            Next();
            return inner;
        }
        if (t.kind == Tok::True || t.kind == Tok::False) {
            Next();
            return Add({t.kind == Tok::True ? Kind::True : Kind::False, -1, -1, -1, {}});
        }
        if (t.kind == Tok::Capital) return Atom();
        if (t.kind == Tok::Word) {
            // Identity is recognised from its second token, before the word is judged as a term.
            // There is no node kind for ≠: a ≠ b becomes a Not over an Equal, and the printer
            // turns that pair back.
            if (Peek(1).kind == Tok::Equal || Peek(1).kind == Tok::NotEqual) {
                Term left = TermOf(Next());
                bool negated = Next().kind == Tok::NotEqual;
                const Token& other = Peek();
                if (other.kind != Tok::Word) throw Fault(other, "a name or variable after \"=\", found " + Found(other));
                Term right = TermOf(Next());
                int equal = Add({Kind::Equal, -1, -1, -1, {left, right}});
                return negated ? Add({Kind::Not, equal, -1, -1, {}}) : equal;
            }
            if (Peek(1).kind == Tok::Open && Peek(1).at == t.at + t.text.size())
                throw Fault(t, std::string(t.text) + "(…): function symbols are not part of this language");
            // Variables are tested first because IsTermWord accepts them as well.
            if (IsVariableWord(t.text)) throw Fault(t, std::string(t.text) + " is a variable here; a formula, or a term with \"=\", belongs at this place");
            if (IsTermWord(t.text)) throw Fault(t, std::string(t.text) + " is a name here; a sentence letter is a capital");
            throw Fault(t, std::string(t.text) + ": in a first-order formula a sentence letter is a capital");
        }
        if (t.kind == Tok::Unknown) throw Fault(t, "\"" + std::string(t.text) + "\" is not part of the language");
        throw Fault(t, "a formula expected, found " + Found(t));
    }

    // ∀x, ∃x, (∀x), (∃x), (x) before a formula, forall x, all x, exists x, some x.
    std::optional<std::pair<Kind, const Token*>> Quantifier() {
        const Token& t = Peek();
        if (t.kind == Tok::ForAll || t.kind == Tok::Exists) {
            Next();
            // Returns whatever token follows the sign, even End; Unary checks that it is a
            // variable.
            return std::pair{t.kind == Tok::ForAll ? Kind::ForAll : Kind::Exists, &Next()};
        }
        if (t.kind == Tok::Word && (t.text == "forall" || t.text == "all" || t.text == "exists" || t.text == "some") && Peek(1).kind == Tok::Word &&
            IsVariableWord(Peek(1).text)) {
            Next();
            return std::pair{t.text == "forall" || t.text == "all" ? Kind::ForAll : Kind::Exists, &Next()};
        }
        if (t.kind == Tok::Open) {
            // The closing bracket has to follow at once. "(∀x F(x))" fails this test and is read
            // as a bracketed formula.
            if ((Peek(1).kind == Tok::ForAll || Peek(1).kind == Tok::Exists) && Peek(2).kind == Tok::Word && Peek(3).kind == Tok::Close) {
                Kind kind = Peek(1).kind == Tok::ForAll ? Kind::ForAll : Kind::Exists;
                const Token* variable = &Peek(2);
                at_ += 4;
                return std::pair{kind, variable};
            }
            // "(x)" followed directly by a formula.
            Tok after = Peek(3).kind;
            // What follows decides, as (x) could also be a misplaced term in brackets; without a
            // formula opening after it, Unary reads the bracket and reports the variable.
            if (Peek(1).kind == Tok::Word && IsVariableWord(Peek(1).text) && Peek(2).kind == Tok::Close &&
                (after == Tok::Open || after == Tok::Not || after == Tok::ForAll || after == Tok::Exists || after == Tok::Capital)) {
                const Token* variable = &Peek(1);
                at_ += 3;
                return std::pair{Kind::ForAll, variable};
            }
        }
        return std::nullopt;
    }

    int Atom() {
        const Token& t = Next();
        std::vector<Term> terms;
        if (!t.compact.empty()) {
            // Each term one letter, then digits or "_".
            std::string_view rest = t.compact;
            // Follows the byte offset through the compact part, so a fault in "Rab" points at the
            // a or b concerned and not at the R.
            std::size_t at = t.at + t.text.size();
            while (!rest.empty()) {
                std::size_t length = 1;
                while (length < rest.size() && (IsDigit(rest[length]) || rest[length] == '_')) ++length;
                terms.push_back(TermOf(Token{Tok::Word, at, rest.substr(0, length), {}}));
                at += length;
                rest.remove_prefix(length);
            }
        } else if (Peek().kind == Tok::Open && Peek().at == t.at + t.text.size()) {
            const Token& open = Next();
            // At least one term is read, so "F()" is a fault at its closing bracket. The second
            // half of the loop's condition is there to step over the comma just seen; these commas
            // therefore never reach Run as separators.
            do {
                const Token& term = Peek();
                if (term.kind != Tok::Word) throw Fault(term, "a name or a variable expected, found " + Found(term));
                Next();
                if (Peek().kind == Tok::Open && Peek().at == term.at + term.text.size())
                    throw Fault(term, std::string(term.text) + "(…): function symbols are not part of this language");
                terms.push_back(TermOf(term));
            } while (Peek().kind == Tok::Comma && Next().kind == Tok::Comma);
            if (Peek().kind != Tok::Close) throw Fault(open, "this \"(\" is never closed");
            Next();
        }
        // Letters and predicates have separate lists, so a bare F and F(a) can stand in one
        // question as different symbols.
        if (terms.empty()) return Add({Kind::Letter, -1, -1, Index(q_.letters, t.text), {}});
        int predicate = Index(q_.predicates, t.text);
        // An index equal to the size of places means Index has just added the predicate, so places
        // and first_use_ gain their entry now. Later uses must agree: F(a) ∧ F(a, b) is refused at
        // column 8, with column 1 named as the first use.
        if (static_cast<std::size_t>(predicate) >= q_.places.size()) {
            q_.places.push_back(static_cast<int>(terms.size()));
            first_use_.push_back(Column(t.at));
        } else if (q_.places[static_cast<std::size_t>(predicate)] != static_cast<int>(terms.size())) {
            int had = q_.places[static_cast<std::size_t>(predicate)];
            throw Fault(t, std::string(t.text) + " has " + std::to_string(had) + (had == 1 ? " place" : " places") + " at column " +
                               std::to_string(first_use_[static_cast<std::size_t>(predicate)]) + " and " + std::to_string(terms.size()) + " here");
        }
        return Add({Kind::Atom, -1, -1, predicate, std::move(terms)});
    }

    Term TermOf(const Token& t) {
        if (!IsTermWord(t.text)) throw Fault(t, std::string(t.text) + " is no term: a name is a to r, a variable s to z, each with digits or \"_\" after it");
        if (!IsVariableWord(t.text)) return Index(q_.names, t.text);
        int v = VariableIndex(t.text);
        if (std::find(scope_.begin(), scope_.end(), v) == scope_.end())
            throw Fault(t, std::string(t.text) + " is not bound by a quantifier");
        // Variables go below zero to share one int with names: variable 0 is -1 and variable 1 is
        // -2, which VariableOf undoes.
        return -1 - v;
    }

    int VariableIndex(std::string_view name) { return Index(q_.variables, name); }

    // A symbol's index in its list, found through a map kept beside each list: a text of
    // thousands of names is read in time linear in its length.
    int Index(std::vector<std::string>& list, std::string_view name) {
        std::unordered_map<std::string, int>& index = indices_[&list];
        // The list's size before the insertion is the index a new symbol will get; a known symbol
        // keeps its old one. This holds as long as nothing but Index adds to these lists.
        auto [at, added] = index.try_emplace(std::string(name), static_cast<int>(list.size()));
        if (added) list.emplace_back(name);
        return at->second;
    }

    std::string_view text_;
    Question& q_;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    bool first_order_ = false;
    // Indices of the variables whose quantifiers enclose the current place, outermost first.
    std::vector<int> scope_;
    std::vector<std::size_t> first_use_;
    std::vector<int> depths_;
    // Keyed by the address of the question's own list, which stays put while the parser runs.
    std::map<const std::vector<std::string>*, std::unordered_map<std::string, int>> indices_;
};

}  // namespace

// Letters, names and identity leave no entry in places, so a question without predicates is
// monadic too.
bool Question::Monadic() const {
    return std::all_of(places.begin(), places.end(), [](int p) { return p <= 1; });
}

bool ReadFirstOrder(std::string_view text, Question& question, bool always) {
    // Clears what an earlier reading left. The text must therefore not be a view into this same
    // question.
    question = Question{};
    return Parser(text, question).Run(always);
}

}  // namespace models
