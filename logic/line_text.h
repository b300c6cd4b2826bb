#pragma once

#include <cstddef>
#include <string_view>

// A line of a text a person typed (a proof, a tree, a rule file), trimmed of its blanks.
namespace logic {

inline bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline std::string_view TrimLine(std::string_view text) {
    while (!text.empty() && IsLineBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsLineBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The first comma at `at` or after that no bracket holds (a list of formulas parted by commas,
// where an atom's terms have commas of their own); the text's size when there is none.
inline std::size_t NextListComma(std::string_view text, std::size_t at) {
    for (int depth = 0; at < text.size() && (text[at] != ',' || depth > 0); ++at) depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
    return at;
}

}  // namespace logic
