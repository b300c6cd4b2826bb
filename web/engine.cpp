// The calls the page makes into the engine, from its worker: text in, JSON out. Each answers
// as the desktop does, in its words: the formula window's verdict line, the practice window's
// exercise table, and the grade report of `--grade --format json`.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "forms/normal_forms.h"
#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/truth_table.h"
#include "logic/verdict.h"
#include "logic/verdict_text.h"
#include "models/first_order_tree.h"
#include "models/interpretation_text.h"
#include "models/model_finder.h"
#include "models/shown_verdict.h"
#include "practice/answers_file.h"
#include "practice/first_order_grading.h"
#include "practice/exercise_table.h"
#include "practice/grade_books.h"
#include "practice/sheet_check.h"
#include "practice/grade_report.h"
#include "practice/sheet.h"
#include "practice/student_table.h"
#include "practice/symbolize.h"
#include "practice/true_answer.h"
#include "proofs/proof_findings.h"
#include "proofs/proof_hint.h"
#include "proofs/proof_text.h"
#include "proofs/rule_set.h"
#include "trees/first_order_tree_text.h"
#include "trees/tree_checker.h"
#include "trees/tree_findings.h"
#include "trees/tree_grower.h"
#include "trees/tree_hint.h"
#include "trees/tree_layout.h"
#include "trees/tree_rules.h"
#include "trees/tree_text.h"

namespace {

using nlohmann::json;

// The last answer, kept until the next call: the page copies it out at once.
std::string& Answer() {
    static std::string answer;
    return answer;
}

const char* Said(const json& value) {
    Answer() = value.dump();
    return Answer().c_str();
}

// The formula last asked about and its table, for the rows the page draws as it scrolls.
struct Shown {
    logic::Formula formula;
    std::unique_ptr<logic::TruthTable> table;
    std::vector<char> marked;
};

// The shipped proof rule sets, each read once, at its first use.
std::map<std::string, proofs::RuleSet>& ShippedProofSets() {
    static std::map<std::string, proofs::RuleSet> sets;
    return sets;
}

std::unique_ptr<Shown>& Current() {
    static std::unique_ptr<Shown> shown;
    return shown;
}

// An interpretation as the page draws it: the things, each name's thing, each predicate's
// extension as tuples of things (counted from 0), each sentence letter's value.
json ModelJson(const models::Question& q, const models::ShownModel& shown) {
    const models::Interpretation& m = shown.model;
    json things = json::array(), names = json::array(), predicates = json::array(), letters = json::array(), sentences = json::array();
    for (int t = 0; t < m.size; ++t) things.push_back(m.Label(t));
    for (std::size_t n = 0; n < q.names.size() && n < m.names.size(); ++n) names.push_back({{"name", q.names[n]}, {"thing", m.names[n]}});
    for (std::size_t p = 0; p < q.predicates.size(); ++p) {
        json tuples = json::array();
        const int places = q.places[p];
        const std::size_t count = models::TuplesOf(m.size, places);
        for (std::size_t i = 0; i < count; ++i) {
            if (!m.extensions[p][i]) continue;
            json tuple = json::array();
            std::size_t rest = i;
            std::vector<int> reversed;
            for (int k = 0; k < places; ++k, rest /= std::size_t(m.size)) reversed.push_back(int(rest % std::size_t(m.size)));
            for (auto at = reversed.rbegin(); at != reversed.rend(); ++at) tuple.push_back(*at);
            tuples.push_back(tuple);
        }
        predicates.push_back({{"name", q.predicates[p]}, {"places", places}, {"tuples", tuples}});
    }
    for (std::size_t l = 0; l < q.letters.size() && l < m.letters.size(); ++l) letters.push_back({{"name", q.letters[l]}, {"value", m.letters[l] != 0}});
    for (const models::ShownSentence& sentence : shown.sentences)
        sentences.push_back({{"text", sentence.text}, {"value", sentence.explained.value}, {"why", sentence.explained.why}});
    return {{"shows", shown.shows}, {"text", shown.text}, {"things", things}, {"names", names}, {"predicates", predicates},
            {"letters", letters}, {"sentences", sentences}};
}

// A question's symbols, for an interpretation built by hand: its names, its predicates with
// their places, its sentence letters.
json SymbolsJson(const models::Question& q) {
    json predicates = json::array();
    for (std::size_t p = 0; p < q.predicates.size(); ++p) predicates.push_back({{"name", q.predicates[p]}, {"places", q.places[p]}});
    return {{"names", q.names}, {"predicates", predicates}, {"letters", q.letters}};
}

// A question that is not propositional read as a first-order one (with another formula, the
// question whether the two are equivalent): its verdict, why there is no table, and each
// interpretation the verdict gives; nothing when nothing in it is first-order.
std::optional<json> FirstOrderAnswer(const std::string& text, const std::string& other) {
    models::Question q;
    const bool compared = !other.empty();
    const std::string joined = compared ? text + " ; " + other : text;
    try {
        if (!models::ReadFirstOrder(joined, q)) return std::nullopt;
    } catch (const models::FirstOrderError& e) {
        const std::size_t first = logic::CharacterCount(text) + 3;
        if (compared && e.column() > first) {
            std::string reason = e.what();
            reason = reason.substr(reason.find(": ") + 2);
            return json{{"ok", false}, {"error", "Compare with: column " + std::to_string(e.column() - first) + ": " + reason},
                        {"column", e.column() - first}, {"field", "compare"}};
        }
        return json{{"ok", false}, {"error", e.what()}, {"column", e.column()}, {"field", "formula"}};
    }
    if (compared) {
        if (q.question != logic::Question::Consistency || q.premises.size() != 1)
            return json{{"ok", false}, {"error", "Compare with: each of the two is one sentence, without \",\", \";\" or \"|=\""}, {"field", "compare"}};
        q.question = logic::Question::Equivalence;
    }
    const models::FirstOrderVerdict verdict = models::DecideFirstOrder(q);
    json shown = json::array();
    for (const models::ShownModel& model : models::ShowModels(q, verdict)) shown.push_back(ModelJson(q, model));
    return json{{"ok", true}, {"first_order", true}, {"verdict", models::SignedLine(verdict)}, {"yes", verdict.status == 0},
                {"table", models::kNoTableReason}, {"models", shown}, {"symbols", SymbolsJson(q)}};
}

// Past this many letters the forms are left to the command line: a minimal form may take seconds.
constexpr std::size_t kMostFormVariables = 12;

// A tree's layout as the page draws it.
json LaidOut(const trees::TreeText& tree) {
    const trees::TreeLayout layout = trees::LayOut(tree);
    json boxes = json::array(), lines = json::array(), ends = json::array();
    for (const auto& box : layout.boxes) boxes.push_back({{"x", box.x}, {"y", box.y}, {"label", box.label}});
    for (const auto& line : layout.lines) lines.push_back({line.x1, line.y1, line.x2, line.y2});
    for (const auto& end : layout.ends) ends.push_back({{"x", end.x}, {"y", end.y}, {"label", end.label}, {"closed", end.closed}});
    return {{"width", layout.width}, {"levels", layout.levels}, {"boxes", boxes}, {"lines", lines}, {"ends", ends}};
}

// A first-order question's tree as the formula window grows it; nothing for another question.
std::optional<json> FirstOrderTree(const char* question) {
    models::Question q;
    try {
        if (!models::ReadFirstOrder(question, q)) return std::nullopt;
    } catch (const models::FirstOrderError& e) {
        return json{{"ok", false}, {"error", "No tree: " + std::string(e.what()) + "."}};
    }
    const models::GrownQuestion grown = models::GrowQuestionTree(q, trees::kMaxGrownNodes, std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
    if (!grown.proof.closed && !grown.proof.finished_open)
        return json{{"ok", false}, {"error", "The first-order tree does not close here; the verdict says why, with its interpretation."}};
    json said = LaidOut(trees::TreeTextOf(grown.tree));
    said["ok"] = true;
    said["verdict"] = (grown.proof.closed ? "The first-order tree closes: " : "The first-order tree is done with, an open branch left: ") + grown.shows + ".";
    said["open"] = json::array();
    said["text"] = models::WriteFirstOrderTree(q, grown.tree, grown.shows, false);
    return said;
}

}  // namespace

extern "C" {

// A formula, an argument or sentences: the verdict line and the table's heads, or the fault
// with its column.
EMSCRIPTEN_KEEPALIVE const char* lt_formula(const char* text, const char* other) {
    std::size_t failed = 0;
    try {
        auto shown = std::make_unique<Shown>();
        // With another formula to compare with, the question is whether the two are equivalent.
        shown->formula = other && *other ? logic::ParseTogether({text, other}, logic::Question::Equivalence, &failed) : logic::Parse(text);
        std::optional<logic::Verdict> verdict = logic::Decide(shown->formula);
        json answer{{"ok", true}};
        std::optional<RowCount> count;
        try {
            shown->table = std::make_unique<logic::TruthTable>(shown->formula, true, logic::Symbols::Logic);
            // The rows the window marks, as it marks them.
            std::uint64_t marks = 0;
            shown->marked.resize(shown->table->rows());
            for (std::uint64_t r = 0; r < shown->table->rows(); ++r)
                marks += shown->marked[r] = logic::AnswerAt(*shown->table, shown->formula.question, shown->formula.premises.size() + 1, r).marked;
            count = RowCount{marks, shown->table->rows()};
            json heads = json::array();
            for (std::size_t c = 0; c < shown->table->columns(); ++c) heads.push_back(shown->table->head(c));
            answer["heads"] = heads;
            answer["rows"] = shown->table->rows();
            answer["variables"] = shown->table->variable_count();
        } catch (const logic::TableTooLarge& e) {
            answer["table"] = e.what();
        }
        // What a marked row is, in the question's words.
        switch (shown->formula.question) {
            case logic::Question::Formula: answer["marks"] = "false here"; break;
            case logic::Question::Argument: answer["marks"] = "a counterexample"; break;
            case logic::Question::Equivalence: answer["marks"] = "they differ here"; break;
            case logic::Question::Consistency: answer["marks"] = "all true here"; break;
        }
        answer["verdict"] = VerdictText(*verdict, shown->formula, logic::ValueStyle::Letters, count);
        answer["yes"] = logic::IsYes(verdict->kind);
        Current() = std::move(shown);
        return Said(answer);
    } catch (const logic::FormulaError& e) {
        Current().reset();
        if (std::optional<json> first_order = FirstOrderAnswer(text, other ? other : "")) return Said(*first_order);
        return Said({{"ok", false}, {"error", failed == 1 ? "Compare with: " + std::string(e.what()) : std::string(e.what())},
                     {"column", e.column()}, {"field", failed == 1 ? "compare" : "formula"}});
    } catch (const std::exception& e) {
        Current().reset();
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// Rows first to first + count - 1 of the last formula's table, in the window's order (false
// first): each its values, "T" or "F", and whether it answers the question.
EMSCRIPTEN_KEEPALIVE const char* lt_rows(double first, double count) {
    json rows = json::array();
    const std::unique_ptr<Shown>& shown = Current();
    if (!shown || !shown->table) return Said(rows);
    const std::uint64_t total = shown->table->rows();
    for (std::uint64_t r = static_cast<std::uint64_t>(first); r < total && r < static_cast<std::uint64_t>(first + count); ++r) {
        std::string values;
        for (std::size_t c = 0; c < shown->table->columns(); ++c) values += shown->table->value(c, r) ? 'T' : 'F';
        rows.push_back({{"values", values}, {"marked", shown->marked[r] != 0}});
    }
    return Said(rows);
}

// A first-order question's sentences in an interpretation built by hand (its text): each one's
// value and why, as the formula window's builder shows them, with the interpretation drawn.
EMSCRIPTEN_KEEPALIVE const char* lt_evaluate(const char* question_text, const char* model_text) {
    try {
        models::Question q;
        if (!models::ReadFirstOrder(question_text, q, true)) return Said({{"ok", false}, {"error", "not a first-order question"}});
        std::vector<std::string> notes;
        const models::Interpretation m = models::Bind(q, models::ReadInterpretation(model_text), notes);
        models::FirstOrderVerdict built;
        built.models.push_back(m);
        built.shows.push_back("The interpretation built");
        return Said({{"ok", true}, {"model", ModelJson(q, models::ShowModels(q, built).front())}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// The formula window's normal forms of one formula: each with its size, a minimal one "proven
// minimal" when the search finished within its budget and "shortest found" when it did not.
EMSCRIPTEN_KEEPALIVE const char* lt_forms(const char* text) {
    try {
        logic::Formula formula = logic::Parse(text);
        if (formula.question != logic::Question::Formula)
            return Said({{"ok", false}, {"error", "Normal forms are of one formula, not of an argument or several formulas."}});
        if (formula.variables.size() > kMostFormVariables)
            return Said({{"ok", false}, {"error", "The page gives normal forms up to " + std::to_string(kMostFormVariables) + " variables; logic-tester --normal-form goes to 20."}});
        const std::pair<forms::FormKind, const char*> kinds[] = {{forms::FormKind::Nnf, "Negation normal form"}, {forms::FormKind::FullDnf, "Full DNF"},
                                                                 {forms::FormKind::FullCnf, "Full CNF"}, {forms::FormKind::MinDnf, "Minimal DNF"},
                                                                 {forms::FormKind::MinCnf, "Minimal CNF"}};
        forms::CoverOptions options;
        options.within_budget = true;
        json found = json::array();
        for (const auto& [kind, name] : kinds) {
            try {
                forms::Form form = forms::NormalForm(formula, kind, logic::Symbols::Logic, options);
                std::string cost = std::to_string(form.parts) + " " + (form.two_level ? (form.parts == 1 ? "term" : "terms") : "connectives") + ", " +
                                   std::to_string(form.literals) + " literals";
                if (form.proven_minimal) cost += *form.proven_minimal ? ", proven minimal" : ", shortest found";
                found.push_back({{"name", name}, {"text", form.text}, {"cost", cost}});
            } catch (const std::exception& e) {
                found.push_back({{"name", name}, {"error", e.what()}});
            }
        }
        return Said({{"ok", true}, {"forms", found}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// The truth tree the formula window's View → Truth tree grows for a question: its verdict in
// the window's words and its layout to draw (each node's label and place, the lines, the ends).
EMSCRIPTEN_KEEPALIVE const char* lt_tree(const char* question) {
    try {
        if (std::optional<json> first_order = FirstOrderTree(question)) return Said(*first_order);
        const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
        trees::TreeText tree;
        try {
            tree = trees::GrowTree(question, rules);
        } catch (const trees::TreeTooLarge& e) {
            return Said({{"ok", false}, {"error", "No tree: " + std::string(e.what()) + "."}});
        }
        if (!tree.question) return Said({{"ok", false}, {"error", "No tree: " + tree.problems.front().message + "."}});
        trees::TreeReport report = trees::CheckTree(tree, rules);
        std::string said = std::string("The tree ") + (report.open.empty() ? "closes: " : "stays open: ") + report.verdict;
        if (!report.open.empty()) said += "; " + std::to_string(report.open.size()) + " open branch" + (report.open.size() == 1 ? "" : "es");
        json open = json::array();
        for (const trees::OpenBranch& branch : report.open) open.push_back(trees::BranchName(branch.path) + " stays open: " + trees::DescribeOpen(branch));
        json laid = LaidOut(tree);
        laid["ok"] = true;
        laid["verdict"] = said + ".";
        laid["open"] = open;
        return Said(laid);
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// A sheet: its title, its problems with their places, and each exercise as the page shows it;
// a table exercise with its columns' heads and the variables' values on each row.
EMSCRIPTEN_KEEPALIVE const char* lt_sheet(const char* text) {
    try {
        practice::Sheet sheet = practice::ReadSheet(text);
        json exercises = json::array();
        for (const practice::Exercise& exercise : sheet.exercises) {
            json shown{{"id", exercise.id}, {"kind", std::string(practice::NameOf(exercise.kind))}, {"text", exercise.text}, {"intro", exercise.intro}};
            using Kind = practice::ExerciseKind;
            if (exercise.kind == Kind::Symbolize && exercise.symbolize) {
                json key = json::array();
                for (const std::string& letter : exercise.symbolize->key->order)
                    key.push_back({{"letter", letter}, {"meaning", exercise.symbolize->key->at(letter)}});
                shown["key"] = key;
                shown["rules"] = practice::RulesOf(exercise.symbolize->options);
                // The connectives the exercise allows, each with a button; all when it names none.
                json connectives = json::array();
                for (logic::Op op : exercise.symbolize->options.connectives) connectives.push_back(std::string(logic::SymbolAlone(op, logic::Symbols::Logic)));
                shown["connectives"] = connectives;
            }
            if (exercise.kind == Kind::Partial) {
                json letters = json::array();
                for (const std::string& v : exercise.formula.variables) letters.push_back(v);
                shown["letters"] = letters;
                shown["value"] = exercise.asked_value ? "T" : "F";
            }
            if (exercise.symbolize) shown["first_order"] = exercise.symbolize->key->first_order();
            if (exercise.first_order && exercise.kind != Kind::Tree && exercise.kind != Kind::Proof) {
                // No table: the sentences, and a truth exercise's interpretation as text.
                const models::Question& q = *exercise.first_order;
                json sentences = json::array();
                for (int s : q.Roots()) sentences.push_back(models::Print(q, s));
                shown["first_order"] = true;
                shown["sentences"] = sentences;
                shown["symbols"] = SymbolsJson(q);
                if (exercise.model) {
                    std::vector<std::string> notes;
                    shown["model"] = models::Describe(q, models::Bind(q, *exercise.model, notes));
                }
                exercises.push_back(shown);
                continue;
            }
            shown["marks_rows"] = practice::MarksRows(exercise.kind);
            if (exercise.kind == Kind::Table || exercise.kind == Kind::Argument || exercise.kind == Kind::Equivalent ||
                exercise.kind == Kind::Consistent) {
                practice::ExerciseTable table(exercise, sheet.order);
                json heads = json::array(), inputs = json::array();
                for (std::size_t c = 0; c < table.columns(); ++c) heads.push_back(table.Head(c, logic::Symbols::Ascii));
                for (std::size_t r = 0; r < table.rows(); ++r) {
                    std::string row;
                    for (std::size_t v = 0; v < table.variables(); ++v) row += table.Value(r, v) ? 'T' : 'F';
                    inputs.push_back(row);
                }
                shown["heads"] = heads;
                shown["inputs"] = inputs;
                shown["variables"] = table.variables();
            }
            exercises.push_back(shown);
        }
        json problems = json::array();
        for (const practice::SheetProblem& p : sheet.problems) problems.push_back({{"line", p.line}, {"column", p.column}, {"message", p.message}});
        return Said({{"ok", true},
                     {"title", sheet.title},
                     {"student_assignments", sheet.student_assignments},
                     {"exercises", exercises},
                     {"problems", problems}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// An exercise's true answer as the answers file holds it, marked shown; for a proof or a tree,
// which have many, the words the practice window says instead.
EMSCRIPTEN_KEEPALIVE const char* lt_true_answer(const char* sheet_text, const char* id) {
    try {
        practice::Sheet sheet = practice::ReadSheet(sheet_text);
        for (const practice::Exercise& exercise : sheet.exercises) {
            if (exercise.id != id) continue;
            json answer{{"id", exercise.id}, {"shown", true}};
            using Kind = practice::ExerciseKind;
            if (exercise.kind == Kind::Proof) return Said({{"ok", false}, {"error", "A proof has many right answers, so none is shown."}});
            if (exercise.kind == Kind::Tree) return Said({{"ok", false}, {"error", "A tree can be grown in many orders, so none is shown."}});
            if (exercise.kind == Kind::Symbolize) {
                answer["formula"] = exercise.symbolize->accepted.front();
                return Said({{"ok", true}, {"answer", answer}});
            }
            if (exercise.first_order && exercise.kind != Kind::Tree && exercise.kind != Kind::Proof) {
                std::optional<practice::Answer> truth = practice::TrueFirstOrderAnswer(exercise);
                if (!truth) return Said({{"ok", false}, {"error", "The program finds no answer to show for this exercise."}});
                truth->shown = true;
                practice::AnswersFile file;
                file.answers.push_back(*truth);
                return Said({{"ok", true}, {"answer", json::parse(practice::WriteAnswers(file))["answers"][0]}});
            }
            practice::ExerciseTable table(exercise, sheet.order);
            practice::StudentTable truth = practice::TrueTable(table, sheet, practice::EmptyTable(table, sheet.student_assignments));
            practice::Answer written = practice::ToAnswer(table, truth, sheet.values);
            practice::AnswersFile file;
            written.shown = true;
            file.answers.push_back(written);
            return Said({{"ok", true}, {"answer", json::parse(practice::WriteAnswers(file))["answers"][0]}});
        }
        return Said({{"ok", false}, {"error", std::string("no exercise ") + id}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// One step to try next in a proof or a tree ("proof" or "tree"), as the proof and tree windows'
// Hint gives it.
EMSCRIPTEN_KEEPALIVE const char* lt_hint(const char* kind, const char* text) {
    try {
        if (std::string_view(kind) == "proof") {
            std::map<std::string, proofs::RuleSet>& sets = ShippedProofSets();
            proofs::Proof proof = proofs::ReadProof(text);
            const proofs::RuleSet* rules = proofs::ShippedSetFor(proof, sets);
            if (!proof.problems.empty() || !rules) return Said({{"ok", true}, {"hint", "put right what keeps the proof from being read first."}});
            return Said({{"ok", true}, {"hint", proofs::Hint(proof, *rules, proofs::CheckProof(proof, *rules))}});
        }
        trees::TreeText tree = trees::ReadTree(text);
        const trees::TreeRuleSet* rules = trees::ShippedTreeSet(tree.rules);
        if (!rules) return Said({{"ok", true}, {"hint", "put right what keeps the tree from being read first."}});
        trees::TreeReport report = trees::CheckTree(tree, *rules);
        std::string hint = trees::TreeHint(tree, *rules, report, true);
        return Said({{"ok", true}, {"hint", hint.empty() ? "the tree is complete." : hint}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// A proof's or a tree's check ("proof" or "tree") as the proof and tree windows show it: each
// judged line's mark, the findings with their places, the summary, and each line's own finding
// for the line the cursor is on.
EMSCRIPTEN_KEEPALIVE const char* lt_findings(const char* kind, const char* text) {
    try {
        logic::WorkFindings found;
        std::map<int, std::size_t> numbers;  // a step's number, or a node's row, as the margin shows it
        std::function<std::string(int, std::string_view)> line_finding;
        proofs::ProofReport proof;
        trees::TreeFileReport tree;
        std::map<std::string, proofs::RuleSet>& sets = ShippedProofSets();
        if (std::string_view(kind) == "proof") {
            proof.proof = proofs::ReadProof(text);
            const proofs::RuleSet* rules = proofs::ShippedSetFor(proof.proof, sets);
            if (proof.proof.problems.empty() && rules) proof.check = proofs::CheckProof(proof.proof, *rules);
            found = proofs::ProofFindings(proof);
            for (const proofs::ProofStep& step : proof.proof.steps) numbers[int(step.line) - 1] = step.number;
            line_finding = [&](int line, std::string_view said) { return proofs::ProofLineFinding(proof, found, line, said); };
        } else {
            tree.tree = trees::ReadTree(text);
            const trees::TreeRuleSet* rules = trees::ShippedTreeSet(tree.tree.rules);
            if (!rules) tree.problems.push_back("no shipped tree rule set is called \"" + tree.tree.rules + "\": basic");
            else if (tree.tree.question) tree.check = trees::CheckTree(tree.tree, *rules);
            found = trees::TreeFindings(tree);
            for (const trees::TreeNode& node : tree.tree.nodes)
                if (node.row > 0) numbers[int(node.line) - 1] = node.row;
            line_finding = [&](int line, std::string_view said) { return trees::TreeLineFinding(tree.tree, found, line, said); };
        }
        json marks = json::array(), listed = json::array(), lines = json::array();
        for (const auto& [line, mark] : found.marks) marks.push_back({{"line", line}, {"ok", mark.ok}, {"message", mark.message}});
        json numbered = json::array();
        for (const auto& [line, number] : numbers) numbered.push_back({{"line", line}, {"number", number}});
        for (const logic::WorkFindings::Listed& l : found.listed) listed.push_back({{"line", l.line}, {"text", l.text}, {"ok", l.ok}});
        std::string_view rest(text);
        for (int line = 0;; ++line) {
            std::size_t end = rest.find('\n');
            lines.push_back(line_finding(line, rest.substr(0, end)));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        return Said({{"ok", true}, {"marks", marks}, {"numbers", numbered}, {"listed", listed}, {"summary", found.summary}, {"lines", lines}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// An answers file graded against its sheet: the report `--grade SHEET FILE --format json`
// writes, or the reason it cannot be graded, as the command line words it.
EMSCRIPTEN_KEEPALIVE const char* lt_grade(const char* sheet_text, const char* sheet_name, const char* answers_text,
                                          const char* answers_name) {
    try {
        practice::Sheet sheet = practice::ReadSheet(sheet_text);
        practice::AnswersFile answers = practice::ReadAnswers(answers_text);
        std::vector<std::string> warnings;
        practice::StudentGrade said = practice::GradeAnswers(sheet, answers, answers_name, warnings);
        practice::StudentGrade grade = said;
        practice::KeepWhatIsShown(grade, practice::ReportFormat::Json);
        std::ostringstream out, words;
        practice::WriteReport(out, practice::ReportFormat::Json, sheet_name, sheet, {grade});
        // Each exercise's findings in the words the text report gives them, as the window
        // says them: the lines below its "  ID KIND: SCORE" line.
        practice::KeepWhatIsShown(said, practice::ReportFormat::Text);
        practice::WriteReport(words, practice::ReportFormat::Text, sheet_name, sheet, {said});
        json findings = json::object();
        std::string line, current;
        for (std::istringstream lines(words.str()); std::getline(lines, line);) {
            if (line.rfind("    ", 0) == 0 && !current.empty()) findings[current].push_back(line.substr(4));
            else if (line.rfind("  ", 0) == 0 && line.rfind("  total:", 0) != 0) {
                current.clear();
                for (const practice::Exercise& exercise : sheet.exercises)
                    if (line.rfind("  " + exercise.id + " ", 0) == 0) current = exercise.id;
                if (!current.empty()) findings[current] = json::array();
            }
        }
        return Said({{"ok", true}, {"report", json::parse(out.str())}, {"said", findings}, {"warnings", warnings}});
    } catch (const practice::AnswersError& e) {
        return Said({{"ok", false}, {"error", e.what()}, {"line", e.line()}, {"column", e.column()}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// A class graded as `--grade SHEET FILES... --format FORMAT [--roster ROSTER]` grades it: the
// report (text, csv, json, report, moodle or canvas) and what the command line says of the
// files on its standard error. `files` is a JSON array of {"name", "text"}.
EMSCRIPTEN_KEEPALIVE const char* lt_class(const char* sheet_text, const char* sheet_name, const char* files, const char* format_name,
                                          const char* roster_text) {
    try {
        std::optional<practice::ReportFormat> format = practice::ReportFormatNamed(format_name);
        if (!format || *format == practice::ReportFormat::Vpl) return Said({{"ok", false}, {"error", std::string("no report format ") + format_name}});
        std::string said;
        std::vector<practice::RosterEntry> roster;
        if (*roster_text) {
            if (std::string fault = practice::RosterEncodingFault(roster_text); !fault.empty())
                return Said({{"ok", false}, {"error", "the roster: " + fault}});
            try {
                roster = practice::ReadRoster(roster_text);
            } catch (const practice::RosterError& e) {
                return Said({{"ok", false}, {"error", "the roster, line " + std::to_string(e.line()) + ": " + e.what()}});
            }
        }
        practice::Sheet sheet = practice::ReadSheet(sheet_text);
        for (const practice::SheetProblem& p : sheet.problems) said += practice::Placed(sheet_name, p) + "\n";
        std::vector<practice::StudentGrade> students;
        practice::TableCache tables;
        for (const json& file : json::parse(files)) {
            std::optional<practice::StudentGrade> grade =
                practice::GradeAnswersText(sheet, file.at("text").get<std::string>(), file.at("name").get<std::string>(), *format, tables, said);
            if (grade) students.push_back(std::move(*grade));
        }
        if (!roster.empty())
            for (const std::string& warning : practice::MatchRoster(roster, students).warnings) said += "logic-tester: warning: " + warning + "\n";
        if (students.empty()) said += "logic-tester: no answers file could be graded, so the report has no student\n";
        std::ostringstream out;
        practice::WriteReport(out, *format, sheet_name, sheet, students, roster);
        return Said({{"ok", true}, {"output", out.str()}, {"said", said}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

// A sheet being written, checked as `--check-sheet` checks it: each finding with its place.
EMSCRIPTEN_KEEPALIVE const char* lt_check_sheet(const char* sheet_text, const char* sheet_name) {
    try {
        practice::Sheet sheet = practice::ReadSheet(sheet_text);
        bool faulty = false;
        return Said({{"ok", true}, {"lines", practice::SheetCheckLines(sheet, sheet_name, faulty)}});
    } catch (const std::exception& e) {
        return Said({{"ok", false}, {"error", e.what()}});
    }
}

}  // extern "C"
