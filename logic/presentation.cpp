/*
 * Maps the value styles and row orders to their option names and back, and turns a truth value
 * into the text for a style. Name lookup is exact and case-sensitive, and an unknown name gives an
 * empty optional.
 */
#include "logic/presentation.h"

namespace logic {

std::optional<ValueStyle> ValueStyleNamed(std::string_view name) {
    if (name == "words") return ValueStyle::Words;
    if (name == "10") return ValueStyle::Digits;
    if (name == "TF") return ValueStyle::Letters;
    return std::nullopt;
}

std::optional<RowOrder> RowOrderNamed(std::string_view name) {
    if (name == "false-first") return RowOrder::FalseFirst;
    if (name == "true-first") return RowOrder::TrueFirst;
    return std::nullopt;
}

std::string_view NameOf(ValueStyle style) {
    return style == ValueStyle::Digits ? "10" : style == ValueStyle::Letters ? "TF" : "words";
}

std::string_view NameOf(RowOrder order) { return order == RowOrder::TrueFirst ? "true-first" : "false-first"; }

std::string_view InputText(ValueStyle style, bool value) {
    // Words falls through to 1 and 0 here; only ValueText spells it out.
    if (style == ValueStyle::Letters) return value ? "T" : "F";
    return value ? "1" : "0";
}

std::string_view ValueText(ValueStyle style, bool value) {
    if (style == ValueStyle::Words) return value ? "True" : "False";
    return InputText(style, value);
}

}  // namespace logic
