#pragma once

#include <string_view>

namespace logic {

// The formula language in a few lines: names, connectives with their spellings, constants,
// arguments and questions. The command line's --help and the window's Help show this text.
std::string_view LanguageSummary();

}  // namespace logic
