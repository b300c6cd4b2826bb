#pragma once

#include "logic/term_pool.h"

namespace proofs {

// A proof's formulas are terms of the language's pool.
using logic::Countermodel;
using logic::Describe;
using logic::Entailments;
using logic::KindWord;
using logic::Pool;
using logic::Term;

}  // namespace proofs
