#pragma once

#include <array>
#include <string_view>

#include "logic/truth_functions.h"

namespace logic {

// The eight fixed formulas over a leading run of p, q, r.
struct Formulas {
    static bool a1(bool p, bool q);
    static bool a2(bool p, bool q, bool r);
    static bool a3(bool p, bool q);
    static bool a4(bool p);
    static bool a5(bool p);
    static bool a6(bool p);
    static bool a7(bool p, bool q);
    static bool a8(bool p, bool q);
};

struct CatalogueEntry {
    std::string_view text;  // shown in the formula box; its first two characters are the name
    int variables;          // 1: p; 2: p, q; 3: p, q, r
    bool (*value)(bool p, bool q, bool r);  // the evaluator, fed only the variables it has
};

// In the order of the formula box; the index in this array is the formula's index there.
extern const std::array<CatalogueEntry, 8> FormulaCatalogue;

}  // namespace logic
