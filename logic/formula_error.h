#pragma once

#include <stdexcept>
#include <string>

namespace logic {

// Why a text is not a formula, and where: column counts characters from 1, 0 when the
// message is about the whole text.
class FormulaError : public std::runtime_error {
public:
    FormulaError(std::size_t column, const std::string& what);
    std::size_t column() const { return column_; }
    // The reason alone, without the column.
    const std::string& reason() const { return reason_; }

private:
    std::size_t column_;
    std::string reason_;
};

}  // namespace logic
