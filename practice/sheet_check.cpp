/*
 * Runs a sheet's own exercises through the grading, truth-table, model and tree code and turns
 * what goes wrong into SheetProblem entries. CheckSheet walks the exercises once and takes one
 * branch for each: a symbolize task first, then a first-order question, then the kind. The helpers
 * append to the one vector it passes them. SheetFindings joins that vector to the problems and
 * warnings already stored in the sheet, and SheetCheckLines turns the joined list into text and
 * decides whether it holds a fault.
 */
#include "practice/sheet_check.h"

#include "trees/tree_grower.h"

#include <algorithm>

#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/verdict.h"
#include "models/model_finder.h"
#include "practice/first_order_grading.h"
#include "practice/first_order_symbolize.h"

#include <chrono>

namespace practice {

namespace {

// "A=T B=F": the letters' values, as a countermodel is told.
std::string Values(const logic::Formula& f, const logic::Assignment& values) {
    std::string out;
    // Letters and values are paired by index; the second bound leaves out letters that have no
    // value.
    for (std::size_t v = 0; v < f.variables.size() && v < values.size(); ++v)
        out += (out.empty() ? "" : " ") + f.variables[v] + (values[v] ? "=T" : "=F");
    return out;
}

// "the second", "the third", …: an accepted formula by its place on the sheet's line.
std::string Ordinal(std::size_t k) {
    static const char* words[] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth"};
    // k counts from 0, so 1 gives "the second"; past the word list, 10 gives "accepted formula
    // 11".
    return k < std::size(words) ? std::string("the ") + words[k] : "accepted formula " + std::to_string(k + 1);
}

// How the k-th accepted formula stands to the first, in the teacher's words: no student here.
std::string Against(const SymbolizeTask& task, std::size_t k, const SymbolizeGrade& grade) {
    std::string first = "the first accepted formula (" + task.accepted.front() + ")", other = Ordinal(k) + " (" + task.accepted[k] + ")";
    std::string how;
    // The grade was made with the k-th formula as the answer and the first as the only one
    // accepted, so TooStrong and TooWeak speak of the k-th.
    switch (grade.finding) {
        case SymbolFinding::TooStrong: how = other + " says more than " + first; break;
        case SymbolFinding::TooWeak: how = other + " says less than " + first; break;
        case SymbolFinding::Contrary: how = other + " and " + first + " are never true together"; break;
        default: how = "neither of " + other + " and " + first + " follows from the other"; break;
    }
    if (grade.situation.empty()) return how;
    // Reading the two together gives them one list of letters, so a single assignment serves both.
    // The order matters below: the k-th formula becomes premises[0] and the first accepted one the
    // conclusion.
    logic::Formula both = logic::ParseTogether({task.accepted[k], task.accepted.front()}, logic::Question::Equivalence);
    // Values must stand in the order of both.variables, which the situation need not follow, hence
    // the outer loop over the letters.
    logic::Assignment at;
    std::string where;
    for (const std::string& letter : both.variables)
        for (const auto& [name, value] : grade.situation)
            if (name == letter) at.push_back(value), where += (where.empty() ? "" : " ") + name + (value ? "=T" : "=F");
    // A letter the situation does not name, or names twice, makes the sizes differ; the values
    // could then not be lined up, so the general wording is returned alone.
    if (at.size() != both.variables.size()) return how;
    std::vector<bool> values = logic::ValuesAt(both, at);
    auto word = [](bool v) { return v ? std::string("true") : std::string("false"); };
    // With A & B accepted first and A V B second, a situation A=T B=F ends the message with "at
    // A=T B=F the first is false and the second true".
    return how + ": at " + where + " the first is " + word(values[both.conclusion]) + " and " + Ordinal(k) + " " +
           word(values[both.premises[0]]);
}

// Needs e.symbolize set and at least one accepted formula, as front() is taken without a test.
void CheckSymbolize(const Exercise& e, std::vector<SheetProblem>& found) {
    const SymbolizeTask& task = *e.symbolize;
    // Each formula accepted against the first: a second reading the teacher means is said,
    // with where the two part.
    SymbolizeTask first = task;
    // The copy accepts the first formula alone; with the full list, the k-th would be judged
    // against a list that holds itself.
    first.accepted = {task.accepted.front()};
    // Without options this pass compares meaning only; the loop further down judges the options
    // with the task unchanged.
    first.options = {};
    for (std::size_t k = 1; k < task.accepted.size(); ++k) {
        SymbolizeGrade grade = JudgeSymbolization(first, task.accepted[k]);
        if (grade.finding != SymbolFinding::Right)
            found.push_back({e.line, 1, "exercise " + e.id + ": the formulas accepted say different things: " + Against(task, k, grade)});
    }
    // The options against the sheet's own formulas.
    for (const std::string& accepted : task.accepted) {
        // Only a Form finding counts here, since differences in meaning were reported by the loop
        // above.
        SymbolizeGrade grade = JudgeSymbolization(task, accepted);
        if (grade.finding == SymbolFinding::Form)
            found.push_back({e.line, 1, "exercise " + e.id + ": its own formula " + accepted + " breaks its options: " + grade.message});
    }
}

// A quantifier that binds nothing in a first-order exercise's sentences or accepted formulas: a
// note, as the textbooks allow it, though it is most often a slip.
void NoteVacuous(const Exercise& e, const models::Question& q, std::vector<SheetProblem>& found) {
    // The search returns indexes into q.nodes, and a node's symbol is in turn an index into
    // q.variables.
    for (int node : models::VacuousQuantifiers(q)) {
        const models::Node& n = q.nodes[static_cast<std::size_t>(node)];
        const std::string quantifier = (n.kind == models::Kind::ForAll ? "\u2200" : "\u2203") + q.variables[static_cast<std::size_t>(n.symbol)];
        // The last field marks the entry as a note, which keeps SheetCheckLines from calling the
        // sheet faulty for it.
        found.push_back({e.line, 1, "exercise " + e.id + ": " + quantifier + " binds no " + q.variables[static_cast<std::size_t>(n.symbol)] +
                                        " in its scope (" + models::Print(q, node) + ")", true});
    }
}

// A model exercise that no interpretation answers, or a first-order argument, pair or set whose
// verdict the program cannot settle (a student's would be taken on trust).
void CheckFirstOrder(const Exercise& e, std::vector<SheetProblem>& found) {
    const models::Question& q = *e.first_order;
    // Comes before the kinds are told apart, so that model and truth exercises, which return
    // early, get their notes too.
    NoteVacuous(e, q, found);
    if (e.kind == ExerciseKind::Model) {
        const std::vector<int> all = q.Roots();
        // The search is bounded twice, by the number of things and by two seconds for each
        // exercise, so one hard set of sentences cannot hold up the whole check. The message
        // quotes s.searched, the size the search reports, and not the constant.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        models::Search s = models::FindModel(q, {all, -1}, kMostSymbolizeThings, deadline);
        if (!s.model)
            found.push_back({e.line, 1, "exercise " + e.id + ": no interpretation of up to " + std::to_string(s.searched) +
                                            " things makes the sentences all true"});
        return;
    }
    if (e.kind == ExerciseKind::Truth) return;  // its model was bound to the sentences as the sheet was read
    // Status 1 is a finding only for a proof, which would ask for something impossible; argument,
    // equivalent and consistent exercises pass with it. Status 3 is reported for every kind that
    // gets here, with its own wording for proofs.
    const models::FirstOrderVerdict& verdict = TrueVerdict(e);
    if (e.kind == ExerciseKind::Proof && verdict.status == 1)
        found.push_back({e.line, 1, "exercise " + e.id + ": the argument cannot be proved: " + verdict.line});
    else if (e.kind == ExerciseKind::Proof && verdict.status == 3)
        found.push_back({e.line, 1, "exercise " + e.id + ": the prover does not prove it: " + verdict.line});
    else if (verdict.status == 3) found.push_back({e.line, 1, "exercise " + e.id + ": its verdict is not settled: " + verdict.line});
}

}  // namespace

std::vector<SheetProblem> CheckSheet(const Sheet& sheet) {
    std::vector<SheetProblem> found;
    for (const Exercise& e : sheet.exercises) {
        // These two tests must come before the tests of the kind: a first-order proof also has
        // kind Proof, but its `formula` is a placeholder, and a table of that would say nothing
        // about the argument.
        if (e.symbolize) {
            CheckSymbolize(e, found);
            if (e.symbolize->key->first_order())
                for (const std::string& accepted : e.symbolize->accepted) {
                    models::Question q;
                    models::ReadFirstOrder(accepted, q, true);
                    NoteVacuous(e, q, found);
                }
        } else if (e.first_order) {
            CheckFirstOrder(e, found);
        } else if (e.kind == ExerciseKind::Proof) {
            // For premise A V B and conclusion A the falsifying row is A=F B=T, and the message
            // names it. Without a stored row it says "a row" instead.
            logic::Verdict verdict = logic::DecideByTable(e.formula);
            if (verdict.kind == logic::VerdictKind::Invalid)
                found.push_back({e.line, 1, "exercise " + e.id + ": the argument cannot be proved: " +
                                                (verdict.falsifying ? Values(e.formula, *verdict.falsifying) : std::string("a row")) +
                                                " makes the premises true and the conclusion false"});
        } else if (e.kind == ExerciseKind::Tree) {
            // The tree is grown only to learn whether it fits, and is then dropped. TreeTooLarge
            // becomes a finding; another exception would leave CheckSheet.
            try {
                trees::GrowTree(e.text, *trees::ShippedTreeSet("basic"));
            } catch (const trees::TreeTooLarge& error) {
                found.push_back({e.line, 1, "exercise " + e.id + ": " + error.what()});
            }
        } else if (e.kind == ExerciseKind::Partial) {
            logic::Verdict verdict = logic::DecideByTable(e.formula);
            // Value T is out of reach only for a contradiction, and F only for a tautology: A & ~A
            // asked to be T has no row, while asked to be F it has.
            bool none = e.asked_value ? verdict.kind == logic::VerdictKind::Contradiction : verdict.kind == logic::VerdictKind::Tautology;
            if (none)
                found.push_back({e.line, 1, "exercise " + e.id + ": no row gives the formula the value asked; the answer is \"none\""});
        }
    }
    return found;
}

std::vector<SheetProblem> SheetFindings(const Sheet& sheet) {
    std::vector<SheetProblem> found = sheet.problems;
    found.insert(found.end(), sheet.warnings.begin(), sheet.warnings.end());
    for (SheetProblem& p : CheckSheet(sheet)) found.push_back(std::move(p));
    // The sort must be stable: on one line, reading problems stay ahead of warnings, and warnings
    // ahead of CheckSheet's findings.
    std::stable_sort(found.begin(), found.end(), [](const SheetProblem& a, const SheetProblem& b) { return a.line < b.line; });
    return found;
}

std::vector<std::string> SheetCheckLines(const Sheet& sheet, const std::string& name, bool& faulty) {
    std::vector<SheetProblem> found = SheetFindings(sheet);
    std::vector<std::string> lines;
    for (const SheetProblem& p : found) lines.push_back(Placed(name, p));
    // Notes are worth a look, not faults: alone they leave the sheet clean.
    faulty = !std::all_of(found.begin(), found.end(), [](const SheetProblem& p) { return p.note; });
    // An empty list is not faulty either, as all_of holds for it. Twelve exercises with only notes
    // end in "12 exercises, no findings but notes", after the notes themselves.
    if (!faulty) lines.push_back(name + ": " + std::to_string(sheet.exercises.size()) + " exercises, no findings" + (found.empty() ? "" : " but notes"));
    return lines;
}

std::string Placed(const std::string& name, const SheetProblem& p) {
    return name + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + (p.note ? "note: " : "") + p.message;
}

}  // namespace practice
