#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace logic {

// The most a sheet, answers, proof or rules file may hold: a class's real files are a few
// kilobytes, and a larger one is refused before it costs memory or time.
constexpr std::size_t kMaxTextFileBytes = std::size_t{4} << 20;

// Why a file was not read, in words that follow its name: "no such file", "a folder, not a
// file", "no permission to read it", "larger than 4 MiB, the most such a file may hold" …
struct FileRefusal {
    std::string why;
};

// A regular file, whole, read at its own size. A folder, a FIFO, a device or a socket is refused
// at once (none of them is waited on), and so is a file past kMaxTextFileBytes.
std::variant<std::string, FileRefusal> ReadTextFile(const std::string& path);

}  // namespace logic
