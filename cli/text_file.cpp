/*
 * Flattens the text-or-refusal variant from logic::ReadTextFile into an optional, so that callers
 * need only test for a value.
 */
#include "cli/text_file.h"

#include <ostream>

#include "logic/safe_text.h"
#include "logic/text_file.h"

namespace cli {

std::optional<std::string> ReadTextFile(const std::string& path, std::ostream& err) {
    auto read = logic::ReadTextFile(path);
    if (auto* refusal = std::get_if<logic::FileRefusal>(&read)) {
        err << "logic-tester: " << logic::TerminalText(path) << ": cannot be read: " << refusal->why << "\n";
        return std::nullopt;
    }
    // Moved out of the local variant to spare a copy of the text.
    return std::move(std::get<std::string>(read));
}

}  // namespace cli
