#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs the command line: --check, --table, --help, --version. Returns the exit status:
// 0 all laws, 1 one is not, 2 a bad formula or bad usage. Needs no display.
int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace cli
