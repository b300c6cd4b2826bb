/*
 * Lays the right answer over a copy of the student's table. A partial exercise is settled on its
 * own and returns early: one row with the asked value, or the choice of none. Otherwise the cells
 * are computed first, because the grader is then run on that filled table to learn which rows need
 * marking. The verdict comes last, from the formula's own table.
 */
#include "practice/true_answer.h"

#include "logic/verdict.h"
#include "practice/grading.h"

namespace practice {

StudentTable TrueTable(const ExerciseTable& table, const Sheet& sheet, StudentTable student) {
    const logic::Formula& f = table.exercise().formula;
    if (table.exercise().kind == ExerciseKind::Partial) {
        logic::Verdict verdict = *logic::Decide(f);
        bool asked = table.exercise().asked_value;
        const auto& row = asked ? verdict.satisfying : verdict.falsifying;
        // Asked for true on A & ~A, the verdict is a contradiction, so no row exists: the choice
        // becomes None and the cells of row 0 are cleared.
        bool exists = asked ? verdict.kind != logic::VerdictKind::Contradiction : verdict.kind != logic::VerdictKind::Tautology;
        std::optional<logic::Assignment> found = row;
        if (exists && !found) {
            // The verdict names one kind of row; search the other by the table, small as it is here.
            for (std::uint64_t bits = 0; !found && f.variables.size() < 24 && bits < (std::uint64_t{1} << f.variables.size()); ++bits) {
                logic::Assignment a(f.variables.size());
                // Variable v is bit v: with two variables, bits = 2 gives false, true.
                for (std::size_t v = 0; v < a.size(); ++v) a[v] = (bits >> v) & 1;
                if (logic::ValuesAt(f, a)[f.conclusion] == asked) found = a;
            }
        }
        student.verdict = exists ? std::nullopt : std::optional(Choice::None);
        for (std::size_t v = 0; v < f.variables.size(); ++v) student.cells[0][v] = found ? Cell((*found)[v]) : std::nullopt;
        return student;
    }
    for (std::size_t r = 0; r < table.rows(); ++r) {
        std::vector<bool> values = logic::ValuesAt(f, table.Assignment(r));
        for (std::size_t c = 0; c < table.columns(); ++c) student.cells[r][c] = values[table.node(c)];
    }
    // The rows to mark are those the grading misses when none is marked.
    StudentTable probe = student;
    probe.verdict = Choice::None;
    std::fill(probe.marked.begin(), probe.marked.end(), false);
    ExerciseGrade first = Grade(table, probe, sheet);
    std::fill(student.marked.begin(), student.marked.end(), false);
    for (const RowGrade& g : first.rows) student.marked[g.row] = g.finding == RowFinding::Missing;
    student.verdict = ChoiceOf(logic::DecideByTable(f).kind);
    return student;
}

}  // namespace practice
