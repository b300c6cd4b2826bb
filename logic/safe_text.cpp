/*
 * Turns arbitrary bytes into text that can be placed in a terminal, CSV, LaTeX or HTML. One shared
 * scanner splits the input into UTF-8 characters, writes control characters and malformed bytes as
 * visible hex, and hands the rest to a callback holding the target's own escapes. The CSV writer
 * applies the terminal form first and quotes the result.
 */
#include "logic/safe_text.h"

#include <cstdint>

namespace logic {

namespace {

std::string Hex(unsigned char byte, std::string_view backslash) {
    static const char digits[] = "0123456789abcdef";
    return std::string(backslash) + "x" + digits[byte >> 4] + digits[byte & 15];
}

// The length of the valid UTF-8 sequence at `at`, or 0.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    // Leads 0xc0 and 0xc1 could only begin overlong forms and 0xf5 upward would pass U+10FFFF, so
    // they give 0, as does a stray continuation byte.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead < 0xe0 ? 2 : lead >= 0xe0 && lead < 0xf0 ? 3
                                        : lead >= 0xf0 && lead < 0xf5 ? 4 : 0;
    if (length == 0 || at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    if (length == 3) {
        std::uint32_t code = ((lead & 0x0f) << 12) | ((byte(at + 1) & 0x3f) << 6);
        // The third byte's six bits can be left out because these bounds are multiples of 64: ED
        // A0 gives 0xd800, a surrogate, and is refused.
        if (code < 0x800 || (code >= 0xd800 && code < 0xe000)) return 0;
    }
    if (length == 4) {
        std::uint32_t code = ((lead & 0x07) << 18) | ((byte(at + 1) & 0x3f) << 12);
        if (code < 0x10000 || code > 0x10ffff) return 0;
    }
    return length;
}

// Writes each character through `plain`, and every unsafe byte as \xNN with `backslash` first.
template <typename Plain>
std::string Guarded(std::string_view s, std::string_view backslash, Plain plain) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size();) {
        std::size_t length = Utf8Length(s, at);
        auto lead = static_cast<unsigned char>(s[at]);
        // U+0080 to U+009F are valid UTF-8, encoded C2 80 to C2 9F, so the length check alone
        // would let them through.
        bool c1 = length == 2 && lead == 0xc2 && static_cast<unsigned char>(s[at + 1]) < 0xa0;
        if (length == 0 || lead < 0x20 || lead == 0x7f || c1) {
            // A malformed sequence gives up one byte only, so a valid character right after a
            // broken lead is still read.
            for (std::size_t i = 0; i < (length ? length : 1); ++i) out += Hex(static_cast<unsigned char>(s[at + i]), backslash);
            at += length ? length : 1;
            continue;
        }
        plain(out, s.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace

std::size_t ValidUtf8Prefix(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = Utf8Length(text, at);
        if (length == 0) break;
        at += length;
    }
    return at;
}

std::string CsvField(std::string_view text) {
    bool formula = !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
    std::string field;
    field.reserve(text.size() + 1);
    if (formula) field += '\'';
    // Escaping before the quoting test means a line break is already \x0a here and cannot split
    // the record.
    field += TerminalText(text);
    // Spreadsheets in many locales split on ';' as others do on ','.
    if (field.find_first_of(",;\"") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string TerminalText(std::string_view text) {
    // Doubling the backslash keeps a typed \x41 distinct from an escaped byte.
    return Guarded(text, "\\", [](std::string& out, std::string_view c) { out += c == "\\" ? std::string_view("\\\\") : c; });
}

std::string LatexText(std::string_view text) {
    // The hex escape bypasses the callback, so its backslash must already be a LaTeX command; the
    // {} keeps the following x out of the command's name.
    return Guarded(text, "\\textbackslash{}", [](std::string& out, std::string_view c) {
        if (c.size() != 1) {
            out += c;
            return;
        }
        switch (c[0]) {
            case '\\': out += "\\textbackslash{}"; break;
            // The empty group takes the accent, which would otherwise land on the next character.
            case '^': out += "\\^{}"; break;
            case '~': out += "\\~{}"; break;
            case '<': out += "\\textless{}"; break;
            case '>': out += "\\textgreater{}"; break;
            case '|': out += "\\textbar{}"; break;
            case '&': case '%': case '$': case '#': case '_': case '{': case '}': out += '\\'; out += c[0]; break;
            default: out += c;
        }
    });
}

std::string HtmlText(std::string_view text) {
    return Guarded(text, "\\", [](std::string& out, std::string_view c) {
        if (c == "&") out += "&amp;";
        else if (c == "<") out += "&lt;";
        else if (c == ">") out += "&gt;";
        else if (c == "\"") out += "&quot;";
        else if (c == "'") out += "&#39;";
        else out += c;
    });
}

}  // namespace logic
