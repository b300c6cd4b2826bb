#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace cli {

// A sheet, answers or proof file, whole; a file that cannot be read, or is past 16 MiB (no
// such file is that large), is named on `err` and gives nothing.
std::optional<std::string> ReadTextFile(const std::string& path, std::ostream& err);

}  // namespace cli
