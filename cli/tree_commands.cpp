/*
 * Grows the tree of a question, or checks trees written in files, and turns the outcome into an
 * exit status. Both commands ask the first-order side first and go on to trees built from a rule
 * set only when it returns nothing. Growing writes its one result straight away, while checking
 * gathers a report for each file it could read and writes them together at the end. Results go to
 * `out` and complaints about the input to `err`.
 */
#include "cli/tree_commands.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/text_file.h"
#include "logic/safe_text.h"
#include "models/first_order_tree.h"
#include "models/first_order_tree_check.h"
#include "models/model_finder.h"
#include "trees/first_order_tree_text.h"
#include "trees/tree_grower.h"
#include "trees/tree_hint.h"

namespace cli {

namespace {

// A first-order tree grown to its end as JSON: each node with its row, branch, sentence, rule,
// the row it comes from and the name a ∀ node takes; each branch's end, open or with the rows
// that clash.
std::string FirstOrderTreeJson(const models::Question& q, const models::GrownQuestion& grown) {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array(), ends = nlohmann::ordered_json::array();
    // A line whose `from` is 0 comes from no earlier row, so its rule is given as "SM" and
    // `line.rule` is not used.
    for (const models::GrownTree::Line& line : grown.tree.lines)
        nodes.push_back({{"row", line.row}, {"branch", line.path}, {"formula", line.text}, {"rule", line.from ? line.rule : "SM"},
                         {"from", line.from}, {"name", line.name}, {"ticked", line.ticked}});
    for (const models::GrownTree::End& end : grown.tree.ends) ends.push_back({{"branch", end.path}, {"rows", end.rows}, {"open", end.open}});
    nlohmann::ordered_json said = {{"question", models::PrintQuestion(q)}, {"closed", grown.proof.closed}, {"shows", grown.shows}, {"nodes", nodes}, {"ends", ends}};
    // Bytes that are not valid UTF-8 become the replacement character; with the default handler
    // dump would throw on them.
    return said.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// A first-order question's tree, grown by the prover: written when it closes (within the
// printed tree's limit), else the verdict the search gives in its place. Nothing when the
// question has nothing first-order in it.
std::optional<int> GrowFirstOrder(const std::string& text, trees::TreeFormat format, bool ascii, std::ostream& out, std::ostream& err) {
    models::Question q;
    try {
        // Nothing here means "not first-order", and the caller goes on to its own reader; a
        // malformed first-order question throws instead and ends with 2.
        if (!models::ReadFirstOrder(text, q)) return std::nullopt;
    } catch (const models::FirstOrderError& e) {
        err << "logic-tester: " << logic::TerminalText(text) << ": " << logic::TerminalText(e.what()) << "\n";
        return 2;
    }
    // The two seconds bound this call only: DecideFirstOrder below is handed no deadline.
    const models::GrownQuestion grown = models::GrowQuestionTree(q, models::kMostProverNodes, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    const models::Proof& proof = grown.proof;
    // A closed tree and one finished with an open branch both settle the question. A run that
    // ended as neither takes the path below, and so does a settled tree of more than
    // kMaxGrownNodes nodes.
    if ((proof.closed || proof.finished_open) && proof.nodes <= trees::kMaxGrownNodes) {
        const std::string tree = models::WriteFirstOrderTree(q, grown.tree, grown.shows, ascii);
        if (format == trees::TreeFormat::Latex) {
            const trees::TreeText drawn = trees::TreeTextOf(grown.tree);
            out << trees::WriteTreeLatex({&drawn}, {text});
        }
        else if (format == trees::TreeFormat::Json) out << FirstOrderTreeJson(q, grown);
        else out << tree;
        return grown.shows == "valid" || grown.shows == "consistent" ? 0 : 1;
    }
    const models::FirstOrderVerdict verdict = models::DecideFirstOrder(q);
    if (format == trees::TreeFormat::Json) {
        nlohmann::ordered_json said = {{"question", models::PrintQuestion(q)}, {"closed", false}, {"verdict", verdict.line}};
        out << said.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return verdict.status;
    }
    const std::string said = (proof.closed ? "the tree closes in " + std::to_string(proof.nodes) + " nodes, more than a printed tree takes (" +
                                                 std::to_string(trees::kMaxGrownNodes) + "); "
                                           : std::string("the first-order tree does not close: ")) +
                             verdict.line;
    if (format == trees::TreeFormat::Latex) {
        const trees::TreeText none;  // the document says why there is no tree to draw
        out << trees::WriteTreeLatex({&none}, {text + ": " + said});
    }
    else out << "# " << said << "\n";
    return verdict.status;
}

}  // namespace

int GrowTree(const std::string& question, trees::TreeFormat format, logic::Symbols symbols, std::ostream& out, std::ostream& err) {
    // A status of 2 counts as an answer too, so a first-order question that failed to parse is not
    // tried again with the rule set.
    if (std::optional<int> first_order = GrowFirstOrder(question, format, symbols == logic::Symbols::Ascii, out, err)) return *first_order;
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    trees::TreeText tree;
    try {
        tree = trees::GrowTree(question, rules);
    } catch (const trees::TreeTooLarge& e) {
        err << "logic-tester: " << logic::TerminalText(question) << ": " << e.what() << "\n";
        return 2;
    }
    // front() needs at least one recorded problem whenever the question is absent. A column of 0
    // means no place is known, and the "column N: " part is left out.
    if (!tree.question) {
        const trees::TreeProblem& problem = tree.problems.front();
        err << "logic-tester: " << logic::TerminalText(question) << ": "
            << (problem.column ? "column " + std::to_string(problem.column) + ": " : std::string()) << logic::TerminalText(problem.message) << "\n";
        return 2;
    }
    trees::TreeReport report = trees::CheckTree(tree, rules);
    switch (format) {
        case trees::TreeFormat::Text:
            out << trees::WriteTree(tree, rules, symbols == logic::Symbols::Ascii ? symbols : logic::Symbols::Logic, report);
            break;
        case trees::TreeFormat::Json: out << trees::WriteGrownJson(tree, report); break;
        case trees::TreeFormat::Latex: out << trees::WriteTreeLatex({&tree}, {question}); break;
    }
    // The exit status answers as --check does: 0 for a yes (valid, a tautology, consistent), 1 for a no.
    bool closed = report.verdict == tree.question->Verdict(true);
    // Closing is a yes for the other kinds of question but a no for consistency: a closed tree
    // gives 0 for a validity question and 1 for a consistency one.
    bool yes = tree.question->kind == logic::Question::Consistency ? !closed : closed;
    return yes ? 0 : 1;
}

int CheckTrees(const std::vector<std::string>& files, const std::optional<std::string>& rules_file, bool hint,
               trees::TreeFormat format, std::ostream& out, std::ostream& err) {
    std::optional<trees::TreeRuleSet> given;
    // The rules are read once, before any tree file, so a rules file that fails ends the run with
    // 2 and no reports.
    if (rules_file) {
        std::optional<std::string> text = ReadTextFile(*rules_file, err);
        if (!text) return 2;
        try {
            given = trees::ReadTreeRules(*text, *rules_file);
        } catch (const trees::TreeRuleError& e) {
            std::string place = e.line() > 0 ? ":" + std::to_string(e.line()) + ":" + std::to_string(e.column()) : "";
            err << logic::TerminalText(*rules_file + place + ": " + e.what()) << "\n";
            return 2;
        }
    }
    // The worst outcome wins, as the status only ever rises: one unreadable file and one
    // incomplete tree give 2 in either order.
    int status = 0;
    std::vector<trees::TreeFileReport> reports;
    for (const std::string& file : files) {
        std::optional<std::string> text = ReadTextFile(file, err);
        if (!text) {
            status = 2;
            continue;
        }
        trees::TreeFileReport report;
        report.file = file;
        report.tree = trees::ReadTree(*text);
        // A first-order tree has the first-order checker.
        if ((report.first_order = models::CheckFirstOrderTree(*text))) {
            // Typeset from its lines as written.
            if (std::optional<models::WrittenTree> written = models::ReadWrittenFirstOrderTree(*text)) report.tree = trees::TreeTextOf(*written);
            // Rules given with --rules play no part on this path. The max keeps a 2 left by an
            // earlier file.
            if (!report.first_order->complete) status = std::max(status, 1);
            if (hint) report.hint = report.first_order->hint;
            reports.push_back(std::move(report));
            continue;
        }
        // A given set overrides the name written in the file; without one that name is looked up,
        // and the result is null when no shipped set has it.
        const trees::TreeRuleSet* rules = given ? &*given : trees::ShippedTreeSet(report.tree.rules);
        if (!rules) {
            std::string place = std::to_string(report.tree.rules_line) + ":" + std::to_string(report.tree.rules_column) + ": ";
            // The stored problem leaves out the file name, which `report.file` already holds; the
            // line on `err` puts it in front.
            report.problems.push_back(place + "no shipped tree rule set is called \"" + report.tree.rules + "\": basic, or give --rules FILE");
            err << logic::TerminalText(file + ":" + report.problems.back()) << "\n";
            status = 2;
        } else if (!report.tree.question) {
            for (const trees::TreeProblem& p : report.tree.problems) {
                std::string place = p.line > 0 ? std::to_string(p.line) + ":" + std::to_string(p.column) + ": " : "";
                report.problems.push_back(place + p.message);
                err << logic::TerminalText(file + ":" + place + (place.empty() ? " " : "") + p.message) << "\n";
            }
            status = 2;
        } else {
            report.check = trees::CheckTree(report.tree, *rules);
            // The hint is worked out from the finished check, so it has to come after it.
            if (hint) report.hint = trees::TreeHint(report.tree, *rules, *report.check);
            if (!report.check->complete && status == 0) status = 1;
        }
        reports.push_back(std::move(report));
    }
    switch (format) {
        case trees::TreeFormat::Text:
            for (const trees::TreeFileReport& report : reports) out << trees::WriteCheckText(report);
            break;
        case trees::TreeFormat::Json: out << trees::WriteCheckJson(reports); break;
        case trees::TreeFormat::Latex: {
            // These pointers reach into `reports`, so they can be taken only once it has stopped
            // growing. Both loops walk it in the same order, which pairs each title with its tree.
            std::vector<const trees::TreeText*> drawn;
            for (const trees::TreeFileReport& report : reports) drawn.push_back(&report.tree);
            std::vector<std::string> titles;
            for (const trees::TreeFileReport& report : reports) titles.push_back(report.file);
            out << trees::WriteTreeLatex(drawn, titles);
            break;
        }
    }
    return status;
}

}  // namespace cli
