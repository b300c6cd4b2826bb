/*
 * Turns the command-line arguments into one list of formulas, each carrying the words that name it
 * in messages. CollectFormulas copies ordinary arguments and hands the stream to ReadLines at the
 * first "-", so the list follows the order of the arguments. Input is read in blocks into a
 * bounded line buffer, so one huge line cannot fill memory.
 */
#include "cli/formula_source.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "logic/formula_lexer.h"

namespace cli {

namespace {

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// Reads lines in blocks, keeping at most a little over the longest formula of each line.
void ReadLines(std::istream& in, std::vector<FormulaInput>& formulas) {
    constexpr std::size_t kKeep = 4 * logic::kMaxFormulaLength + 1;
    std::vector<char> block(1 << 16);
    FormulaInput line;
    std::size_t number = 1;
    // The carriage return is dropped here, not while appending, because "\r\n" may be split
    // between two blocks. A blank line adds no formula but still raises the number, so origins
    // match the lines of the input.
    auto finish = [&] {
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        if (line.too_long || !IsBlank(line.text)) {
            line.origin = "standard input, line " + std::to_string(number);
            formulas.push_back(std::move(line));
        }
        line = {};
        ++number;
    };
    bool first_block = true;
    // A short last block makes read fail; gcount still lets its bytes through.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        std::size_t count = static_cast<std::size_t>(in.gcount());
        // An editor's byte-order mark at the start is no part of the first formula.
        std::size_t skip = first_block && std::string_view(block.data(), count).starts_with(logic::kByteOrderMark)
                               ? logic::kByteOrderMark.size() : 0;
        first_block = false;
        for (std::size_t start = skip; start < count;) {
            const char* data = block.data() + start;
            const char* newline = static_cast<const char*>(std::memchr(data, '\n', count - start));
            std::size_t length = newline ? static_cast<std::size_t>(newline - data) : count - start;
            // A line may span blocks, so room counts what earlier pieces used. With 10 bytes of
            // room and a piece of 25, 10 are kept and the line is marked too long.
            std::size_t room = kKeep - std::min(kKeep, line.text.size());
            line.text.append(data, std::min(length, room));
            if (length > room) line.too_long = true;
            start += length + (newline ? 1 : 0);
            if (newline) finish();
        }
    }
    // The last line may end without a newline.
    if (!line.text.empty() || line.too_long) finish();
}

}  // namespace

std::vector<FormulaInput> CollectFormulas(const std::vector<std::string>& arguments, std::istream& in) {
    std::vector<FormulaInput> formulas;
    bool read_input = false;
    for (const std::string& argument : arguments) {
        if (argument == "-") {
            if (!read_input) ReadLines(in, formulas);
            read_input = true;
        } else {
            formulas.push_back({argument, "formula " + std::to_string(formulas.size() + 1)});
        }
    }
    return formulas;
}

}  // namespace cli
