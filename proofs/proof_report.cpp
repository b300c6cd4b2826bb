/*
 * Turns the outcome of checked proofs into output: terminal text for one report, or a JSON list or
 * LaTeX document for several. The writers share one distinction: a report without a check could
 * not be read, so its steps are passed over and, except in LaTeX, its problems are written
 * instead. With a check, each finding is matched to the step it belongs to, findings counting from
 * 1 and the step vector from 0. The LaTeX writer also rebuilds the nesting of subproofs through
 * Scopes, since the proof itself is a flat list of steps.
 */
#include "proofs/proof_report.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "logic/formula_lexer.h"
#include "logic/safe_text.h"
#include "logic/table_writer.h"
#include "proofs/proof_scopes.h"

namespace proofs {

namespace {

// Width is counted in characters, not bytes, so that "→" takes one column. A text already wider
// comes back whole, never cut.
std::string Pad(std::string text, std::size_t width) {
    std::size_t length = logic::CharacterCount(text);
    if (length < width) text.append(width - length, ' ');
    return text;
}

// One bar for each level and then a blank: at depth 2 the formula A becomes "|| A", and at depth 0
// it has no lead at all.
std::string Written(const ProofStep& step) {
    std::string text(step.depth, '|');
    if (step.depth) text += ' ';
    return text + step.formula_text;
}


// The letters' values in their order, `most` at the most; the letters are each named once, so
// they are set down in place rather than looked up one by one.
nlohmann::ordered_json ModelJson(const Countermodel* model, std::size_t most = std::size_t(-1)) {
    // No model becomes JSON null, which a reader can tell from an empty object. The default of
    // `most` wraps to the largest size_t and so sets no limit.
    if (!model) return nullptr;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    auto& fields = object.get_ref<nlohmann::ordered_json::object_t&>();
    fields.reserve(std::min(most, model->size()));
    for (std::size_t i = 0; i < model->size() && i < most; ++i) fields.emplace_back((*model)[i].first, (*model)[i].second);
    return object;
}

std::string Escaped(std::string_view text) { return logic::LatexText(text); }

// A rule's name in LaTeX, its connective in lplfitch's symbols: "$\lif$E".
std::string LatexRule(std::string_view name) {
    // The ASCII and the Unicode spelling of a connective give the same macro. No entry is the
    // beginning of another, so their order does not matter.
    static const std::pair<std::string_view, std::string_view> symbols[] = {
        {"<->", "$\\liff$"}, {"->", "$\\lif$"}, {"&", "$\\land$"}, {"~", "$\\lnot$"},
        {"→", "$\\lif$"}, {"↔", "$\\liff$"}, {"∧", "$\\land$"}, {"∨", "$\\lor$"}, {"¬", "$\\lnot$"}, {"⊥", "$\\lfalse$"},
        {"∀", "$\\forall$"}, {"∃", "$\\exists$"}};
    // `plain` gathers the text between symbols and is escaped in one piece at the next symbol or
    // at the end. The macros themselves must not be escaped.
    std::string out, plain;
    for (std::size_t at = 0; at < name.size();) {
        bool symbol = false;
        for (auto [from, to] : symbols)
            if (name.substr(at).starts_with(from)) {
                out += Escaped(plain) + std::string(to);
                plain.clear();
                at += from.size();
                symbol = true;
                break;
            }
        // This moves on by one byte. A multibyte character outside the table is put together again
        // in `plain` before it is escaped.
        if (!symbol) plain += name[at++];
    }
    return out + Escaped(plain);
}

std::string LatexFormula(const ProofStep& step, const Pool& pool) {
    // A formula that could not be read has no term to print, so the student's own text is set
    // upright and escaped.
    if (!step.formula) return "\\textrm{" + Escaped(step.formula_text) + "}";
    std::string math = logic::LatexMath(pool.Text(*step.formula, logic::Symbols::Logic));
    return math.substr(1, math.size() - 2);  // without its dollars: lplfitch sets formulas in math
}

// Citations 1 and 3 to 5 become "1, 3--5"; LaTeX sets the double hyphen as an en dash.
std::string Citations(const std::vector<Citation>& citations) {
    std::string text;
    for (const Citation& c : citations) {
        if (!text.empty()) text += ", ";
        text += std::to_string(c.from);
        if (c.range) text += "--" + std::to_string(c.to);
    }
    return text;
}

}  // namespace

std::optional<ProofFormat> ProofFormatNamed(std::string_view name) {
    if (name == "text") return ProofFormat::Text;
    if (name == "json") return ProofFormat::Json;
    if (name == "latex") return ProofFormat::Latex;
    return std::nullopt;
}

std::string WriteText(const ProofReport& report) {
    std::string out = logic::TerminalText(report.file) + ": ";
    if (!report.check) {
        out += "cannot be read\n";
        for (const std::string& problem : report.problems) out += "  " + logic::TerminalText(problem) + "\n";
        return out;
    }
    const ProofCheck& check = *report.check;
    out += check.complete ? "complete\n" : "not complete\n";
    std::size_t width = 0;
    // The width is measured on the same cleaned text that is printed below, or the findings would
    // not line up. It stops at 40, so one very long formula pushes only its own finding to the
    // right.
    for (const ProofStep& step : report.proof.steps) width = std::max(width, logic::CharacterCount(logic::TerminalText(Written(step))));
    width = std::min<std::size_t>(width, 40);
    // Only the length of this string is used: with 12 steps it is 2, and step 3 gets one blank
    // before its number.
    std::string number_width = std::to_string(report.proof.steps.size());
    for (const StepFinding& finding : check.steps) {
        std::string number = std::to_string(finding.step);
        out += "  " + std::string(number_width.size() - number.size(), ' ') + number + "  " +
               Pad(logic::TerminalText(Written(report.proof.steps[finding.step - 1])), width) + "  ";
        // The solver's findings say in their own words what they are.
        if (finding.status == StepStatus::Ok) out += "ok";
        else if (finding.status == StepStatus::Wrong) out += "wrong: " + logic::TerminalText(finding.message);
        else out += logic::TerminalText(finding.message);
        out += "\n";
    }
    for (const std::string& problem : check.problems) out += "  " + logic::TerminalText(problem) + "\n";
    if (!report.hint.empty()) out += "  hint: " + logic::TerminalText(report.hint) + "\n";
    return out;
}

std::string WriteJson(const std::vector<ProofReport>& reports) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ProofReport& report : reports) {
        nlohmann::ordered_json object;
        object["file"] = report.file;
        // An unread proof is "complete": false, but "provable" and "countermodel" are null,
        // because nothing was decided about them.
        object["complete"] = report.check && report.check->complete;
        object["provable"] = report.check ? nlohmann::ordered_json(report.check->provable) : nlohmann::ordered_json(nullptr);
        object["countermodel"] = report.check ? ModelJson(report.check->countermodel ? &*report.check->countermodel : nullptr) : nullptr;
        if (report.check && !report.check->model.empty()) object["model"] = report.check->model;
        // Both arrays are set before the check is looked at, so the keys are there even for a
        // proof that could not be read.
        object["lines"] = nlohmann::ordered_json::array();
        object["open_subproofs"] = nlohmann::ordered_json::array();
        // Problems of reading come first; those the check found are appended further down.
        object["problems"] = report.problems;
        if (report.check) {
            for (const StepFinding& finding : report.check->steps) {
                nlohmann::ordered_json line = {{"line", finding.step},
                                               {"status", NameOf(finding.status)},
                                               {"message", finding.message},
                                               {"countermodel", ModelJson(finding.countermodel.get(), kMostLettersOfAStep)}};
                // A step's countermodel is cut to kMostLettersOfAStep letters, and this says how
                // many were left out. The model of the whole proof above is written without that
                // limit.
                if (finding.countermodel && finding.countermodel->letters() > kMostLettersOfAStep)
                    line["countermodel_more"] = finding.countermodel->letters() - kMostLettersOfAStep;
                if (!finding.model.empty()) line["model"] = finding.model;
                object["lines"].push_back(std::move(line));
            }
            object["open_subproofs"] = report.check->open_subproofs;
            for (const std::string& problem : report.check->problems) object["problems"].push_back(problem);
        }
        if (!report.hint.empty()) object["hint"] = report.hint;
        list.push_back(std::move(object));
    }
    // A file name need not be UTF-8; such bytes are written as U+FFFD rather than refused.
    return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string WriteLatex(const std::vector<ProofReport>& reports) {
    std::string out = "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb}\n\\usepackage{lplfitch}\n"
                      "\\begin{document}\n";
    for (const ProofReport& report : reports) {
        out += "\n% " + Escaped(report.file) + "\n";
        if (!report.check) {
            out += "% cannot be read\n";
            continue;
        }
        const Proof& proof = report.proof;
        const std::vector<ProofStep>& steps = proof.steps;
        Scopes scopes(steps);
        // Only the unbroken run of premises at the start, outside any subproof, goes above the
        // main bar. A premise further down is written as an ordinary step.
        std::size_t premises = 0;
        while (premises < steps.size() && SameRuleName(steps[premises].rule, kPremise) && steps[premises].depth == 0) ++premises;
        // Writes step i with its number from 1. Premises and the assumptions that head a subproof
        // are written without a justification.
        auto line = [&](std::size_t i, bool justified) {
            const ProofStep& step = steps[i];
            std::string text = "\\pline[" + std::to_string(i + 1) + ".]{" + LatexFormula(step, proof.pool) + "}";
            if (!justified) return text;
            const StepFinding& finding = report.check->steps[i];
            std::string rule = finding.rule.empty() ? step.rule : finding.rule;
            // An accepted step cites in the order the finding gives. For others the written text
            // is kept, as it may not even have parsed into citations.
            std::string cited = finding.status == StepStatus::Ok ? Citations(finding.rule_order) : Escaped(step.citations_text);
            return text + "[" + LatexRule(rule) + (cited.empty() ? "" : " " + cited) + "]";
        };
        // \fitchprf takes two arguments, the premises and the body, so the body's brace stays open
        // until all steps are written.
        out += "\\[\n\\fitchprf{";
        for (std::size_t i = 0; i < premises; ++i) out += (i ? " \\\\\n  " : "") + line(i, false);
        out += "}\n{";
        // The subproofs whose braces are still open, outermost first; each has one "}" to come.
        std::vector<std::size_t> open;
        bool separate = false;  // whether the row before needs ending
        for (std::size_t i = premises; i < steps.size(); ++i) {
            const std::vector<std::size_t>& chain = scopes.ChainOf(i);
            // Keep what the open subproofs and this step's chain share from the outside in. With
            // 0, 2 open and a chain of 0, 3, only 0 is kept: 2 is closed and 3 opened, even though
            // the depth is the same.
            std::size_t keep = 0;
            while (keep < open.size() && keep < chain.size() && open[keep] == chain[keep]) ++keep;
            for (; open.size() > keep; open.pop_back()) {
                out += "}\n";
                separate = false;  // \subproof ends its own row
            }
            bool head = false;
            for (; open.size() < chain.size(); open.push_back(chain[open.size()])) {
                if (separate) out += " \\\\\n";
                // Only the innermost new subproof can have this step as its head, and only if an
                // assumption opened it. Others get an empty head, and the step then follows as a
                // line of the body.
                bool own = open.size() + 1 == chain.size() && scopes[chain[open.size()]].assumed;
                out += "\\subproof{" + (own ? line(i, false) : std::string()) + "}\n{";
                head = own;
                separate = false;
            }
            // The step already stands in the head of its subproof and would otherwise appear
            // twice.
            if (head) continue;
            out += (separate ? " \\\\\n" : "") + line(i, true);
            separate = true;
        }
        // Subproofs that the proof never closed still need their braces, or the document would not
        // compile.
        for (; !open.empty(); open.pop_back()) out += "}\n";
        out += "}\n\\]\n";
    }
    return out + "\n\\end{document}\n";
}

}  // namespace proofs
