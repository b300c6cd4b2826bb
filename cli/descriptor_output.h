#pragma once

#include <streambuf>
#include <vector>

namespace cli {

// A stream buffer that writes to a file descriptor and remembers why its first write failed
// (a full disk, a closed pipe), so that the failure is said with its reason once the command is
// done, however much was written after it.
class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int descriptor);
    ~DescriptorOutput() override;
    // The errno of the first write that failed; 0 while all were written.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    bool Write(const char* text, std::size_t size);

    int descriptor_;
    int error_ = 0;
    std::vector<char> buffer_;
};

}  // namespace cli
