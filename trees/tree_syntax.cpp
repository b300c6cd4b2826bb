/*
 * Holds the help text on writing a tree, as one constant string. It describes by hand the notation
 * that ReadTree accepts, so a change to the node lines, the branch words or the marks there has to
 * be made here too.
 */
#include "trees/tree_syntax.h"

namespace trees {

std::string_view TreeSyntaxSummary() {
    // The adjacent literals join into a single one with static storage, so the returned view stays
    // valid and nothing is allocated. Each line but the last carries its own \n. The text shows
    // one or two spellings of a mark; the reader also takes X, × and O, ○ for a branch's end and ✔
    // for a decomposed formula.
    return "The question comes first, after tree:\n"
           "  tree: P -> Q, Q |= P      an argument: closed means valid\n"
           "  tree: P V ~P              one formula: closed means a tautology\n"
           "  tree: P; ~Q; P -> Q       sentences: closed means inconsistent\n"
           "\n"
           "Then one node a line: its row, its branch, the formula, \u2713 (or *) once the\n"
           "formula is decomposed, a colon, and why it stands there:\n"
           "  1      P -> Q   *   :SM       a root sentence (the negated conclusion too)\n"
           "  4  L   ~P           :-> 1     the rule \u2192 applied to row 1, left branch\n"
           "  4  R   Q            :-> 1     and its right branch, at the same row\n"
           "A branch is a word of L and R: L is the left branch below the trunk, LR the\n"
           "right branch below L; the trunk has none. A rule that stacks writes each\n"
           "formula on its own row of the same branch; a rule that splits writes one node\n"
           "on each new branch. Ctrl+B writes the two lines of a split.\n"
           "\n"
           "Each branch ends with a mark line, its branch and then:\n"
           "  L   x 2 4     closed: rows 2 and 4 are a formula and its negation\n"
           "  R   o         complete and open: its letters give a counterexample\n"
           "\n"
           "Rules are named by the connective they decompose, with \u00AC before it for a\n"
           "negated one: \u2227 \u2228 \u2192 \u2194 \u2295 \u2191 \u2193, \u00AC\u2227 \u00AC\u2228 \u00AC\u2192 \u00AC\u2194 \u00AC\u2295 \u00AC\u2191 \u00AC\u2193 and \u00AC\u00AC; in ASCII\n"
           "& v -> <-> xor nand nor, ~& ~v ~-> ~<-> ~xor ~nand ~nor and ~~.\n"
           "\n"
           "Formulas are written as in the formula window: ~ & V -> <-> or \u00AC \u2227 \u2228 \u2192 \u2194.\n"
           "F5 checks the tree, Ctrl+H gives a hint, F6 goes to the findings.";
}

}  // namespace trees
