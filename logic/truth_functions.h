#pragma once

namespace logic {

// The five connectives of classical two-valued logic. The window class inherits them,
// so its handlers call Neg, Imp, ... by name, as its own operations.
struct TruthFunctions {
    static bool Neg(bool p);
    static bool Imp(bool p, bool q);
    static bool Con(bool p, bool q);
    static bool Dis(bool p, bool q);
    static bool Eqv(bool p, bool q);
};

}  // namespace logic
