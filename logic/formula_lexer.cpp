#include "logic/formula_lexer.h"

#include <array>
#include <cstdio>
#include <string>

#include "logic/formula_error.h"

namespace logic {

namespace {

struct Spelling {
    std::string_view text;
    TokenKind kind;
};

// Longer spellings before their prefixes, so that "<->" wins over "<" and "||" over "|".
constexpr std::array<Spelling, 26> kSpellings{{
    {"<->", TokenKind::Eqv},    {"<=>", TokenKind::Eqv},    {"\u2194", TokenKind::Eqv},
    {"\u2261", TokenKind::Eqv}, {"->", TokenKind::Imp},     {"=>", TokenKind::Imp},
    {"\u2192", TokenKind::Imp}, {"&&", TokenKind::And},     {"&", TokenKind::And},
    {"\u2227", TokenKind::And}, {"|=", TokenKind::Entails}, {"||", TokenKind::Or},
    {"|", TokenKind::Or},       {"V", TokenKind::Or},       {"\u2228", TokenKind::Or},
    {"\u00AC", TokenKind::Not}, {"~", TokenKind::Not},      {"!", TokenKind::Not},
    {"\u22A8", TokenKind::Entails}, {"\u22A4", TokenKind::True}, {"\u22A5", TokenKind::False},
    {"(", TokenKind::Open},     {")", TokenKind::Close},    {",", TokenKind::Comma},
    {"1", TokenKind::True},     {"0", TokenKind::False},
}};

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsWordChar(char c) { return IsLower(c) || (c >= '0' && c <= '9') || c == '_'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not UTF-8.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(at);
    if (b < 0x80) return 1;
    std::size_t n;
    unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    else return 0;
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

std::string Shown(std::string_view symbol) {
    unsigned char b = static_cast<unsigned char>(symbol.front());
    if (b < 0x20 || b == 0x7F) return "character " + Hex(b);
    return "symbol \"" + std::string(symbol) + "\"";
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0, n; at < text.size(); at += n)
        if ((n = Utf8Length(text, at)) == 0) return false;
    return true;
}

Lexer::Lexer(std::string_view text) : text_(text) {
    // Four bytes at most a character: a longer text cannot be within the limit.
    if (text.size() > 4 * kMaxFormulaLength)
        throw FormulaError(0, "formula longer than " + std::to_string(kMaxFormulaLength) + " characters");
}

Token Lexer::Next() {
    std::string_view text = text_;
    std::size_t& at = at_;
    std::size_t& column = column_;
    auto make = [&](TokenKind kind, std::size_t bytes, std::size_t characters) {
        Token token{kind, column, text.substr(at, bytes)};
        at += bytes;
        column += characters;
        return token;
    };
    while (at < text.size()) {
        if (column > kMaxFormulaLength)
            throw FormulaError(0, "formula longer than " + std::to_string(kMaxFormulaLength) + " characters");
        char c = text[at];
        if (IsBlank(c)) {
            ++at;
            ++column;
            continue;
        }
        if (IsLower(c)) {
            std::size_t end = at + 1;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            std::string_view word = text.substr(at, end - at);
            TokenKind kind = word == "not" ? TokenKind::Not
                             : word == "and" ? TokenKind::And
                             : word == "or"  ? TokenKind::Or
                                             : TokenKind::Variable;
            return make(kind, word.size(), word.size());
        }
        std::size_t length = Utf8Length(text, at);
        if (length == 0)
            throw FormulaError(column, "byte " + Hex(static_cast<unsigned char>(c)) + " is not UTF-8");
        for (const Spelling& s : kSpellings) {
            if (s.text.front() != c || text.substr(at, s.text.size()) != s.text) continue;
            // "10" or "1a" is no constant followed by something, but one unknown word.
            if (c >= '0' && c <= '9' && at + 1 < text.size() && IsWordChar(text[at + 1])) break;
            return make(s.kind, s.text.size(), CharacterCount(s.text));
        }
        if (c >= '0' && c <= '9') {
            std::size_t end = at;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            throw FormulaError(column, "unknown constant \"" + std::string(text.substr(at, end - at)) +
                                           "\" (the constants are 1 and 0)");
        }
        if (c >= 'A' && c <= 'Z')
            throw FormulaError(column, "unknown symbol \"" + std::string(1, c) +
                                           "\" (variables begin with a lowercase letter)");
        throw FormulaError(column, "unknown " + Shown(text.substr(at, length)));
    }
    return Token{TokenKind::End, column, {}};
}

}  // namespace logic
