/*
 * Turns the text of a formula into tokens and refuses what it cannot read with a FormulaError that
 * names a column. Lexer::Next works from the byte at at_: blanks, lowercase words and capital
 * letters are settled first, then the byte must begin a UTF-8 sequence, and the symbol tables are
 * searched. at_ counts bytes and column_ counts characters, so both must move together. The tables
 * of words and symbols also serve the hints in messages and IsLanguageWord.
 */
#include "logic/formula_lexer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "logic/formula_error.h"

namespace logic {

namespace {

// One way to write a token. The text must not be empty, because Next calls front() on it; an array
// declared longer than its list would be filled up with empty ones.
struct Spelling {
    std::string_view text;
    TokenKind kind;
};

// Longer spellings before their prefixes, so that "<->" wins over "<" and "||" over "|".
constexpr std::array<Spelling, 39> kSpellings{{
    {"<->", TokenKind::Eqv},        {"<=>", TokenKind::Eqv},        {"\u2194", TokenKind::Eqv},
    {"\u2261", TokenKind::Eqv},     {"->", TokenKind::Imp},         {"=>", TokenKind::Imp},
    {"\u2192", TokenKind::Imp},     {"\u2283", TokenKind::Imp},     {"&&", TokenKind::And},
    {"&", TokenKind::And},          {"\u2227", TokenKind::And},     {"\u00B7", TokenKind::And},
    {"\u2022", TokenKind::And},     {"|=", TokenKind::Entails},     {"||", TokenKind::Or},
    {"|", TokenKind::Or},           {"\u2228", TokenKind::Or},      {"\u2295", TokenKind::Xor},
    {"\u22BB", TokenKind::Xor},     {"\u2191", TokenKind::Nand},    {"\u2193", TokenKind::Nor},
    {"\u00AC", TokenKind::Not},     {"~", TokenKind::Not},          {"\u223C", TokenKind::Not},
    {"!", TokenKind::Not},          {"\u22A8", TokenKind::Entails}, {"\u2234", TokenKind::Entails},
    {"\u22A4", TokenKind::True},    {"\u22A5", TokenKind::False},   {"(", TokenKind::Open},
    {"[", TokenKind::Open},         {"{", TokenKind::Open},         {")", TokenKind::Close},
    {"]", TokenKind::Close},        {"}", TokenKind::Close},        {",", TokenKind::Comma},
    {";", TokenKind::Semicolon},    {"1", TokenKind::True},         {"0", TokenKind::False},
}};

// The words of the language, all in lower case.
constexpr std::array<Spelling, 10> kWords{{
    {"not", TokenKind::Not}, {"and", TokenKind::And}, {"or", TokenKind::Or}, {"xor", TokenKind::Xor},
    {"nand", TokenKind::Nand}, {"nor", TokenKind::Nor}, {"implies", TokenKind::Imp}, {"iff", TokenKind::Eqv},
    {"true", TokenKind::True}, {"false", TokenKind::False},
}};

// Other notations' symbols, refused with the connective they stand for elsewhere.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kForeign{{
    {"-->", "implies"}, {"==", "iff"}, {"=", "iff"}, {"^", "and"}, {"*", "and"}, {"+", "or"}, {"\u22A2", "entails"},
}};

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Capitals are left out, so "pQ" reads as the letter p and then the letter Q.
bool IsWordChar(char c) { return IsLower(c) || IsDigit(c) || c == '_'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not UTF-8.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(at);
    if (b < 0x80) return 1;
    std::size_t n;
    // The narrowed ranges refuse overlong forms (after E0 and F0), surrogates (after ED) and code
    // points past U+10FFFF (after F4). The arrow E2 86 92 keeps the full range and gives 3.
    unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    // A sequence cut off by the end of the text is refused here, before the reads below could pass
    // that end.
    if (at + n > s.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return n;
}

std::string Hex(unsigned char b) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", b);
    return buffer;
}

// A control character would be invisible in a message, so its code is given instead: a byte 7
// becomes "character 0x07". The symbol must not be empty.
std::string Shown(std::string_view symbol) {
    unsigned char b = static_cast<unsigned char>(symbol.front());
    if (b < 0x20 || b == 0x7F) return "character " + Hex(b);
    return "symbol \"" + std::string(symbol) + "\"";
}

// A capital letter followed by letters: no name of the language, with what was likely meant.
[[noreturn]] void RefuseCapitalWord(std::size_t column, std::string_view word) {
    std::string lower;
    bool capitals = true;
    for (char c : word) {
        lower += IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        // Digits and "_" leave this true; only a lowercase letter clears it.
        capitals = capitals && !IsLower(c);
    }
    std::string hint;
    // Looked up before the hint for joined capitals, or "AND" would be answered with "write A &
    // N".
    for (const Spelling& w : kWords)
        if (w.text == lower) hint = "the word \"" + lower + "\" is written in lower case";
    // "PQ" gets "write P & Q"; "P1Q" has a digit second and falls through to the lowercase name
    // "p1q".
    if (hint.empty() && capitals && word.size() >= 2 && IsUpper(word[1]))
        hint = "write " + std::string(1, word[0]) + " & " + std::string(1, word[1]) + ", or a lowercase name";
    if (hint.empty()) hint = "write a lowercase name such as \"" + lower + "\"";
    throw FormulaError(column, "\"" + std::string(word) + "\" is no name: a capital letter is followed only by digits "
                               "or \"_\"; " + hint);
}

}  // namespace

// Gives an empty view for a word not listed here, so a new meaning in kForeign needs its line here
// too.
std::string_view SpellingsOf(std::string_view connective) {
    if (connective == "not") return "~, \u00AC or not";
    if (connective == "and") return "&, \u2227 or and";
    if (connective == "or") return "V, |, \u2228 or or";
    if (connective == "implies") return "->, \u2192 or implies";
    if (connective == "iff") return "<->, \u2194 or iff";
    if (connective == "entails") return "|=, \u22A8 or \u2234";
    return {};
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Compares exactly, so "And" is not found. ReadClauseText's scanner asks this to keep a keyword
// from being taken as a letter, from the same table Next uses.
bool IsLanguageWord(std::string_view word) {
    return std::any_of(kWords.begin(), kWords.end(), [&](const Spelling& w) { return w.text == word; });
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0, n; at < text.size(); at += n)
        if ((n = Utf8Length(text, at)) == 0) return false;
    return true;
}

// Only the view is kept, and tokens point into it: the text must outlive both.
Lexer::Lexer(std::string_view text) : text_(text) {
    // Four bytes at most a character: a longer text cannot be within the limit.
    if (text.size() > 4 * kMaxFormulaLength)
        throw FormulaError(0, "formula longer than " + std::to_string(kMaxFormulaLength) + " characters");
}

Token Lexer::Next() {
    std::string_view text = text_;
    std::size_t& at = at_;
    std::size_t& column = column_;
    // The token takes its column and text before the position moves on. For an arrow, bytes is 3
    // and characters 1.
    auto make = [&](TokenKind kind, std::size_t bytes, std::size_t characters) {
        Token token{kind, column, text.substr(at, bytes)};
        at += bytes;
        column += characters;
        return token;
    };
    auto word_end = [&](std::size_t from, auto is_part) {
        while (from < text.size() && is_part(text[from])) ++from;
        return from;
    };
    while (at < text.size()) {
        // Columns start at 1, so a text of exactly 1,000,000 one-byte symbols leaves the loop at
        // column 1,000,001 without reaching this test.
        if (column > kMaxFormulaLength)
            throw FormulaError(0, "formula longer than " + std::to_string(kMaxFormulaLength) + " characters");
        char c = text[at];
        // A line break counts as one column like any blank; columns run on through the whole text.
        if (IsBlank(c)) {
            ++at;
            ++column;
            continue;
        }
        if (IsLower(c)) {
            std::string_view word = text.substr(at, word_end(at + 1, IsWordChar) - at);
            // The whole word is compared, so "order" stays a variable and is not split after "or".
            TokenKind kind = TokenKind::Variable;
            for (const Spelling& w : kWords)
                if (w.text == word) kind = w.kind;
            return make(kind, word.size(), word.size());
        }
        if (IsUpper(c)) {
            // A sentence letter: a capital and then digits or "_" only. "V" alone is "or".
            std::size_t end = word_end(at + 1, [](char d) { return IsDigit(d) || d == '_'; });
            // Must come before the refusal below: in "p Vq" the V is "or" and q the next token,
            // while "V1" is a letter.
            if (c == 'V' && end == at + 1) return make(TokenKind::Or, 1, 1);
            if (end < text.size() && (IsLower(text[end]) || IsUpper(text[end])))
                RefuseCapitalWord(column, text.substr(at, word_end(at, [](char d) { return IsWordChar(d) || IsUpper(d); }) - at));
            return make(TokenKind::Variable, end - at, end - at);
        }
        std::size_t length = Utf8Length(text, at);
        if (length == 0)
            throw FormulaError(column, "byte " + Hex(static_cast<unsigned char>(c)) + " is not UTF-8");
        for (const Spelling& s : kSpellings) {
            // The first match wins, hence the table's order. Near the end substr gives a shorter
            // piece, which simply compares unequal.
            if (s.text.front() != c || text.substr(at, s.text.size()) != s.text) continue;
            // "10" or "1a" is no constant followed by something, but one unknown word.
            if (IsDigit(c) && at + 1 < text.size() && IsWordChar(text[at + 1])) break;
            return make(s.kind, s.text.size(), CharacterCount(s.text));
        }
        // Reached by "10" through the break above, and by digits with no spelling, such as "2".
        if (IsDigit(c)) {
            std::string_view word = text.substr(at, word_end(at, IsWordChar) - at);
            throw FormulaError(column, "unknown constant \"" + std::string(word) + "\" (the constants are 1 and 0)");
        }
        // Searched after kSpellings, so "=>" has already been taken before "=" is tried; "=="
        // stands before "=" for the same reason.
        for (const auto& [symbol, meaning] : kForeign)
            if (text.substr(at, symbol.size()) == symbol)
                throw FormulaError(column, "unknown symbol \"" + std::string(symbol) + "\"; for \"" +
                                               std::string(meaning) + "\" write " + std::string(SpellingsOf(meaning)));
        // The slice covers the whole sequence, so the message never holds half a character.
        throw FormulaError(column, "unknown " + Shown(text.substr(at, length)));
    }
    // Nothing moves here, so further calls return the same End; an empty text gives it at column
    // 1.
    return Token{TokenKind::End, column, {}};
}

}  // namespace logic
