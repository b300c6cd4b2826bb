#include "cli/text_file.h"

#include <fstream>
#include <ostream>

namespace cli {

namespace {
constexpr std::streamsize kMaxFileBytes = 16 << 20;
}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "logic-tester: " << path << ": cannot be read\n";
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(kMaxFileBytes) + 1, '\0');
    file.read(text.data(), kMaxFileBytes + 1);
    if (file.bad()) {
        err << "logic-tester: " << path << ": cannot be read\n";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) {
        err << "logic-tester: " << path << ": larger than " << (kMaxFileBytes >> 20) << " MiB, too large to be read\n";
        return std::nullopt;
    }
    return text;
}

}  // namespace cli
