/*
 * Compares two names from left to right, digit runs as numbers and other characters by code. The
 * first difference decides; if one name runs out first, it comes first.
 */
#include "logic/natural_order.h"

#include <cctype>

namespace logic {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view DigitRun(std::string_view s, size_t from) {
    size_t end = from;
    while (end < s.size() && IsDigit(s[end])) ++end;
    return s.substr(from, end - from);
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

// <0, 0 or >0, as the numbers that two digit runs spell compare.
int CompareNumbers(std::string_view a, std::string_view b) {
    std::string_view x = WithoutLeadingZeros(a), y = WithoutLeadingZeros(b);
    // Without leading zeros the longer run is the larger number, and equal lengths compare digit
    // by digit. Nothing is converted to an integer, so no run can overflow.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::string_view x = DigitRun(a, i), y = DigitRun(b, j);
            if (int c = CompareNumbers(x, y); c != 0) return c < 0;
            // Equal numbers, different zeros: "p2" comes before "p02", whatever follows.
            if (x.size() != y.size()) return x.size() < y.size();
            i += x.size();
            j += y.size();
        } else {
            // Unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // Equal names give false, as a strict ordering for sorting must.
    return a.size() - i < b.size() - j;
}

}  // namespace logic
