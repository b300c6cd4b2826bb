#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace logic {

enum class TokenKind {
    Variable, True, False, Not, And, Or, Imp, Eqv, Xor, Nand, Nor, Open, Close, Comma, Semicolon, Entails, End
};

struct Token {
    TokenKind kind;
    std::size_t column;     // in characters, from 1
    std::string_view text;  // as written
};

// The longest formula accepted, in characters.
inline constexpr std::size_t kMaxFormulaLength = 1'000'000;

// Characters, not bytes, of UTF-8 text: every byte but a continuation byte starts one.
std::size_t CharacterCount(std::string_view text);

// Whether a text is well-formed UTF-8.
bool IsUtf8(std::string_view text);
// Whether a lowercase word is one of the language's own ("not", "and", "true", …), not a letter.
bool IsLanguageWord(std::string_view word);

// The byte-order mark that some editors put at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How to write a connective, for messages that meet another notation: "V, |, ∨ or or".
std::string_view SpellingsOf(std::string_view connective);

// Reads a formula's tokens one at a time, then End for ever. Checks that the text is UTF-8
// and not too long; throws FormulaError naming the column of the first thing it cannot read.
class Lexer {
public:
    explicit Lexer(std::string_view text);
    Token Next();

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t column_ = 1;
};

}  // namespace logic
