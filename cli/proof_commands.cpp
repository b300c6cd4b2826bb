/*
 * Checks proof files against a rule set and writes one report for them all. A rules file, if
 * given, is read first and serves every proof; otherwise a shipped set is chosen for each. Reading
 * problems go both to err and into the report, which is written after the last file.
 */
#include "cli/proof_commands.h"

#include <map>
#include <ostream>

#include "cli/text_file.h"
#include "logic/safe_text.h"
#include "proofs/proof_hint.h"

namespace cli {

int CheckProofs(const std::vector<std::string>& files, const std::optional<std::string>& rules_file, bool hint,
                proofs::ProofFormat format, std::ostream& out, std::ostream& err) {
    std::optional<proofs::RuleSet> given;
    if (rules_file) {
        std::optional<std::string> text = ReadTextFile(*rules_file, err);
        if (!text) return 2;
        try {
            given = proofs::ReadRules(*text, *rules_file);
            for (const std::string& warning : given->warnings) err << logic::TerminalText(*rules_file + ":" + warning) << "\n";
        } catch (const proofs::RuleSetError& e) {
            // A line of 0 means the fault has no place, so only the file is named.
            std::string place = e.line() > 0 ? ":" + std::to_string(e.line()) + ":" + std::to_string(e.column()) : "";
            err << logic::TerminalText(*rules_file + place + ": " + e.what()) << "\n";
            return 2;
        }
    }
    // Declared outside the loop so that it outlives each pass and is handed to every ShippedSetFor
    // call.
    std::map<std::string, proofs::RuleSet> shipped;
    int status = 0;
    std::vector<proofs::ProofReport> reports;
    for (const std::string& file : files) {
        std::optional<std::string> text = ReadTextFile(file, err);
        if (!text) {
            status = 2;
            continue;
        }
        proofs::ProofReport report;
        report.file = file;
        report.proof = proofs::ReadProof(*text);
        const proofs::RuleSet* rules = given ? &*given : proofs::ShippedSetFor(report.proof, shipped);
        for (const proofs::ProofProblem& p : report.proof.problems) {
            std::string place = p.line > 0 ? std::to_string(p.line) + ":" + std::to_string(p.column) + ": " : "";
            report.problems.push_back(place + p.message);
            err << logic::TerminalText(file + ":" + place + (place.empty() ? " " : "") + p.message) << "\n";
        }
        // A proof is checked only when it was read without problems; otherwise its report carries
        // the problems and no check.
        if (report.proof.problems.empty()) {
            report.check = proofs::CheckProof(report.proof, *rules);
            if (hint) report.hint = proofs::Hint(report.proof, *rules, *report.check);
            // An incomplete proof gives 1 only over a 0, so an earlier 2 stays.
            if (!report.check->complete && status == 0) status = 1;
        } else {
            status = 2;
        }
        reports.push_back(std::move(report));
    }
    // An unreadable file has no entry in reports and shows only on err and in the status.
    switch (format) {
        case proofs::ProofFormat::Text:
            for (const proofs::ProofReport& report : reports) out << proofs::WriteText(report);
            break;
        case proofs::ProofFormat::Json: out << proofs::WriteJson(reports); break;
        case proofs::ProofFormat::Latex: out << proofs::WriteLatex(reports); break;
    }
    return status;
}

}  // namespace cli
