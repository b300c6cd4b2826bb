/*
 * Gathers stream output in a 64 KiB buffer and passes it to ::write when the buffer cannot take
 * more, on a flush and at destruction. Overflow, flush and large pieces all go through Write,
 * which keeps the first failure in error_ and writes nothing after it.
 */
#include "cli/descriptor_output.h"

#include <unistd.h>

#include <cerrno>

namespace cli {

DescriptorOutput::DescriptorOutput(int descriptor) : descriptor_(descriptor), buffer_(std::size_t{1} << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() { sync(); }

bool DescriptorOutput::Write(const char* text, std::size_t size) {
    while (size > 0 && error_ == 0) {
        // ::write may take only part of the text, so the loop moves on by what was taken.
        ssize_t n = ::write(descriptor_, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in for it.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        text += n;
        size -= static_cast<std::size_t>(n);
    }
    return error_ == 0;
}

int DescriptorOutput::sync() {
    bool written = Write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied even after a failure, dropping what was waiting.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written ? 0 : -1;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize size) {
    auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (size <= room) {
        traits_type::copy(pptr(), text, static_cast<std::size_t>(size));
        pbump(static_cast<int>(size));
        return size;
    }
    // A large piece goes straight through, after what is waiting.
    if (sync() != 0 || !Write(text, static_cast<std::size_t>(size))) return 0;
    return size;
}

}  // namespace cli
