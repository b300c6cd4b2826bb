#pragma once

#include <stdexcept>

namespace forms {

// Why a normal form cannot be given: too large, too many variables, a bad column.
struct FormError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace forms
