/*
 * Builds the exception text with its column in front, while keeping column and bare reason apart
 * for callers needing either.
 */
#include "logic/formula_error.h"

namespace logic {

namespace {
std::string WithColumn(std::size_t column, const std::string& what) {
    return column == 0 ? what : "column " + std::to_string(column) + ": " + what;
}
}  // namespace

FormulaError::FormulaError(std::size_t column, const std::string& what)
    : std::runtime_error(WithColumn(column, what)), column_(column), reason_(what) {}

}  // namespace logic
