#include "practice/sheet.h"

#include <array>
#include <utility>

#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "proofs/rule_set.h"

namespace practice {

namespace {

constexpr std::array<std::pair<std::string_view, ExerciseKind>, 6> kKinds{{
    {"table", ExerciseKind::Table},
    {"argument", ExerciseKind::Argument},
    {"equivalent", ExerciseKind::Equivalent},
    {"consistent", ExerciseKind::Consistent},
    {"partial", ExerciseKind::Partial},
    {"proof", ExerciseKind::Proof},
}};

// A table to fill by hand stops being an exercise long before the engine's limits.
constexpr std::size_t kMaxTableVariables = 8;
constexpr std::size_t kMaxTableColumns = 64;
constexpr std::size_t kMaxProofLetters = 20;
constexpr std::size_t kMostProblemsNamed = 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A proof exercise's "PREMISES |- CONCLUSION" (also ⊢) read as the argument it proves; nothing
// without a turnstile. `skipped` counts the characters before the text the parser was given.
std::optional<logic::Formula> ProofArgument(std::string_view text, std::size_t& skipped) {
    std::string spelled(text);
    std::size_t turnstile = spelled.find("|-");
    if (turnstile != std::string::npos) spelled.replace(turnstile, 2, "|=");
    else if ((turnstile = spelled.find("\u22A2")) != std::string::npos) spelled.replace(turnstile, 3, "\u22A8");
    else return std::nullopt;
    if (!Trim(std::string_view(spelled).substr(0, turnstile)).empty()) return logic::Parse(spelled);
    // No premise: the conclusion alone, asked as an argument from nothing.
    std::size_t after = turnstile + (spelled.compare(turnstile, 2, "|=") == 0 ? 2 : 3);
    skipped = logic::CharacterCount(std::string_view(spelled).substr(0, after));
    logic::Formula formula = logic::Parse(std::string_view(spelled).substr(after));
    if (formula.question != logic::Question::Formula) return std::nullopt;
    formula.question = logic::Question::Argument;
    return formula;
}

struct Problem {
    std::size_t at;  // a byte offset in the line
    std::string message;
};

// The byte offset of the first byte that is not UTF-8, or npos.
std::size_t FirstNonUtf8(std::string_view line) {
    for (std::size_t at = 0; at < line.size();) {
        auto byte = static_cast<unsigned char>(line[at]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        if (length == 0 || at + length > line.size() || !logic::IsUtf8(line.substr(at, length))) return at;
        at += length;
    }
    return std::string_view::npos;
}

class LineReader {
public:
    LineReader(Sheet& sheet) : sheet_(sheet) {}

    void Read(std::string_view line, std::size_t number) {
        line_ = line;
        number_ = number;
        if (std::size_t bad = FirstNonUtf8(line); bad != std::string_view::npos) {
            Report({bad, "this byte is not UTF-8; save the sheet as UTF-8"});
            return;
        }
        std::string_view content = line.substr(0, line.find('#'));
        std::string_view body = Trim(content);
        if (body.empty()) return;
        std::size_t start = static_cast<std::size_t>(body.data() - line.data());
        std::size_t id_end = 0;
        while (id_end < body.size() && IsIdChar(body[id_end])) ++id_end;
        if (id_end < body.size() && body[id_end] == ':') {
            Header(body.substr(0, id_end), Trim(body.substr(id_end + 1)), start);
            return;
        }
        ReadExercise(body, start, id_end);
    }

private:
    void Report(Problem problem) {
        sheet_.problems.push_back(
            {number_, logic::CharacterCount(line_.substr(0, problem.at)) + 1, std::move(problem.message)});
    }
    std::size_t OffsetOf(std::string_view part) const { return static_cast<std::size_t>(part.data() - line_.data()); }

    void Header(std::string_view name, std::string_view value, std::size_t at) {
        if (!sheet_.exercises.empty() || seen_exercise_) {
            Report({at, "a header line (\"" + std::string(name) + ":\") comes before the first exercise"});
            return;
        }
        std::size_t value_at = value.empty() ? at + name.size() + 1 : OffsetOf(value);
        if (name == "title") {
            sheet_.title = std::string(value);
        } else if (name == "order") {
            if (auto order = logic::RowOrderNamed(value)) sheet_.order = *order;
            else Report({value_at, "unknown order \"" + std::string(value) + "\": true-first or false-first"});
        } else if (name == "values") {
            if (value == "TF") sheet_.values = logic::ValueStyle::Letters;
            else if (value == "10") sheet_.values = logic::ValueStyle::Digits;
            else Report({value_at, "unknown values \"" + std::string(value) + "\": TF or 10"});
        } else if (name == "assignments") {
            if (value == "given" || value == "student") sheet_.student_assignments = value == "student";
            else Report({value_at, "unknown assignments \"" + std::string(value) + "\": given or student"});
        } else if (name == "rules") {
            if (proofs::ShippedRules(value)) sheet_.rules = std::string(value);
            else Report({value_at, "unknown rules \"" + std::string(value) + "\": basic or derived"});
        } else {
            Report({at, "unknown header \"" + std::string(name) + "\": title, order, values, assignments or rules; an exercise "
                        "is written \"ID KIND: FORMULA\""});
        }
    }

    void ReadExercise(std::string_view body, std::size_t start, std::size_t id_end) {
        seen_exercise_ = true;
        if (id_end == 0 || id_end == body.size() || !IsBlank(body[id_end])) {
            Report({start + id_end, id_end == 0 ? "an exercise starts with its id (letters, digits and dots)"
                                                : "after the id, a blank and the kind: \"1.1 table: A -> B\""});
            return;
        }
        practice::Exercise exercise;
        exercise.id = std::string(body.substr(0, id_end));
        exercise.line = number_;
        std::string_view rest = Trim(body.substr(id_end));
        std::size_t colon = rest.find(':');
        std::string_view kind_name = Trim(rest.substr(0, colon));
        auto kind = ExerciseKindNamed(kind_name);
        if (!kind) {
            Report({OffsetOf(rest), "unknown kind \"" + std::string(kind_name.substr(0, 40)) +
                                        "\": table, argument, equivalent, consistent, partial or proof, then \":\""});
            return;
        }
        if (colon == std::string_view::npos) {
            Report({OffsetOf(rest) + kind_name.size(), "a \":\" after the kind, then the formula"});
            return;
        }
        exercise.kind = *kind;
        std::string_view text = Trim(rest.substr(colon + 1));
        std::size_t text_at = text.empty() ? OffsetOf(rest) + colon + 1 : OffsetOf(text);
        if (text.empty()) {
            Report({text_at, "the exercise has no formula"});
            return;
        }
        if (exercise.kind == ExerciseKind::Partial) {
            std::size_t equals = text.rfind('=');
            std::string_view value = equals == std::string_view::npos ? std::string_view{} : Trim(text.substr(equals + 1));
            std::string_view t = sheet_.values == logic::ValueStyle::Digits ? "1" : "T";
            std::string_view f = sheet_.values == logic::ValueStyle::Digits ? "0" : "F";
            if (value != t && value != f) {
                Report({equals == std::string_view::npos ? text_at + text.size() : text_at + equals,
                        "a partial exercise ends with the value asked: \"= " + std::string(t) + "\" or \"= " +
                            std::string(f) + "\""});
                return;
            }
            exercise.asked_value = value == t;
            text = Trim(text.substr(0, equals));
        }
        exercise.text = std::string(text);
        std::size_t skipped = 0;  // characters of the text before what the parser reads
        try {
            if (exercise.kind == ExerciseKind::Proof) {
                std::optional<logic::Formula> argument = ProofArgument(text, skipped);
                if (!argument) {
                    Report({text_at, "a proof exercise is written \"PREMISE, PREMISE |- CONCLUSION\""});
                    return;
                }
                exercise.formula = std::move(*argument);
            } else {
                exercise.formula = logic::Parse(text);
            }
        } catch (const logic::FormulaError& e) {
            std::size_t chars_before = logic::CharacterCount(line_.substr(0, text_at)) + skipped;
            sheet_.problems.push_back(
                {number_, chars_before + (e.column() == 0 ? 1 : e.column()), e.reason()});
            return;
        }
        if (!Fit(exercise, text_at)) return;
        if (const practice::Exercise* other = sheet_.Find(exercise.id)) {
            Report({start, "the id " + exercise.id + " is taken by the exercise on line " + std::to_string(other->line)});
            return;
        }
        // A column headed T and filled with T and F reads as values, not as a letter.
        if (sheet_.values == logic::ValueStyle::Letters)
            for (const std::string& letter : exercise.formula.variables)
                if (letter == "T" || letter == "F")
                    sheet_.warnings.push_back({number_, logic::CharacterCount(line_.substr(0, text_at)) + 1,
                                               "the letter " + letter + " reads as a value in a sheet of T and F; name it otherwise"});
        sheet_.index.emplace(exercise.id, sheet_.exercises.size());
        sheet_.exercises.push_back(std::move(exercise));
    }

    // Whether the formulas read are what the kind asks for; sets the question.
    bool Fit(practice::Exercise& exercise, std::size_t at) {
        logic::Formula& f = exercise.formula;
        using logic::Question;
        std::string wrong;
        switch (exercise.kind) {
            case ExerciseKind::Table:
            case ExerciseKind::Partial:
                if (f.question != Question::Formula) wrong = "takes one formula";
                break;
            case ExerciseKind::Argument:
                if (f.question != Question::Argument) wrong = "is written \"PREMISE, PREMISE |= CONCLUSION\"";
                break;
            case ExerciseKind::Equivalent:
                if (f.question != Question::Consistency || f.premises.size() != 1)
                    wrong = "takes two formulas separated by \";\"";
                else f.question = Question::Equivalence;
                break;
            case ExerciseKind::Consistent:
                if (f.question == Question::Formula || f.question == Question::Consistency) f.question = Question::Consistency;
                else wrong = "takes formulas separated by \";\"";
                break;
            case ExerciseKind::Proof:
                if (f.question != Question::Argument) wrong = "is written \"PREMISE, PREMISE |- CONCLUSION\"";
                break;
        }
        if (!wrong.empty()) {
            std::string message = exercise.kind == ExerciseKind::Argument ? "an " : "a ";
            message.append(NameOf(exercise.kind)).append(" exercise ").append(wrong);
            Report({at, std::move(message)});
            return false;
        }
        if (exercise.kind == ExerciseKind::Proof) {  // no table to fill
            if (f.variables.size() <= kMaxProofLetters) return true;
            Report({at, "a proof exercise has at most " + std::to_string(kMaxProofLetters) + " letters; this one has " +
                            std::to_string(f.variables.size())});
            return false;
        }
        if (exercise.kind != ExerciseKind::Partial && f.variables.size() > kMaxTableVariables) {
            Report({at, "a table to fill has at most " + std::to_string(kMaxTableVariables) + " variables; this one has " +
                            std::to_string(f.variables.size())});
            return false;
        }
        std::vector<bool> is_result(f.nodes.size());
        for (logic::NodeId id : f.Results()) is_result[id] = true;
        std::size_t columns = f.Results().size();
        for (logic::NodeId id = 0; id < f.nodes.size(); ++id)
            columns += !is_result[id] && f.nodes[id].op != logic::Op::Var && f.nodes[id].op != logic::Op::True &&
                       f.nodes[id].op != logic::Op::False;
        if (exercise.kind != ExerciseKind::Partial && columns > kMaxTableColumns) {
            Report({at, "a table to fill has at most " + std::to_string(kMaxTableColumns) + " columns of formulas; this one has " +
                            std::to_string(columns)});
            return false;
        }
        return true;
    }

    Sheet& sheet_;
    std::string_view line_;
    std::size_t number_ = 0;
    bool seen_exercise_ = false;
};

}  // namespace

std::optional<ExerciseKind> ExerciseKindNamed(std::string_view name) {
    for (const auto& [text, kind] : kKinds)
        if (text == name) return kind;
    return std::nullopt;
}

std::string_view NameOf(ExerciseKind kind) {
    for (const auto& [text, k] : kKinds)
        if (k == kind) return text;
    return {};
}

bool MarksRows(ExerciseKind kind) {
    return kind == ExerciseKind::Argument || kind == ExerciseKind::Equivalent || kind == ExerciseKind::Consistent;
}

const Exercise* Sheet::Find(std::string_view id) const {
    auto it = index.find(id);
    if (it != index.end() && it->second < exercises.size() && exercises[it->second].id == id) return &exercises[it->second];
    if (index.size() == exercises.size()) return nullptr;
    // A sheet put together by hand, not by the reader, has no index: look along.
    for (const Exercise& e : exercises)
        if (e.id == id) return &e;
    return nullptr;
}

Sheet ReadSheet(std::string_view text) {
    Sheet sheet;
    if (text.substr(0, logic::kByteOrderMark.size()) == logic::kByteOrderMark) text.remove_prefix(logic::kByteOrderMark.size());
    LineReader reader(sheet);
    std::size_t number = 0;
    while (!text.empty() || number == 0) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        reader.Read(line, ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // A file that is no sheet at all (a picture, a letter) is named in a few lines, not thousands.
    if (sheet.problems.size() > kMostProblemsNamed) {
        std::size_t more = sheet.problems.size() - kMostProblemsNamed;
        sheet.problems.resize(kMostProblemsNamed + 1);
        sheet.problems.back().message = "and " + std::to_string(more) + " more lines that are not understood; is this a sheet?";
    }
    return sheet;
}

std::string LineOf(const Exercise& exercise, logic::ValueStyle values, std::optional<logic::Symbols> symbols) {
    std::string text = exercise.text;
    if (symbols) {
        text = logic::ToText(exercise.formula, *symbols);
        // The turnstile as the window writes it: a proof's argument is derived, not entailed.
        const bool proof = exercise.kind == ExerciseKind::Proof;
        if (auto at = text.find("|="); at != std::string::npos && (proof || *symbols == logic::Symbols::Logic))
            text.replace(at, 2, proof ? (*symbols == logic::Symbols::Logic ? "\u22A2" : "|-") : "\u22A8");
    }
    std::string line = exercise.id + " " + std::string(NameOf(exercise.kind)) + ": " + text;
    if (exercise.kind == ExerciseKind::Partial)
        line += std::string(" = ") + (values == logic::ValueStyle::Digits ? (exercise.asked_value ? "1" : "0")
                                                                          : (exercise.asked_value ? "T" : "F"));
    return line;
}

}  // namespace practice
