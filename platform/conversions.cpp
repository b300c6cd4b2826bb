/*
 * Turns text into integers and truth values, and cuts UTF-8 text by whole characters. The two
 * parsers answer bad text with an empty optional, which StrToInt and StrToBool turn into an
 * EConvertError quoting the text; StrToBool first tries its two words. Digits and letters are
 * tested by ASCII range, so of the user's locale only the decimal separator in the shared
 * Formats() object matters.
 */
#include "platform/conversions.h"

#include <cstdint>
#include <optional>

#include "platform/exceptions.h"

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::optional<int> ParseInteger(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    bool hex = false;
    // The sign comes before the prefix: "-$10" is -16.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Stops "", "-", "$" and "0x", which would otherwise read as 0.
    if (i == s.size()) return std::nullopt;  // no digits at all

    if (hex) {
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; i < s.size(); ++i) {
            int d = HexDigit(s[i]);
            if (d < 0) return std::nullopt;
            // Leading zeros do not count towards the eight digits: "$00000000FF" is 255, but
            // "$100000000" fails.
            if (significant > 0 || d != 0) ++significant;
            if (significant > 8) return std::nullopt;
            pattern = pattern << 4 | std::uint32_t(d);
        }
        // Unsigned subtraction wraps, so "-$1" becomes the pattern FFFFFFFF, which is read back as
        // -1, just like "$FFFFFFFF".
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    std::int64_t value = 0;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        value = value * 10 + (s[i] - '0');
        // Tested after each digit, so value stays far inside 64 bits however long the text is.
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

// Whether the text is a decimal number, and if so whether it is zero.
// Only the digits decide zero or not, so no floating-point rounding can turn 1e-9999 into zero.
std::optional<bool> ParseNumberIsNonZero(const std::string& s, char separator) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;

    bool nonzero = false, digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            digits = true;
            nonzero = nonzero || s[i] != '0';
        } else if (s[i] == separator && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Words such as "True" leave here, having neither digit nor separator. A separator alone goes
    // on and counts as zero.
    if (!digits && !point) return std::nullopt;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t first = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        // An exponent needs a digit: "1e" and "1e+" are refused. Its value is not used, as it
        // cannot change whether the number is zero.
        if (i == first) return std::nullopt;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    // Spaces may follow a number here, unlike in ParseInteger, but "1x" is refused.
    if (i != s.size()) return std::nullopt;
    return nonzero;
}

}  // namespace

FormatSettings& Formats() {
    static FormatSettings settings;
    return settings;
}

int StrToInt(const std::string& text) {
    if (auto value = ParseInteger(text)) return *value;
    throw EConvertError("'" + text + "' is not a valid integer value");
}

bool StrToBool(const std::string& text) {
    if (auto nonzero = ParseNumberIsNonZero(text, Formats().DecimalSeparator)) return *nonzero;
    if (EqualsIgnoringCase(text, "True")) return true;
    if (EqualsIgnoringCase(text, "False")) return false;
    throw EConvertError("'" + text + "' is not a valid boolean value");
}

std::string BoolToStr(bool value) { return value ? "True" : "False"; }

std::string LeftStr(const std::string& text, int count) {
    size_t i = 0;
    // Each round takes one byte and the continuation bytes (10xxxxxx) after it, so a count of 1
    // keeps both bytes of "é". A count of zero or less gives "", one past the end the whole text.
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

}  // namespace platform
