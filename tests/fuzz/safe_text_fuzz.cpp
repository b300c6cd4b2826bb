// Text from a file made safe for the terminal, LaTeX and CSV: whatever the bytes, the terminal
// gets no control character, LaTeX no special character that is not escaped, and a spreadsheet no
// cell that starts a formula.
#include <cstdint>
#include <string>
#include <string_view>

#include "logic/safe_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string shown = logic::TerminalText(text);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto c = static_cast<unsigned char>(shown[i]);
        FUZZ_CHECK(c >= 0x20 && c != 0x7f, "a control character reaches the terminal");
        FUZZ_CHECK(!(c == 0xc2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) < 0xa0),
                   "a C1 control reaches the terminal");
    }
    std::string latex = logic::LatexText(text);
    for (std::size_t i = 0; i < latex.size(); ++i) {
        char c = latex[i];
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a control character reaches LaTeX");
        if (c == '\\') {
            // An escape: a command's letters then "{}", or one escaped character.
            std::size_t j = i + 1;
            while (j < latex.size() && ((latex[j] >= 'a' && latex[j] <= 'z') || (latex[j] >= 'A' && latex[j] <= 'Z'))) ++j;
            if (j == i + 1) {
                FUZZ_CHECK(j < latex.size() && std::string_view("&%$#_{}^~").find(latex[j]) != std::string_view::npos,
                           "a backslash escapes nothing");
                i = j + ((latex[j] == '^' || latex[j] == '~') ? 2 : 0);
            } else {
                FUZZ_CHECK(latex.compare(j, 2, "{}") == 0, "a command is not closed");
                i = j + 1;
            }
            continue;
        }
        FUZZ_CHECK(std::string_view("&%$#_{}^~").find(c) == std::string_view::npos, "a special character is not escaped");
    }
    std::string field = logic::CsvField(text);
    std::size_t first = !field.empty() && field[0] == '"' ? 1 : 0;
    FUZZ_CHECK(first >= field.size() || std::string_view("=+-@\t\r").find(field[first]) == std::string_view::npos,
               "a CSV cell starts a formula");
    return 0;
}
