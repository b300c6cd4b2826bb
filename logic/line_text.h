#pragma once

#include <string_view>

// A line of a text a person typed (a proof, a tree, a rule file), trimmed of its blanks.
namespace logic {

inline bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline std::string_view TrimLine(std::string_view text) {
    while (!text.empty() && IsLineBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsLineBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace logic
