#include "logic/text_file.h"

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logic {

namespace {

// Opening a folder read-only succeeds, so a folder normally gets the same words from KindOf
// instead.
std::string Reason(int error) {
    switch (error) {
        case ENOENT: return "no such file";
        case EACCES: case EPERM: return "no permission to read it";
        case EISDIR: return "a folder, not a file";
        case ENOTDIR: return "a part of its path is not a folder";
        default: return std::strerror(error);
    }
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a pipe (FIFO), not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    return "not a regular file";
}

// Closes the descriptor on every return path. Copying is deleted because two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::variant<std::string, FileRefusal> ReadTextFile(const std::string& path) {
    if (path.empty()) return FileRefusal{"no file named"};
    // Non-blocking, so that opening a FIFO with no writer returns at once; checked before reading.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return FileRefusal{Reason(errno)};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return FileRefusal{Reason(errno)};
    if (!S_ISREG(info.st_mode)) return FileRefusal{KindOf(info.st_mode)};
    if (static_cast<unsigned long long>(info.st_size) > kMaxTextFileBytes)
        return FileRefusal{"larger than " + std::to_string(kMaxTextFileBytes >> 20) + " MiB, the most such a file may hold"};
    std::string text;
    // One byte past the size, so that the read that finds the end needs no more room.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    // A file that grows while read is read to the limit and one byte past, to tell.
    while (true) {
        if (got == text.size()) {
            if (text.size() > kMaxTextFileBytes)
                return FileRefusal{"larger than " + std::to_string(kMaxTextFileBytes >> 20) + " MiB, the most such a file may hold"};
            text.resize(std::min(kMaxTextFileBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        ssize_t n = ::read(file.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileRefusal{Reason(errno)};
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
}

}  // namespace logic
