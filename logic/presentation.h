#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace logic {

// How truth values are written: inputs 0/1 and values True/False (`Words`), 1/0 everywhere
// (`Digits`), or T/F everywhere (`Letters`), as textbooks do.
enum class ValueStyle { Words, Digits, Letters };

// The rows of a table from all false to all true, or from all true to all false.
enum class RowOrder { FalseFirst, TrueFirst };

// "words", "10" or "TF"; nothing for any other name.
std::optional<ValueStyle> ValueStyleNamed(std::string_view name);
// "false-first" or "true-first".
std::optional<RowOrder> RowOrderNamed(std::string_view name);

// The names that those read: "words", "10", "TF"; "false-first", "true-first".
std::string_view NameOf(ValueStyle style);
std::string_view NameOf(RowOrder order);

// A variable's value in an input column or an assignment, and a formula's value.
std::string_view InputText(ValueStyle style, bool value);
std::string_view ValueText(ValueStyle style, bool value);

// The table's row shown at place `shown` of `rows`, and back: the same map both ways.
inline std::uint64_t RowAt(RowOrder order, std::uint64_t rows, std::uint64_t shown) {
    return order == RowOrder::TrueFirst ? rows - 1 - shown : shown;
}

}  // namespace logic
