/*
 * Answers first-order questions for the command line: one text decided by itself, several texts
 * decided together, or sentences evaluated in an interpretation read from a file. Reading tells
 * apart three outcomes: a question, a fault already named on err, and a text with nothing
 * first-order in it. The first two commands return nothing for the last outcome, so that the
 * caller can treat the text as propositional. Verdicts go to out and messages to err, with the
 * user's text passed through logic::TerminalText.
 */
#include "cli/first_order_commands.h"

#include <nlohmann/json.hpp>

#include "cli/text_file.h"
#include "logic/formula_lexer.h"
#include "logic/safe_text.h"
#include "models/explanation.h"
#include "models/interpretation_text.h"
#include "models/model_finder.h"

namespace cli {

namespace {

// The text read as a first-order question; nothing, with the fault said, when it cannot be.
std::optional<models::Question> ReadQuestion(const FormulaInput& input, const std::string& naming, bool& first_order, std::ostream& err) {
    first_order = false;
    // An overlong text counts as not first-order: the flag stays false and nothing is said here.
    if (input.too_long || input.text.size() > logic::kMaxFormulaLength) return std::nullopt;
    models::Question question;
    try {
        first_order = models::ReadFirstOrder(input.text, question);
    } catch (const models::FirstOrderError& e) {
        // The throw skipped the assignment above, so the flag is set by hand; without it a faulty
        // first-order text would look like a propositional one.
        first_order = true;
        err << "logic-tester: " << logic::TerminalText(naming + ": " + e.what()) << "\n";
        return std::nullopt;
    }
    if (!first_order) return std::nullopt;
    return question;
}

}  // namespace

std::optional<int> CheckFirstOrder(const FormulaInput& input, const std::string& naming, const SearchBounds& bounds, bool echo, bool ascii,
                                   bool compact, std::ostream& out, std::ostream& err) {
    bool first_order = false;
    std::optional<models::Question> question = ReadQuestion(input, naming, first_order, err);
    // Both a propositional text and a faulty one leave the question empty, so the flag must be
    // tested first.
    if (!first_order) return std::nullopt;
    if (!question) return 2;
    models::FirstOrderVerdict verdict = models::DecideFirstOrder(*question, bounds.most, bounds.limit);
    out << verdict.line;
    if (echo) out << "\t" << models::PrintQuestion(*question, ascii, compact);
    out << "\n";
    return verdict.status;
}

std::optional<int> CompareFirstOrder(const std::vector<FormulaInput>& inputs, const std::vector<std::string>& namings, bool equivalence,
                                     const SearchBounds& bounds, std::ostream& out, std::ostream& err) {
    // The texts joined by ";", each one's first character remembered, so that a fault is
    // named in the text it stands in.
    std::string joined;
    std::vector<std::size_t> starts;
    for (const FormulaInput& input : inputs) {
        if (input.too_long || input.text.size() > logic::kMaxFormulaLength) return std::nullopt;
        if (!joined.empty()) joined += " ; ";
        // Counted from 1 within the joined text: for "Fa" and "Gb" the joined text is "Fa ; Gb"
        // and the starts are 1 and 6.
        starts.push_back(logic::CharacterCount(joined) + 1);
        joined += input.text;
    }
    models::Question question;
    try {
        if (!models::ReadFirstOrder(joined, question)) return std::nullopt;
    } catch (const models::FirstOrderError& e) {
        // Looks for the last text that starts at or before the fault. With starts 1 and 6, column
        // 7 falls in the second text, as its column 2; a fault in a separator goes to the text
        // before it.
        std::size_t k = starts.size() - 1;
        while (k > 0 && starts[k] > e.column()) --k;
        std::string reason = e.what();
        // The message's own opening, up to the first ": ", is cut off because a column within the
        // single text replaces it.
        reason = reason.substr(reason.find(": ") + 2);
        err << "logic-tester: " << logic::TerminalText(namings[k] + ": column " + std::to_string(e.column() - starts[k] + 1) + ": " + reason) << "\n";
        return 2;
    }
    // N texts of one sentence each give N-1 premises and a conclusion. A text with a ";" of its
    // own raises that count and is refused here.
    if (question.question != logic::Question::Consistency || question.premises.size() + 1 != inputs.size()) {
        err << "logic-tester: each formula of --consistent or --equivalent is one sentence, without \",\", \";\" or \"|=\"\n";
        return 2;
    }
    // Both options read the texts as the same list; only the question asked of it differs.
    if (equivalence) question.question = logic::Question::Equivalence;
    models::FirstOrderVerdict verdict = models::DecideFirstOrder(question, bounds.most, bounds.limit);
    out << verdict.line << "\n";
    return verdict.status;
}

int EvaluateInModel(const std::string& model_file, const std::vector<FormulaInput>& formulas, const std::vector<std::string>& namings,
                    bool json, bool compact, std::ostream& out, std::ostream& err) {
    std::optional<std::string> text = ReadTextFile(model_file, err);
    if (!text) return 2;
    models::InterpretationText model;
    try {
        model = models::ReadInterpretation(*text);
    } catch (const models::InterpretationError& e) {
        err << "logic-tester: " << logic::TerminalText(model_file + ": " + e.what()) << "\n";
        return 2;
    }
    // 0 while every sentence is true, 1 once one is false, 2 once one could not be evaluated. A 1
    // is set only over a 0, so it never hides a 2.
    int status = 0;
    nlohmann::json answers = nlohmann::json::array();
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        bool first_order = false;
        std::optional<models::Question> question = ReadQuestion(formulas[i], namings[i], first_order, err);
        // ReadQuestion says nothing in this case, so the message is given here; a first-order
        // fault has already been named and only sets the status below.
        if (!first_order && !question) {
            err << "logic-tester: " << logic::TerminalText(namings[i]) << ": --evaluate takes first-order sentences (a predicate, a quantifier or \"=\")\n";
            status = 2;
            continue;
        }
        if (!question) {
            status = 2;
            continue;
        }
        if (question->question != logic::Question::Formula) {
            err << "logic-tester: " << logic::TerminalText(namings[i]) << ": --evaluate takes one sentence at a time, not an argument or a list\n";
            status = 2;
            continue;
        }
        std::vector<std::string> notes;
        models::Interpretation bound;
        try {
            // The model is read once but bound afresh to each question, so a sentence that does
            // not fit it is passed over and the next is still tried.
            bound = models::Bind(*question, model, notes);
        } catch (const models::InterpretationError& e) {
            err << "logic-tester: " << logic::TerminalText(model_file + ": " + e.what()) << "\n";
            status = 2;
            continue;
        }
        for (const std::string& note : notes) err << "logic-tester: note: " << logic::TerminalText(model_file + ": " + note) << "\n";
        models::Explained explained = models::Explain(*question, bound, question->conclusion);
        if (!explained.value && status == 0) status = 1;
        std::string printed = models::PrintQuestion(*question, false, compact);
        if (json) {
            answers.push_back({{"formula", printed}, {"value", explained.value}, {"why", explained.why}});
        } else {
            out << (explained.value ? "true: " : "false: ") << printed << "\n";
            for (const std::string& line : explained.why) out << "  " << line << "\n";
        }
    }
    // The array is written once, after the loop, so the output is a single JSON value; sentences
    // that failed are absent from it, and it is empty if all did.
    if (json) out << answers.dump(2) << "\n";
    return status;
}

}  // namespace cli
