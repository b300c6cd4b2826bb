/*
 * Computes each connective with built-in operators on bool; Imp is false only when p holds and q
 * does not.
 */
#include "logic/truth_functions.h"

namespace logic {

bool TruthFunctions::Neg(bool p) { return !p; }
bool TruthFunctions::Imp(bool p, bool q) { return !p || q; }
bool TruthFunctions::Con(bool p, bool q) { return p && q; }
bool TruthFunctions::Dis(bool p, bool q) { return p || q; }
bool TruthFunctions::Eqv(bool p, bool q) { return p == q; }

}  // namespace logic
