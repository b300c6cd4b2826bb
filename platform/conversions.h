#pragma once

#include <string>

namespace platform {

struct FormatSettings {
    char DecimalSeparator = '.';
};
// The user's number format; the application object fills it from the locale at start-up.
FormatSettings& Formats();

// Text to integer: leading spaces, an optional sign, decimal digits within 32 bits or a
// hexadecimal pattern after "$", "x", "X", "0x" or "0X"; nothing after. Throws EConvertError.
int StrToInt(const std::string& text);

// Text to truth value: a decimal number (true unless zero), else the word "True" or "False"
// in any letter case. Throws EConvertError.
bool StrToBool(const std::string& text);

// The word form of a truth value: "True" or "False".
std::string BoolToStr(bool value);

// The first `count` characters of a UTF-8 text (whole characters, not bytes).
std::string LeftStr(const std::string& text, int count);

}  // namespace platform
