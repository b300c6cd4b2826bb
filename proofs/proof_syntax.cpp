/*
 * Supplies the help text for writing proofs as one fixed string of plain lines. Nothing is
 * computed or read from the parser, so the text has to be kept in step by hand with what ReadProof
 * accepts.
 */
#include "proofs/proof_syntax.h"

namespace proofs {

std::string_view ProofSyntaxSummary() {
    return "The header comes first:\n"
           "  proof: A -> B, A |- B\n"
           "the premises with commas between them, then |- (or \u22A2) and the conclusion.\n"
           "A line \"rules: basic\" or \"rules: derived\" before it picks the rules.\n"
           "\n"
           "Then one step a line: its formula, a colon, the rule and the steps it cites:\n"
           "  A -> B    :PR\n"
           "  A         :PR\n"
           "  B         :->E 1, 2\n"
           "Steps count from the first line after the header, as the margin shows;\n"
           "blank lines and lines that start with # are no steps.\n"
           "\n"
           "A subproof: each of its steps starts with one | a level deep, and its first\n"
           "step assumes, :AS. Ctrl+] opens one, Ctrl+[ closes it. A whole subproof is\n"
           "cited by its first and last steps:\n"
           "  | A       :AS\n"
           "  | B       :->E 1, 3\n"
           "  A -> B    :->I 3-4\n"
           "\n"
           "Rules: the Rules list shows each rule of the set and what it cites; Enter on\n"
           "one writes it at the current line. A rule is written as listed (\u2192E) or in\n"
           "ASCII (->E), in either case. PR is a premise of the header, AS an assumption.\n"
           "\n"
           "\u22A5 (a contradiction) is written \u22A5 or 0. F is a sentence letter like any\n"
           "other, never \u22A5.\n"
           "\n"
           "Formulas are written as in the formula window: ~ & V -> <-> or \u00AC \u2227 \u2228 \u2192 \u2194.\n"
           "F5 checks the proof, Ctrl+H gives a hint for a next step, F6 goes to the findings.";
}

}  // namespace proofs
