/*
 * Returns a short guide to the formula language as one string literal, so the view stays valid for
 * the whole run and no call allocates.
 */
#include "logic/language_summary.h"

namespace logic {

std::string_view LanguageSummary() {
    // Adjacent literals join into one, so each row must carry its own newline. The columns line up
    // by characters, not bytes: a symbol such as the arrow takes several bytes in UTF-8, so the
    // view's size is larger than the number of characters shown.
    return "Variables: a lowercase letter and then lowercase letters, digits or _ (p, rain, x_2),\n"
           "or a capital and then digits or _ only (A, B2, P_1); V alone is \"or\". Case matters.\n"
           "Variables are ordered by character code, runs of digits as numbers:\n"
           "A < B < B2 < B10 < a < p.\n"
           "Connectives, tightest first (\u2191 binds like \u2227; \u2295 and \u2193 like \u2228):\n"
           "  not          \u00AC ~ \u223C ! not\n"
           "  and          \u2227 & && \u00B7 \u2022 and\n"
           "  nand         \u2191 nand\n"
           "  or           \u2228 V | || or\n"
           "  xor          \u2295 \u22BB xor\n"
           "  nor          \u2193 nor\n"
           "  implication  \u2192 -> => \u2283 implies      (groups to the right)\n"
           "  equivalence  \u2194 <-> <=> \u2261 iff\n"
           "\u2191 and \u2193 do not associate: a chain of them with a connective of the same binding\n"
           "needs parentheses. Constants: 1 \u22A4 true, 0 \u22A5 false. Brackets: ( ) [ ] { }.\n"
           "An argument: premises separated by commas, then |= (\u22A8 \u2234), then the conclusion:\n"
           "p->q, p |= q. Formulas separated by ; are asked to be true together.\n";
}

}  // namespace logic
