#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula.h"

namespace logic {

// The ways a formula is written: `Compact` in the catalogue's symbols with no blanks
// ("¬p&q->pVq"), `Logic` in the logic symbols with blanks around each binary connective
// ("¬p ∧ q → p ∨ q"), `Ascii` in plain ASCII ("~p & q -> p | q", "p xor q").
enum class Symbols { Compact, Logic, Ascii };

// "compact", "logic" or "ascii"; nothing for any other name.
std::optional<Symbols> SymbolsNamed(std::string_view name);

// "compact", "logic" or "ascii": the name SymbolsNamed reads.
std::string_view NameOf(Symbols symbols);

// Writes a subformula with only the parentheses that precedence and associativity need.
// Reading the text back gives the same subformula.
std::string ToText(const Formula& formula, NodeId id, Symbols symbols = Symbols::Compact);

// A subformula as a message quotes it: as ToText writes it, but cut after `most` bytes (at a
// character's end) with "…", and written only that far, however large the formula.
inline constexpr std::size_t kQuoteLength = 200;
std::string Quote(const Formula& formula, NodeId id, Symbols symbols = Symbols::Logic, std::size_t most = kQuoteLength);
// A text cut the same way.
std::string Shortened(std::string text, std::size_t most = kQuoteLength);

// The whole formula: an argument with its premises and "|=", sentences with ";".
std::string ToText(const Formula& formula, Symbols symbols = Symbols::Compact);

// A connective's or constant's symbol in a symbol set, with the blanks around it that the set
// puts there (" ∧ " in Logic, "&" in Compact).
std::string_view Symbol(Op op, Symbols symbols);

// The symbol alone, without the blanks the set puts round it: "∧", "->".
std::string_view SymbolAlone(Op op, Symbols symbols);

// Whether a text ends with a sentence letter ("A", "B2"): a compact "V" after it needs a blank,
// since "AVB" would be no name.
bool EndsWithCapitalName(std::string_view text);

// For every node, the length in characters of ToText, or at most two more a connective.
std::vector<std::uint64_t> TextLengths(const Formula& formula, Symbols symbols = Symbols::Compact);

}  // namespace logic
