#include "logic/clause_text.h"

#include <algorithm>
#include <cadical.hpp>
#include <cstdint>

#include "logic/formula_lexer.h"
#include "logic/natural_order.h"

namespace logic {

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::optional<ClauseText> Read() {
        Skip();
        ClauseText read;
        // "~(" begins the negation of the whole; "~a" is a clause's literal.
        std::size_t after = at_ + 1;
        while (after < text_.size() && IsBlank(text_[after])) ++after;
        if (Peek() == '~' && after < text_.size() && text_[after] == '(') {
            at_ = after + 1;
            read.negated = true;
        }
        if (!Conjunction()) return std::nullopt;
        if (read.negated) {
            Skip();
            if (Peek() != ')') return std::nullopt;
            ++at_;
        }
        Skip();
        if (at_ != text_.size() || names_.empty()) return std::nullopt;
        // The letters in the formula's order, as the parser names them.
        std::vector<std::size_t> order(names_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return NaturalLess(names_[a], names_[b]); });
        std::vector<int> rank(names_.size());
        read.variables.reserve(names_.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            rank[order[i]] = static_cast<int>(i) + 1;
            read.variables.emplace_back(names_[order[i]]);
        }
        read.clauses = std::move(literals_);
        for (int& l : read.clauses)
            if (l != 0) l = l > 0 ? rank[l - 1] : -rank[-l - 1];
        return read;
    }

private:
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void Skip() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }

    bool Conjunction() {
        do {
            Skip();
            if (!Clause()) return false;
            Skip();
        } while (Peek() == '&' && ++at_);
        return true;
    }

    bool Clause() {
        bool bracketed = Peek() == '(';
        if (bracketed) ++at_;
        do {
            Skip();
            if (!Literal()) return false;
            Skip();
        } while (bracketed && Peek() == '|' && ++at_);
        literals_.push_back(0);
        if (!bracketed) return true;
        if (Peek() != ')') return false;
        ++at_;
        return true;
    }

    bool Literal() {
        bool negative = Peek() == '~';
        if (negative) {
            ++at_;
            Skip();
        }
        std::size_t start = at_;
        char c = Peek();
        if (IsUpper(c)) {
            ++at_;
            while (IsDigit(Peek()) || Peek() == '_') ++at_;
            if (c == 'V' && at_ == start + 1) return false;  // "or"
            if (IsLower(Peek()) || IsUpper(Peek())) return false;
        } else if (IsLower(c)) {
            while (IsLower(Peek()) || IsDigit(Peek()) || Peek() == '_') ++at_;
            if (IsLanguageWord(text_.substr(start, at_ - start))) return false;
        } else {
            return false;
        }
        int id = IdOf(text_.substr(start, at_ - start));
        literals_.push_back(negative ? -id : id);
        return true;
    }

    // A letter's number, from 1 in the order first seen: an open-addressing table over the
    // names in the text itself, which a text of a million characters fills in milliseconds.
    int IdOf(std::string_view name) {
        if (2 * (names_.size() + 1) > slots_.size()) Grow();
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == 0) {
                names_.push_back(name);
                return slots_[i] = static_cast<int>(names_.size());
            }
            if (names_[static_cast<std::size_t>(slots_[i]) - 1] == name) return slots_[i];
        }
    }

    static std::size_t Hash(std::string_view name) {
        std::uint64_t hash = 14695981039346656037ULL;
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    void Grow() {
        std::vector<int> old(std::max<std::size_t>(64, 2 * slots_.size()), 0);
        old.swap(slots_);
        std::size_t mask = slots_.size() - 1;
        for (std::size_t id = 1; id <= names_.size(); ++id) {
            std::size_t i = Hash(names_[id - 1]) & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = static_cast<int>(id);
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<int> slots_;  // each a letter's number, 0 where free
    std::vector<std::string_view> names_;
    std::vector<int> literals_;
};

// Whether every clause holds under the assignment.
bool Holds(const std::vector<int>& clauses, const Assignment& row) {
    bool clause = false;
    for (int l : clauses) {
        if (l == 0) {
            if (!clause) return false;
            clause = false;
        } else if (!clause) {
            clause = row[static_cast<std::size_t>(std::abs(l) - 1)] == (l > 0);
        }
    }
    return true;
}

// A row where the conjunction is false: all false or all true where either is, else one
// clause's letters all made false and the other letters false; none when every clause holds
// a letter and its negation.
std::optional<Assignment> Falsifier(const ClauseText& text) {
    for (bool guess : {false, true}) {  // as the formula's search guesses first
        Assignment row(text.variables.size(), guess);
        if (!Holds(text.clauses, row)) return row;
    }
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.clauses.size(); ++i) {
        if (text.clauses[i] != 0) continue;
        std::vector<int> clause(text.clauses.begin() + static_cast<std::ptrdiff_t>(begin), text.clauses.begin() + static_cast<std::ptrdiff_t>(i));
        begin = i + 1;
        std::sort(clause.begin(), clause.end(), [](int a, int b) { return std::abs(a) != std::abs(b) ? std::abs(a) < std::abs(b) : a < b; });
        bool both = false;
        for (std::size_t k = 1; k < clause.size() && !both; ++k) both = clause[k] == -clause[k - 1];
        if (both) continue;
        Assignment row(text.variables.size(), false);
        for (int l : clause) row[static_cast<std::size_t>(std::abs(l) - 1)] = l < 0;
        return row;
    }
    return std::nullopt;
}

// A row where the conjunction holds, tried as the formula's search tries it (all false, all
// true, then the solver); none when there is none.
std::optional<Assignment> Model(const ClauseText& text) {
    for (bool guess : {false, true}) {
        Assignment row(text.variables.size(), guess);
        if (Holds(text.clauses, row)) return row;
    }
    CaDiCaL::Solver solver;
    for (int l : text.clauses) solver.add(l);
    if (solver.solve() != 10) return std::nullopt;
    Assignment row(text.variables.size());
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = solver.val(static_cast<int>(i) + 1) > 0;
    return row;
}

}  // namespace

std::optional<ClauseText> ReadClauseText(std::string_view text) {
    if (text.size() > kMaxFormulaLength) return std::nullopt;
    return Scanner(text).Read();
}

Verdict DecideClauseText(const ClauseText& text) {
    Verdict verdict;
    // The formula is the conjunction, or its negation: its rows of each value swap.
    std::optional<Assignment> holds = Model(text);
    std::optional<Assignment> fails = Falsifier(text);
    verdict.falsifying = text.negated ? holds : fails;
    verdict.satisfying = text.negated ? fails : holds;
    verdict.kind = KindOf(Question::Formula, verdict.falsifying.has_value(), verdict.satisfying.has_value());
    return verdict;
}

}  // namespace logic
