#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace cli {

// A sheet, answers, proof or rules file, whole; one that cannot be read is named on `err` with
// the reason, and gives nothing.
std::optional<std::string> ReadTextFile(const std::string& path, std::ostream& err);

}  // namespace cli
