/*
 * Turns a proof report into marks for the margin, a list of findings and a one-line summary, and
 * words the finding for a single line. Reports count lines from 1 and findings from 0, so lines
 * are shifted on the way in. In the list, -1 stands for the proof as a whole.
 */
#include "proofs/proof_findings.h"

#include <map>

#include "logic/line_text.h"

namespace proofs {

namespace {

std::map<int, std::size_t> StepsByLine(const Proof& proof) {
    std::map<int, std::size_t> steps;
    for (const ProofStep& step : proof.steps) steps[int(step.line) - 1] = step.number;
    return steps;
}

std::string Place(const std::map<int, std::size_t>& steps, int line) {
    auto found = steps.find(line);
    if (found != steps.end()) return "Step " + std::to_string(found->second);
    return line == 0 ? "The header" : "Line " + std::to_string(line + 1);
}

}  // namespace

logic::WorkFindings ProofFindings(const ProofReport& report) {
    logic::WorkFindings found;
    const std::map<int, std::size_t> steps = StepsByLine(report.proof);
    auto listed = [&](int line, const std::string& text, bool ok) {
        found.listed.push_back({line, line >= 0 ? Place(steps, line) + ": " + text : text, ok});
    };
    // Without a check there are no step findings to show, so only the reading problems are listed
    // and the function returns early.
    if (!report.proof.problems.empty() || !report.check) {
        for (const ProofProblem& p : report.proof.problems) {
            int line = int(p.line) - 1;
            // Several problems on one line are all listed, but the margin keeps the last one.
            if (line >= 0) found.marks[line] = {false, p.message};
            listed(line, p.message, false);
        }
        for (const std::string& p : report.problems) listed(-1, p, false);
        const std::string first = !report.proof.problems.empty() ? report.proof.problems.front().message
                                  : report.problems.empty()      ? std::string()
                                                                 : report.problems.front();
        found.summary = "Cannot be checked: " + first;
        return found;
    }
    const ProofCheck& check = *report.check;
    std::size_t faults = 0;
    for (const StepFinding& f : check.steps) {
        int line = int(report.proof.steps[f.step - 1].line) - 1;
        bool ok = f.status == StepStatus::Ok;
        std::string message = ok ? std::string() : (f.status == StepStatus::Wrong ? "wrong: " : "") + f.message;
        found.marks[line] = {ok, message};
        if (!ok) {
            ++faults;
            listed(line, message, false);
        }
    }
    for (const std::string& problem : check.problems) listed(-1, problem, false);
    const std::string count = std::to_string(check.steps.size());
    if (check.complete) {
        found.summary = "Complete: all " + count + " steps are right and reach the conclusion.";
        listed(-1, "The proof is complete.", true);
    } else {
        // Faulty steps are counted, while only the first problem of the whole is quoted, to keep
        // the summary short.
        std::string text = "Not complete: ";
        if (faults) text += std::to_string(faults) + " of " + count + " steps to put right";
        if (!check.problems.empty()) text += (faults ? "; " : "") + check.problems.front();
        found.summary = text + ".";
    }
    return found;
}

std::string ProofLineFinding(const ProofReport& report, const logic::WorkFindings& findings, int line, std::string_view text) {
    std::string said = Place(StepsByLine(report.proof), line) + ": ";
    auto mark = findings.marks.find(line);
    // Lines without a mark are not necessarily faulty: they were never judged as steps.
    if (mark == findings.marks.end()) return said + (logic::TrimLine(text).empty() ? "empty" : "not a step");
    return said + (mark->second.ok ? std::string("right") : mark->second.message);
}

}  // namespace proofs
