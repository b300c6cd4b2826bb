/*
 * Words a verdict as one line: a sentence chosen by its kind, with the rows that show it, behind a
 * tick for yes or a cross for no. When a row count is given, it is worked into the sentences that
 * point at a row.
 */
#include "logic/verdict_text.h"

namespace {

// Long assignments (thousands of variables) are cut for the verdict line.
std::string Shortened(std::string text) {
    constexpr std::size_t kMax = 300;
    if (text.size() <= kMax) return text;
    // Cuts at the last space at or before byte 300, so no value is split. With no such space rfind
    // gives npos, and the whole text stays before the ellipsis.
    return text.substr(0, text.rfind(' ', kMax)) + " \u2026";
}

std::string Of(const RowCount& count) {
    return std::to_string(count.marked) + " of " + std::to_string(count.rows) + " rows";
}

}  // namespace

std::string VerdictText(const logic::Verdict& v, const logic::Formula& f, logic::ValueStyle values,
                        std::optional<RowCount> count) {
    // Dereferences the assignment, so a case may ask only for a row that its kind of verdict
    // carries.
    auto at = [&](const std::optional<logic::Assignment>& a) { return Shortened(logic::Describe(f, *a, values)); };
    // Where the rows are counted, "in 2 of 8 rows, first at ..."; else "at ...".
    auto rows = [&](const std::optional<logic::Assignment>& a) {
        return count ? "in " + Of(*count) + ", first at " + at(a) : "at " + at(a);
    };
    std::string text;
    switch (v.kind) {
        case logic::VerdictKind::Tautology: text = "Tautology: true in every row."; break;
        case logic::VerdictKind::Contradiction: text = "Contradiction: false in every row."; break;
        // The count covers the false rows alone, so the true row is given without one.
        case logic::VerdictKind::Contingent:
            text = "Contingent: false " + rows(v.falsifying) + "; true at " + at(v.satisfying) + ".";
            break;
        case logic::VerdictKind::Valid: text = "Valid argument: no row makes the premises true and the conclusion false."; break;
        // One marked row of 8 reads "1 counterexample in 8 rows, first at", then the row.
        case logic::VerdictKind::Invalid:
            text = count ? "Invalid argument: " + std::to_string(count->marked) +
                               (count->marked == 1 ? " counterexample" : " counterexamples") + " in " +
                               std::to_string(count->rows) + " rows, first at " + at(v.falsifying) + "."
                         : "Invalid argument: counterexample " + at(v.falsifying) + ".";
            break;
        case logic::VerdictKind::Equivalent: text = "Equivalent: the same value in every row."; break;
        case logic::VerdictKind::NotEquivalent: text = "Not equivalent: they differ " + rows(v.falsifying) + "."; break;
        case logic::VerdictKind::Consistent: text = "Consistent: all are true " + rows(v.satisfying) + "."; break;
        case logic::VerdictKind::Inconsistent: text = "Inconsistent: no row makes them all true."; break;
    }
    return (logic::IsYes(v.kind) ? "\u2714 " : "\u2718 ") + text;
}
