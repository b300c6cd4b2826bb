/*
 * Looks over a whole sheet for exercises that would trouble students and returns the findings in
 * sheet order. Each exercise goes to at most one check: formulas accepted for a sentence pass
 * through JudgeSymbolization, the judge that student answers meet, proofs and partial exercises
 * are decided by truth table, and trees are grown to see whether they fit. The checks append to
 * one shared vector, so a finding in one exercise does not stop the next.
 */
#include "practice/sheet_check.h"

#include "trees/tree_grower.h"

#include <algorithm>

#include "logic/formula_printer.h"
#include "logic/verdict.h"

namespace practice {

namespace {

// "A=T B=F": the letters' values, as a countermodel is told.
std::string Values(const logic::Formula& f, const logic::Assignment& values) {
    std::string out;
    for (std::size_t v = 0; v < f.variables.size() && v < values.size(); ++v)
        out += (out.empty() ? "" : " ") + f.variables[v] + (values[v] ? "=T" : "=F");
    return out;
}

void CheckSymbolize(const Exercise& e, std::vector<SheetProblem>& found) {
    const SymbolizeTask& task = *e.symbolize;
    // Each formula accepted against the first: a second reading the teacher means is said,
    // with where the two part.
    SymbolizeTask first = task;
    // Comparing with the first formula alone is enough, because equivalence carries over: if the
    // second and third both match it, they match each other. The options are cleared so that they
    // cannot fail a formula here; the loop below tests them.
    first.accepted = {task.accepted.front()};
    first.options = {};
    for (std::size_t k = 1; k < task.accepted.size(); ++k) {
        SymbolizeGrade grade = JudgeSymbolization(first, task.accepted[k]);
        if (grade.finding != SymbolFinding::Right)
            found.push_back({e.line, 1, "exercise " + e.id + ": the formulas accepted say different things: " +
                                            task.accepted[k] + " against " + task.accepted.front() + ": " + grade.message});
    }
    // The options against the sheet's own formulas.
    for (const std::string& accepted : task.accepted) {
        // The formula is among those the task accepts, so its meaning is not in question and only
        // a Form finding is reported.
        SymbolizeGrade grade = JudgeSymbolization(task, accepted);
        if (grade.finding == SymbolFinding::Form)
            found.push_back({e.line, 1, "exercise " + e.id + ": its own formula " + accepted + " breaks its options: " + grade.message});
    }
}

}  // namespace

std::vector<SheetProblem> CheckSheet(const Sheet& sheet) {
    std::vector<SheetProblem> found;
    for (const Exercise& e : sheet.exercises) {
        if (e.symbolize) {
            CheckSymbolize(e, found);
        } else if (e.kind == ExerciseKind::Proof) {
            logic::Verdict verdict = logic::DecideByTable(e.formula);
            if (verdict.kind == logic::VerdictKind::Invalid)
                found.push_back({e.line, 1, "exercise " + e.id + ": the argument cannot be proved: " +
                                                (verdict.falsifying ? Values(e.formula, *verdict.falsifying) : std::string("a row")) +
                                                " makes the premises true and the conclusion false"});
        } else if (e.kind == ExerciseKind::Tree) {
            try {
                // The tree itself is thrown away; growing it only shows whether it hits the size
                // limit.
                trees::GrowTree(e.text, *trees::ShippedTreeSet("basic"));
            } catch (const trees::TreeTooLarge& error) {
                found.push_back({e.line, 1, "exercise " + e.id + ": " + error.what()});
            }
        } else if (e.kind == ExerciseKind::Partial) {
            logic::Verdict verdict = logic::DecideByTable(e.formula);
            // Only a contradiction lacks a true row and only a tautology lacks a false one: with
            // true asked, A & ~A is reported and A V ~A is not.
            bool none = e.asked_value ? verdict.kind == logic::VerdictKind::Contradiction : verdict.kind == logic::VerdictKind::Tautology;
            if (none)
                found.push_back({e.line, 1, "exercise " + e.id + ": no row gives the formula the value asked; the answer is \"none\""});
        }
    }
    return found;
}

}  // namespace practice
