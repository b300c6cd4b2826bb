#pragma once

#include <exception>
#include <string>

namespace platform {

// Errors that end a handler and reach the user through the error report.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
};

// A count or index narrowed to a byte: range-checked first.
unsigned char NarrowToByte(int value);

}  // namespace platform
