// The text-to-truth-value conversion against a second reading of its grammar: a regular
// expression for a decimal number (true unless every digit is zero), then the two words.
#include <cstdint>
#include <regex>
#include <string>

#include "platform/conversions.h"
#include "platform/exceptions.h"
#include "fuzz_check.h"

namespace {

std::regex NumberWith(char separator) {
    std::string s = separator == '.' ? "\\." : std::string(1, separator);
    return std::regex("^ *[+-]?([0-9]+(" + s + "[0-9]*)?|" + s + "[0-9]*)([eE][+-]?[0-9]+)? *$");
}

const std::regex kWordTrue("^true$", std::regex::icase);
const std::regex kWordFalse("^false$", std::regex::icase);
const std::regex kNonZeroBeforeExponent("^[^eE]*[1-9]");

enum class Reading { True, False, Refused };

Reading Expected(const std::string& text, const std::regex& number) {
    if (std::regex_match(text, number))
        return std::regex_search(text, kNonZeroBeforeExponent) ? Reading::True : Reading::False;
    if (std::regex_match(text, kWordTrue)) return Reading::True;
    if (std::regex_match(text, kWordFalse)) return Reading::False;
    return Reading::Refused;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 256) return -1;  // the regular expression recurses on each character
    // The first byte is the user's decimal separator: "," as written, "." for any other byte.
    const char separator = data[0] == ',' ? ',' : '.';
    static const std::regex point = NumberWith('.'), comma = NumberWith(',');
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    platform::Formats().DecimalSeparator = separator;
    Reading expected = Expected(text, separator == '.' ? point : comma);
    try {
        bool got = platform::StrToBool(text);
        FUZZ_CHECK(expected != Reading::Refused, "a truth value was read from a text outside the grammar");
        FUZZ_CHECK(got == (expected == Reading::True), "the truth value read is not the text's");
    } catch (const platform::EConvertError& e) {
        FUZZ_CHECK(expected == Reading::Refused, "a truth value of the grammar was refused");
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid boolean value", "the refusal's message is wrong");
    }
    return 0;
}
