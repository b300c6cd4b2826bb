// The text-to-integer conversion against a second reading of its grammar: a regular
// expression for the shape, and plain arithmetic on the captured digits for the value.
#include <cstdint>
#include <regex>
#include <string>

#include "platform/conversions.h"
#include "platform/exceptions.h"
#include "fuzz_check.h"

namespace {

const std::regex kInteger(R"(^ *([+-]?)(?:([0-9]+)|(?:\$|[xX]|0[xX])([0-9A-Fa-f]+))$)");

std::string WithoutLeadingZeros(const std::string& digits) {
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

// The value the grammar gives, or nothing where the text is not an integer.
bool Expected(const std::string& text, std::int64_t& value) {
    std::smatch m;
    if (!std::regex_match(text, m, kInteger)) return false;
    bool negative = m[1] == "-";
    if (m[2].matched) {
        std::string digits = WithoutLeadingZeros(m[2]);
        if (digits.size() > 10) return false;
        std::int64_t magnitude = digits.empty() ? 0 : std::stoll(digits);
        value = negative ? -magnitude : magnitude;
        return value >= INT32_MIN && value <= INT32_MAX;
    }
    std::string digits = WithoutLeadingZeros(m[3]);
    if (digits.size() > 8) return false;
    std::uint32_t pattern = digits.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    if (negative) pattern = ~pattern + 1;  // two's complement, as the 32-bit pattern is read
    value = static_cast<std::int32_t>(pattern);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256) return -1;  // the regular expression recurses on each character
    std::string text(reinterpret_cast<const char*>(data), size);
    std::int64_t expected = 0;
    bool valid = Expected(text, expected);
    try {
        int got = platform::StrToInt(text);
        FUZZ_CHECK(valid, "an integer was read from a text outside the grammar");
        FUZZ_CHECK(got == expected, "the integer read is not the text's value");
    } catch (const platform::EConvertError& e) {
        FUZZ_CHECK(!valid, "an integer of the grammar was refused");
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid integer value", "the refusal's message is wrong");
    }
    return 0;
}
