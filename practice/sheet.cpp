/*
 * Turns the plain text of an exercise sheet into a Sheet, line by line, and writes an exercise
 * back as a line. ReadSheet cuts the text into lines and hands them in order to one LineReader,
 * which keeps the current key, model, intro and points between lines and copies them into the
 * exercises below. Formulas go to the propositional parser; for some kinds a text it refuses is
 * tried as first-order. A fault becomes an entry in the sheet's problems with its line and column,
 * and reading goes on with the next line.
 */
#include "practice/sheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "models/interpretation.h"
#include "proofs/rule_set.h"

namespace practice {

namespace {

// Read in both directions, by ExerciseKindNamed and by NameOf, so a kind is read and printed with
// one spelling. A new kind needs its row here and a larger array size: without the row the reader
// refuses its name and NameOf returns an empty text.
constexpr std::array<std::pair<std::string_view, ExerciseKind>, 10> kKinds{{
    {"table", ExerciseKind::Table},
    {"argument", ExerciseKind::Argument},
    {"equivalent", ExerciseKind::Equivalent},
    {"consistent", ExerciseKind::Consistent},
    {"partial", ExerciseKind::Partial},
    {"proof", ExerciseKind::Proof},
    {"symbolize", ExerciseKind::Symbolize},
    {"tree", ExerciseKind::Tree},
    {"model", ExerciseKind::Model},
    {"truth", ExerciseKind::Truth},
}};

// A table to fill by hand stops being an exercise long before the engine's limits.
constexpr std::size_t kMaxTableVariables = 8;
// Counts columns of formulas, as Fit adds them up; the columns of the letters are not among them.
// Partial exercises are held to neither table limit.
constexpr std::size_t kMaxTableColumns = 64;
// Holds for trees too, which like proofs have letters but no rows to fill, so the far lower limit
// for tables does not apply to them.
constexpr std::size_t kMaxProofLetters = 20;
constexpr std::size_t kMostProblemsNamed = 20;

// Line ends need no test here: ReadSheet takes off the newline and one carriage return before it
// before a line gets this far.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Compared as plain ASCII ranges, so the locale cannot change which ids are accepted. A hyphen or
// an underscore ends the id: in "1-a table: A" the id scan stops after "1", and the line is
// refused because no blank follows.
bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

// The result is a view into the same characters, not a copy. LineReader depends on this: OffsetOf
// finds a part's place in the line by subtracting pointers, which works only as long as the pieces
// are cut from the line itself.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A proof exercise's "PREMISES |- CONCLUSION" (also ⊢) read as the argument it proves; nothing
// without a turnstile. `skipped` counts the characters before the text the parser was given.
// A proof exercise's text with |= for its turnstile, as an argument reads; and where what is
// read begins when no premise stands before the turnstile (the conclusion alone).
struct SpelledArgument {
    std::string text;
    bool bare = false;     // no premise
    std::size_t after = 0;  // the byte after the turnstile when bare; else 0
};

// Both replacements keep the byte length ("|-" to "|=" is two bytes, ⊢ to ⊨ is three), so an
// offset in the new text is also one in the sheet's own text. Only the first turnstile is changed.
// "|- A V ~A" gives bare with after = 2; "A |- B" leaves after at 0.
std::optional<SpelledArgument> SpellArgument(std::string_view text) {
    SpelledArgument spelled{std::string(text)};
    std::size_t turnstile = spelled.text.find("|-"), length = 2;
    if (turnstile != std::string::npos) spelled.text.replace(turnstile, 2, "|=");
    else if ((turnstile = spelled.text.find("\u22A2")) != std::string::npos) spelled.text.replace(turnstile, length = 3, "\u22A8");
    else return std::nullopt;
    spelled.bare = Trim(std::string_view(spelled.text).substr(0, turnstile)).empty();
    if (spelled.bare) spelled.after = turnstile + length;
    return spelled;
}

// Throws FormulaError when the parser refuses the text, and returns nothing when there is no
// turnstile, or when what follows a bare one is not a single formula. The two must stay apart:
// ReadExercise tries a first-order reading only after a throw.
std::optional<logic::Formula> ProofArgument(std::string_view text, std::size_t& skipped) {
    std::optional<SpelledArgument> spelled = SpellArgument(text);
    if (!spelled) return std::nullopt;
    // With a premise present the whole text is parsed, so the parser's columns already count from
    // its start and `skipped` keeps the caller's value.
    if (!spelled->bare) return logic::Parse(spelled->text);
    // No premise: the conclusion alone, asked as an argument from nothing.
    skipped = logic::CharacterCount(std::string_view(spelled->text).substr(0, spelled->after));
    logic::Formula formula = logic::Parse(std::string_view(spelled->text).substr(spelled->after));
    if (formula.question != logic::Question::Formula) return std::nullopt;
    formula.question = logic::Question::Argument;
    return formula;
}

// A fault still measured in bytes, as offsets in a string_view are. Report turns it into the
// character column that the sheet stores.
struct Problem {
    std::size_t at;  // a byte offset in the line
    std::string message;
};

// The byte offset of the first byte that is not UTF-8, or npos.
std::size_t FirstNonUtf8(std::string_view line) {
    // The first byte tells how long the character should be: 0xE2, which starts ⊢, shifted right
    // by 4 is 14, so three bytes. A byte that cannot start a character gives length 0, and one cut
    // off by the end of the line runs past its size; both are returned as the bad offset.
    for (std::size_t at = 0; at < line.size();) {
        auto byte = static_cast<unsigned char>(line[at]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        if (length == 0 || at + length > line.size() || !logic::IsUtf8(line.substr(at, length))) return at;
        at += length;
    }
    return std::string_view::npos;
}

// One reader serves one sheet and must get its lines in order, since a line's meaning depends on
// those before it: headers close at the first exercise, and key, model, intro and points lines act
// on what follows. Exercises hold the key and the model by shared pointer, so these outlive the
// reader.
class LineReader {
public:
    LineReader(Sheet& sheet) : sheet_(sheet) {}

    void Read(std::string_view line, std::size_t number) {
        line_ = line;
        number_ = number;
        // Tested before anything is cut or counted, because later columns come from counting
        // characters. The part before the bad byte is sound UTF-8, so Report can still count up to
        // it.
        if (std::size_t bad = FirstNonUtf8(line); bad != std::string_view::npos) {
            Report({bad, "this byte is not UTF-8; save the sheet as UTF-8"});
            return;
        }
        // The comment is cut off first, so a "#" ends the line wherever it stands, even inside an
        // intro or an English sentence.
        std::string_view content = line.substr(0, line.find('#'));
        std::string_view body = Trim(content);
        if (body.empty()) return;
        std::size_t start = static_cast<std::size_t>(body.data() - line.data());
        std::size_t id_end = 0;
        while (id_end < body.size() && IsIdChar(body[id_end])) ++id_end;
        // A colon straight after the first word marks a header or setting line; in an exercise a
        // blank and the kind come between. "title: Week 1" is a header, while "1.1 table: A" stops
        // at the blank after "1.1" and goes to ReadExercise. A blank before a header's colon
        // therefore makes the line read as an exercise.
        if (id_end < body.size() && body[id_end] == ':') {
            // These five names are picked out before Header is called, because Header refuses any
            // line after the first exercise and these may stand between exercises.
            if (body.substr(0, id_end) == "key") KeyLine(Trim(body.substr(id_end + 1)), start);
            else if (body.substr(0, id_end) == "domain") DomainLine(Trim(body.substr(id_end + 1)), start);
            else if (body.substr(0, id_end) == "model") ModelLine(Trim(body.substr(id_end + 1)), start);
            else if (body.substr(0, id_end) == "intro") intro_ = std::string(Trim(body.substr(id_end + 1)));
            else if (body.substr(0, id_end) == "points") PointsLine(Trim(body.substr(id_end + 1)));
            else Header(body.substr(0, id_end), Trim(body.substr(id_end + 1)), start);
            return;
        }
        ReadExercise(body, start, id_end);
    }

private:
    // Counts the characters before the byte offset and adds one. In "1 proof: A ⊢ B" the B is at
    // byte 15, but ⊢ takes three bytes for one character, so 13 characters stand before it and
    // column 14 is stored.
    void Report(Problem problem) {
        sheet_.problems.push_back(
            {number_, logic::CharacterCount(line_.substr(0, problem.at)) + 1, std::move(problem.message)});
    }
    // The part must be a view into line_. A piece of another string, such as the copy
    // SpellArgument makes, gives a meaningless number; for those the offset is worked out
    // beforehand and passed along.
    std::size_t OffsetOf(std::string_view part) const { return static_cast<std::size_t>(part.data() - line_.data()); }

    void Header(std::string_view name, std::string_view value, std::size_t at) {
        // Closing the header here fixes the values style before any exercise is read, and
        // ReadExercise depends on that style to read a partial's "= T" or "= 1". seen_exercise_
        // covers the case where the first exercise line was itself refused and the list is still
        // empty.
        if (!sheet_.exercises.empty() || seen_exercise_) {
            Report({at, "a header line (\"" + std::string(name) + ":\") comes before the first exercise"});
            return;
        }
        // With no value there is no text to point at, so the fault is placed just after the colon.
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
        // Set before the line is checked: a faulty exercise line still ends the header.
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
        // A symbolize exercise's options follow its kind: "symbolize exact: …".
        std::string_view options;
        // The 9 is the length of "symbolize". In "symbolize max 3" the blank at index 9 splits the
        // options "max 3" from the kind; a longer word without that blank stays whole and is
        // refused as an unknown kind.
        if (kind_name.substr(0, 9) == "symbolize" && kind_name.size() > 9 && IsBlank(kind_name[9])) {
            options = Trim(kind_name.substr(9));
            kind_name = kind_name.substr(0, 9);
        }
        // Checked before the missing colon, so the two faults get different messages. "1.1 table"
        // has a known kind and is told about the colon; in "1.1 table A -> B" all that follows the
        // id is taken for the kind, and that is called unknown.
        auto kind = ExerciseKindNamed(kind_name);
        if (!kind) {
            Report({OffsetOf(rest), "unknown kind \"" + std::string(kind_name.substr(0, 40)) +
                                        "\": table, argument, equivalent, consistent, partial, proof, tree, symbolize, model or truth, then \":\""});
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
        if (exercise.kind == ExerciseKind::Symbolize) {
            if (!Symbolize(exercise, text, options)) return;
            AddExercise(std::move(exercise), start);
            return;
        }
        if (exercise.kind == ExerciseKind::Model || exercise.kind == ExerciseKind::Truth) {
            FirstOrder(exercise, text, text_at, true);
            // FirstOrder clears the id once it has reported a fault, so an empty id means there is
            // nothing to add. An id read from a line has at least one character, so the two cannot
            // be confused.
            if (!exercise.id.empty()) AddExercise(std::move(exercise), start);
            return;
        }
        if (exercise.kind == ExerciseKind::Proof) {
            // A first-order argument to prove: read as one, with |= for the turnstile.
            std::size_t skipped = 0;
            // A trial run whose formula is thrown away: it only tells whether the propositional
            // parser accepts the text. A missing turnstile does not throw, so it stays
            // "propositional" here and is reported by the second reading below.
            bool propositional = true;
            try {
                ProofArgument(text, skipped);
            } catch (const logic::FormulaError&) {
                propositional = false;
            }
            std::optional<SpelledArgument> spelled = propositional ? std::nullopt : SpellArgument(text);
            if (spelled) {
                // The text passed lies in the copy with |= in it, so its place in the line is
                // given as text_at + after. When FirstOrder returns false the text has nothing
                // first-order, and control falls through to the propositional reading, which
                // throws again and reports the parser's reason.
                if (FirstOrder(exercise, std::string_view(spelled->text).substr(spelled->after), text_at + spelled->after, false, spelled->bare)) {
                    if (!exercise.id.empty()) {
                        // FirstOrder stored the spelling with |=, and for a bare turnstile only
                        // the conclusion. The sheet's own text is put back so that LineOf writes
                        // the exercise as it was given.
                        exercise.text = std::string(text);
                        AddExercise(std::move(exercise), start);
                    }
                    return;
                }
            }
        }
        // The same trial for the other kinds that may be first-order. Table and partial are left
        // out, so a first-order text there gets the propositional parser's message.
        if (exercise.kind == ExerciseKind::Argument || exercise.kind == ExerciseKind::Equivalent || exercise.kind == ExerciseKind::Consistent ||
            exercise.kind == ExerciseKind::Tree) {
            bool propositional = true;
            try {
                logic::Parse(text);
            } catch (const logic::FormulaError&) {
                propositional = false;
            }
            if (!propositional && FirstOrder(exercise, text, text_at, false)) {
                if (!exercise.id.empty()) AddExercise(std::move(exercise), start);
                return;
            }
        }
        if (exercise.kind == ExerciseKind::Partial) {
            // The last "=" is the one before the asked value; an earlier one stays in the formula.
            // "A -> B = T" splits into the value "T" and the text "A -> B". The value must be
            // spelled in the sheet's own style, so "= 1" is refused in a sheet of T and F.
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
            // The parser counts from the start of what it was given, so the characters before that
            // are added. In "2 proof: |- A" nine characters stand before the text and two are
            // skipped, so the parser's column 2 is column 13 of the line. A column of 0 is taken
            // as 1.
            std::size_t chars_before = logic::CharacterCount(line_.substr(0, text_at)) + skipped;
            sheet_.problems.push_back(
                {number_, chars_before + (e.column() == 0 ? 1 : e.column()), e.reason()});
            return;
        }
        // Runs after the parse and before the exercise is added: it also sets the question of
        // equivalent and consistent exercises, which the parser alone cannot tell apart.
        if (!Fit(exercise, text_at)) return;
        // A column headed T and filled with T and F reads as values, not as a letter.
        if (sheet_.values == logic::ValueStyle::Letters)
            for (const std::string& letter : exercise.formula.variables)
                if (letter == "T" || letter == "F")
                    sheet_.warnings.push_back({number_, logic::CharacterCount(line_.substr(0, text_at)) + 1,
                                               "the letter " + letter + " reads as a value in a sheet of T and F; name it otherwise"});
        AddExercise(std::move(exercise), start);
    }

    void AddExercise(practice::Exercise exercise, std::size_t start) {
        // The first exercise with an id keeps it; a later one is reported and dropped, so ids in a
        // sheet read here are unique.
        if (const practice::Exercise* other = sheet_.Find(exercise.id)) {
            Report({start, "the id " + exercise.id + " is taken by the exercise on line " + std::to_string(other->line)});
            return;
        }
        // The size before the push is the position the exercise is about to take, and the id is
        // copied into the index before the exercise is moved from. Index and list must grow
        // together, since Find compares their sizes.
        sheet_.index.emplace(exercise.id, sheet_.exercises.size());
        exercise.intro = intro_;  // for each exercise below it, up to the next intro line
        exercise.points = points_;
        sheet_.exercises.push_back(std::move(exercise));
    }

    // "points: 5" for the exercises below it, "points:" alone back to each kind's own count.
    void PointsLine(std::string_view value) {
        int points = 0;
        // from_chars reads no blanks and no plus sign, and stops at the first character that is no
        // digit. So "5x" fails because `end` is not the end of the value, "-5" fails the lower
        // limit, and a number too large for int sets the error. A refused line leaves the earlier
        // points in force.
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
        if (value.empty()) points_ = 0;
        else if (error != std::errc() || end != value.data() + value.size() || points < 1 || points > 1000)
            Report({OffsetOf(value), "a points line is written \"points: 5\": a whole number from 1 to 1000"});
        else points_ = points;
    }

    // "key: R: it is raining". Key lines hold for the exercises after them; one that follows
    // an exercise starts a new key.
    void KeyLine(std::string_view value, std::size_t at) {
        // Exercises share the key by pointer, so adding to a key in use would change exercises
        // already read. The new key starts empty and takes nothing over from the old one.
        // Symbolize exercises with no key or domain line between them share one key.
        if (!key_ || key_used_) {
            key_ = std::make_shared<SymbolKey>();
            key_used_ = false;
        }
        // Only the first colon divides, so the English may hold more: "R: note: rain" gives the
        // letter R and the meaning "note: rain".
        std::size_t colon = value.find(':');
        std::string_view letter = Trim(value.substr(0, colon)), meaning = colon == std::string_view::npos ? "" : Trim(value.substr(colon + 1));
        // Tried before the sentence letter. A head without variables, such as "R", comes back
        // empty here and goes on to the letter test.
        if (std::optional<std::pair<std::string, std::vector<std::string>>> predicate = PredicateHead(letter)) {
            std::size_t head_at = OffsetOf(letter);
            if (meaning.empty()) {
                Report({head_at, "a key line is written \"key: L(x,y): x loves y\": a predicate with its variables, \":\" and its English"});
                return;
            }
            if (key_->count(predicate->first)) {
                Report({head_at, "the key gives " + predicate->first + " twice"});
                return;
            }
            // A predicate goes into three places that must agree: the map for its meaning, `order`
            // for the sequence of the lines, and `variables` for the places its English names. A
            // sentence letter goes only into the first two.
            key_->emplace(predicate->first, std::string(meaning));
            key_->order.push_back(predicate->first);
            key_->variables[predicate->first] = std::move(predicate->second);
            return;
        }
        bool is_letter = false;
        try {
            logic::Formula f = logic::Parse(letter);
            // The formula parser decides what a sentence letter is, so the key admits the letters
            // that formulas can use. One node rules out "~A" or "A & B", and comparing the name
            // with the text rules out anything written around the letter. A parse that throws
            // leaves is_letter false.
            is_letter = f.nodes.size() == 1 && f.nodes[0].op == logic::Op::Var && f.variables[0] == letter;
        } catch (const logic::FormulaError&) {
        }
        std::size_t letter_at = letter.empty() ? at : OffsetOf(letter);
        if (!is_letter || meaning.empty()) {
            Report({letter_at, "a key line is written \"key: R: it is raining\": a sentence letter, \":\" and its English"});
            return;
        }
        if (key_->count(letter)) {
            Report({letter_at, "the key gives the letter " + std::string(letter) + " twice"});
            return;
        }
        // As for a table's letters: T and F are a sheet's values, and a student writes them so.
        if (sheet_.values == logic::ValueStyle::Letters && (letter == "T" || letter == "F"))
            sheet_.warnings.push_back({number_, logic::CharacterCount(line_.substr(0, letter_at)) + 1,
                                       "the key letter " + std::string(letter) + " reads as a value in a sheet of T and F; name it otherwise"});
        key_->emplace(std::string(letter), std::string(meaning));
        key_->order.emplace_back(letter);
    }

    // A first-order key's head: "L(x,y)", "L(x, y)" or the compact "Lxy": the predicate and
    // the variables its English names; nothing for a sentence letter or a name.
    static std::optional<std::pair<std::string, std::vector<std::string>>> PredicateHead(std::string_view head) {
        // Variables start with s to z. "L(x,y)" and "Lxy" both give L with x and y, and "F1x"
        // gives F1 with x, because digits after the capital belong to the name. "Rab" gives
        // nothing, as a is no variable.
        auto variable_char = [](char c) { return c >= 's' && c <= 'z'; };
        if (head.empty() || head[0] < 'A' || head[0] > 'Z') return std::nullopt;
        std::size_t end = 1;
        while (end < head.size() && (std::isdigit(static_cast<unsigned char>(head[end])) || head[end] == '_')) ++end;
        std::string name(head.substr(0, end));
        std::vector<std::string> variables;
        std::string_view rest = head.substr(end);
        if (!rest.empty() && rest.front() == '(' && rest.back() == ')') {
            rest = rest.substr(1, rest.size() - 2);
            while (!rest.empty()) {
                std::size_t comma = rest.find(',');
                std::string_view v = Trim(rest.substr(0, comma));
                if (v.empty() || !variable_char(v[0])) return std::nullopt;
                for (char c : v.substr(1))
                    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
                variables.emplace_back(v);
                if (comma == std::string_view::npos) break;
                rest = rest.substr(comma + 1);
            }
        } else {
            // Without brackets each character is a variable of its own, so a variable with a
            // number, such as x1, can only be written in the bracketed form.
            for (char c : rest) {
                if (!variable_char(c)) return std::nullopt;
                variables.emplace_back(1, c);
            }
        }
        if (variables.empty()) return std::nullopt;
        return std::pair{name, variables};
    }

    // "domain: people": what the things of the key's first-order sentences are.
    void DomainLine(std::string_view value, std::size_t at) {
        // A domain belongs to its key, so this line opens a new key under the same condition as a
        // key line. The two kinds of line can come in either order and still build one key.
        if (!key_ || key_used_) {
            key_ = std::make_shared<SymbolKey>();
            key_used_ = false;
        }
        if (value.empty()) {
            Report({at, "a domain line is written \"domain: people\": what the things are"});
            return;
        }
        key_->domain = std::string(value);
    }

    // "model: domain: 1, 2; a = 1; F = {1}": an interpretation on one line, its parts separated
    // by ";", for the truth exercises below it.
    void ModelLine(std::string_view value, std::size_t at) {
        std::string text(value);
        // The interpretation reader is given one part to a line, so each ";" becomes a newline.
        // model_line_ keeps the text with its semicolons.
        std::replace(text.begin(), text.end(), ';', '\n');
        try {
            model_ = std::make_shared<const models::InterpretationText>(models::ReadInterpretation(text));
            model_line_ = std::string(value);
        } catch (const models::InterpretationError& e) {
            // The earlier model is dropped too. Truth exercises below are then told that they need
            // a model, instead of being judged in one the sheet meant to replace.
            model_.reset();
            Report({value.empty() ? at : OffsetOf(value), std::string("the model: ") + e.what()});
        }
    }

    // A model or truth exercise's sentences, or a first-order argument, equivalent or consistent
    // exercise: the question it asks, read together. False, with the fault reported, when it
    // cannot be had; `first_order` false when the text has nothing first-order.
    bool FirstOrder(practice::Exercise& exercise, std::string_view text, std::size_t text_at, bool always, bool no_premises = false) {
        auto question = std::make_shared<models::Question>();
        try {
            if (!models::ReadFirstOrder(text, *question, always)) return false;
        } catch (const models::FirstOrderError& e) {
            std::string reason = e.what();
            // Pushed directly, not through Report, because the reader's column is already in
            // characters while Report takes a byte offset. Only what follows the first ": " of the
            // reader's message is kept.
            sheet_.problems.push_back({number_, logic::CharacterCount(line_.substr(0, text_at)) + e.column(), reason.substr(reason.find(": ") + 2)});
            exercise.id.clear();  // refused: nothing to add
            return true;
        }
        std::string wrong;
        using logic::Question;
        switch (exercise.kind) {
            case ExerciseKind::Model:
            case ExerciseKind::Truth:
                // One sentence by itself is read as a plain formula; it becomes a list of one, so
                // later code meets a single question for these kinds.
                if (question->question == Question::Formula) question->question = Question::Consistency;
                if (question->question != Question::Consistency) wrong = "lists sentences separated by \";\"";
                break;
            case ExerciseKind::Argument:
                if (question->question != Question::Argument) wrong = "is written \"PREMISE, PREMISE |= CONCLUSION\"";
                break;
            case ExerciseKind::Equivalent:
                // The reader keeps the last formula as the conclusion and those before it as
                // premises, so one premise means exactly two formulas. "A; B" passes, "A; B; C"
                // has two premises and is refused.
                if (question->question != Question::Consistency || question->premises.size() != 1) wrong = "takes two formulas separated by \";\"";
                else question->question = Question::Equivalence;
                break;
            case ExerciseKind::Consistent:
                if (question->question == Question::Formula || question->question == Question::Consistency) question->question = Question::Consistency;
                else wrong = "takes formulas separated by \";\"";
                break;
            case ExerciseKind::Tree: break;  // any question a tree answers
            case ExerciseKind::Proof:
                // With a bare turnstile only the conclusion was passed in, so a plain formula is
                // expected and becomes an argument without premises. Otherwise the text still had
                // its turnstile and must have been read as an argument.
                if (no_premises && question->question == Question::Formula) question->question = Question::Argument;
                else if (no_premises || question->question != Question::Argument) wrong = "is written \"PREMISE, PREMISE |- CONCLUSION\"";
                break;
            default: wrong = "takes propositional formulas only";
        }
        if (wrong.empty() && exercise.kind == ExerciseKind::Truth) {
            if (!model_) {
                wrong = "needs a \"model:\" line above it: \"model: domain: 1, 2; a = 1; F = {1}\"";
            } else {
                std::vector<std::string> notes;
                try {
                    // Binding now brings out a sentence that the model cannot judge while the
                    // sheet is read, with its line, and not when an answer is graded. The notes it
                    // collects are not kept.
                    models::Bind(*question, *model_, notes);
                    exercise.model = model_;
                    exercise.model_line = model_line_;
                } catch (const models::InterpretationError& e) {
                    wrong = std::string("cannot be judged in the model above it: ") + e.what();
                }
            }
        }
        if (!wrong.empty()) {
            std::string message = exercise.kind == ExerciseKind::Argument ? "an " : "a ";
            message.append(NameOf(exercise.kind)).append(" exercise ").append(wrong);
            Report({text_at, std::move(message)});
            exercise.id.clear();
            return true;
        }
        exercise.text = std::string(text);
        exercise.formula = logic::Parse("1");  // no table: a placeholder without letters
        exercise.first_order = std::move(question);
        return true;
    }

    // "SENTENCE = FORMULA = FORMULA" with the options "exact", "connectives ~ & …", "max N".
    bool Symbolize(practice::Exercise& exercise, std::string_view text, std::string_view options) {
        auto task = std::make_shared<SymbolizeTask>();
        // A key with only a domain line has no entries and counts as missing.
        if (!key_ || key_->empty()) {
            Report({OffsetOf(text), "a symbolize exercise needs key lines before it: \"key: R: it is raining\""});
            return false;
        }
        task->key = key_;
        if (!Options(options, task->options)) return false;
        // The blanks are part of the separator, so an "=" without them on both sides does not
        // split. "It rains = R = R & R" gives the sentence "It rains" and the formulas "R" and "R
        // & R".
        std::size_t equals = text.find(" = ");
        task->sentence = std::string(Trim(text.substr(0, equals)));
        if (equals == std::string_view::npos || task->sentence.empty()) {
            Report({OffsetOf(text), "a symbolize exercise is written \"SENTENCE = FORMULA\", one \" = \" before each formula accepted"});
            return false;
        }
        for (std::string_view rest = text.substr(equals + 3); !rest.empty();) {
            std::size_t next = rest.find(" = ");
            std::string_view accepted = Trim(rest.substr(0, next));
            // Two separators in a row leave an empty formula between them, which has no text of
            // its own to point at; the fault is then placed at the start of what remains.
            std::size_t accepted_at = accepted.empty() ? OffsetOf(rest) : OffsetOf(accepted);
            if (key_->first_order()) {
                if (!FirstOrderAccepted(accepted, accepted_at)) return false;
                if (task->accepted.empty()) exercise.formula = logic::Parse("1");  // no table: a placeholder
                task->accepted.push_back(std::string(accepted));
                if (next == std::string_view::npos) break;
                rest = rest.substr(next + 3);
                continue;
            }
            logic::Formula f;
            try {
                f = logic::Parse(accepted);
            } catch (const logic::FormulaError& e) {
                sheet_.problems.push_back({number_, logic::CharacterCount(line_.substr(0, accepted_at)) + (e.column() == 0 ? 1 : e.column()),
                                           e.reason()});
                return false;
            }
            if (f.question != logic::Question::Formula) {
                Report({accepted_at, "each formula accepted is one formula, without |= or ;"});
                return false;
            }
            for (const std::string& letter : f.variables)
                if (!key_->count(letter)) {
                    // The parser gives letters without their places, so the letter is looked up in
                    // the formula's text again and its first occurrence is reported.
                    Report({accepted_at + std::string_view(accepted).find(letter), "the letter " + letter + " is not in the key"});
                    return false;
                }
            // Only the first accepted formula is kept in parsed form; the others are checked
            // against the key and stored as text. The move comes after the check because the check
            // reads f's letters.
            if (task->accepted.empty()) exercise.formula = std::move(f);
            task->accepted.push_back(std::string(accepted));
            if (next == std::string_view::npos) break;
            rest = rest.substr(next + 3);
        }
        exercise.text = task->sentence;
        exercise.symbolize = std::move(task);
        // Reached only when the exercise has been read in full. A refused exercise leaves the key
        // open, so key lines after it still add to the same key.
        key_used_ = true;
        return true;
    }

    // A formula a first-order key accepts: one sentence whose every symbol the key gives, each
    // predicate with the places its key line names.
    bool FirstOrderAccepted(std::string_view accepted, std::size_t at) {
        models::Question q;
        try {
            models::ReadFirstOrder(accepted, q, true);
        } catch (const models::FirstOrderError& e) {
            std::string reason = e.what();
            sheet_.problems.push_back({number_, logic::CharacterCount(line_.substr(0, at)) + e.column(), reason.substr(reason.find(": ") + 2)});
            return false;
        }
        if (q.question != logic::Question::Formula) {
            Report({at, "each formula accepted is one formula, without |= or ;"});
            return false;
        }
        // An empty text means no fault; any other is the message to show. The whole formula is
        // marked, since the fault comes without a place in it.
        std::string fault = FirstOrderKeyFault(q, *key_);
        if (!fault.empty()) Report({at, fault});
        return fault.empty();
    }

    // Reads word by word. "connectives" opens a list that lasts until "exact" or "max":
    // "connectives ~ & max 3" gives two connectives and a most of 3. Outside such a list a
    // connective is an unknown option. On failure `out` may be half filled, and Symbolize then
    // drops the task.
    bool Options(std::string_view options, SymbolizeOptions& out) {
        bool in_connectives = false;
        while (!(options = Trim(options)).empty()) {
            std::size_t end = 0;
            while (end < options.size() && !IsBlank(options[end])) ++end;
            std::string_view word = options.substr(0, end);
            std::size_t word_at = OffsetOf(word);
            options.remove_prefix(end);
            if (word == "exact") {
                out.exact = true;
                in_connectives = false;
            } else if (word == "connectives") {
                in_connectives = true;
            } else if (word == "max") {
                in_connectives = false;
                options = Trim(options);
                std::size_t digits = 0;
                while (digits < options.size() && digits < 4 && options[digits] >= '0' && options[digits] <= '9') ++digits;
                // At most four digits are taken, and a blank or the end must follow. "max 12345"
                // stops at the 5 and is refused, so stoi below gets a number no greater than 9999
                // and cannot overflow.
                if (digits == 0 || (digits < options.size() && !IsBlank(options[digits]))) {
                    Report({word_at, "\"max\" is followed by the most connectives allowed, a number below 10000"});
                    return false;
                }
                out.most = std::stoi(std::string(options.substr(0, digits)));
                options.remove_prefix(digits);
            } else if (auto op = in_connectives ? ConnectiveNamed(word) : std::nullopt) {
                out.connectives.push_back(*op);
            } else {
                Report({word_at, in_connectives ? "unknown connective \"" + std::string(word.substr(0, 20)) + "\""
                                                : "unknown option \"" + std::string(word.substr(0, 20)) +
                                                      "\": exact, connectives ~ & …, or max N"});
                return false;
            }
        }
        return true;
    }

    // Whether the formulas read are what the kind asks for; sets the question.
    bool Fit(practice::Exercise& exercise, std::size_t at) {
        logic::Formula& f = exercise.formula;
        using logic::Question;
        std::string wrong;
        switch (exercise.kind) {
            case ExerciseKind::Table:
            case ExerciseKind::Partial:
            case ExerciseKind::Symbolize:  // read by Symbolize, not here
                if (f.question != Question::Formula) wrong = "takes one formula";
                break;
            case ExerciseKind::Argument:
                if (f.question != Question::Argument) wrong = "is written \"PREMISE, PREMISE |= CONCLUSION\"";
                break;
            case ExerciseKind::Equivalent:
                // As in the first-order reading, one premise and the conclusion are the two
                // formulas. The parser reads them as a consistency question, and the kind turns
                // that into an equivalence.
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
            case ExerciseKind::Tree:  // any question a tree answers: the parser reads no other
                break;
            case ExerciseKind::Model:  // read by FirstOrder, not here
            case ExerciseKind::Truth: wrong = "takes first-order sentences"; break;
        }
        if (!wrong.empty()) {
            std::string message = exercise.kind == ExerciseKind::Argument ? "an " : "a ";
            message.append(NameOf(exercise.kind)).append(" exercise ").append(wrong);
            Report({at, std::move(message)});
            return false;
        }
        // Returns before the table limits, which would refuse proofs and trees with more than 8
        // letters although they have no rows.
        if (exercise.kind == ExerciseKind::Proof || exercise.kind == ExerciseKind::Tree) {  // no table to fill
            if (f.variables.size() <= kMaxProofLetters) return true;
            Report({at, "a " + std::string(NameOf(exercise.kind)) + " exercise has at most " + std::to_string(kMaxProofLetters) + " letters; this one has " +
                            std::to_string(f.variables.size())});
            return false;
        }
        // Each letter doubles the rows, so 8 letters already make 256 of them.
        if (exercise.kind != ExerciseKind::Partial && f.variables.size() > kMaxTableVariables) {
            Report({at, "a table to fill has at most " + std::to_string(kMaxTableVariables) + " variables; this one has " +
                            std::to_string(f.variables.size())});
            return false;
        }
        // A column is counted for each result, even a bare letter, and for each other node that is
        // neither a letter nor a constant. In "A -> (B & A)" the arrow is the result and the & one
        // more, which makes 2. Marking the results first keeps them from being counted twice.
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

    // Belongs to ReadSheet, which must keep it alive while the reader is in use.
    Sheet& sheet_;
    // Set anew by Read and valid only while the caller's text lives. What goes into the sheet is
    // copied into strings for that reason.
    std::string_view line_;
    std::size_t number_ = 0;
    bool seen_exercise_ = false;
    std::string intro_;  // the last "intro:" line's text, for the exercises below it
    int points_ = 0;     // the last "points:" line's, for the exercises below it
    std::shared_ptr<SymbolKey> key_;  // the key the next symbolize exercise uses
    std::shared_ptr<const models::InterpretationText> model_;  // the last "model:" line's, for truth exercises
    // Read only together with model_. After a refused model line it may still hold the older text,
    // while model_ is empty.
    std::string model_line_;
    bool key_used_ = false;           // an exercise has used it: a key line after starts a new key
};

}  // namespace

std::optional<ExerciseKind> ExerciseKindNamed(std::string_view name) {
    for (const auto& [text, kind] : kKinds)
        if (text == name) return kind;
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view NameOf(ExerciseKind kind) {
    for (const auto& [text, k] : kKinds)
        if (k == kind) return text;
    return {};
}

// True for the kinds whose question is fixed as an argument, an equivalence or a consistency. A
// tree may ask the same questions but is not among them.
bool MarksRows(ExerciseKind kind) {
    return kind == ExerciseKind::Argument || kind == ExerciseKind::Equivalent || kind == ExerciseKind::Consistent;
}

const Exercise* Sheet::Find(std::string_view id) const {
    // A hit is believed only when the position is in range and the exercise there has this id,
    // since list and index are separate and may be changed apart. With equal sizes a miss is
    // final, which keeps the duplicate test in AddExercise quick. The pointer returned holds until
    // the list of exercises changes.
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
    // The test on number lets an empty text be read as one empty line. A newline at the end of the
    // text starts no further line.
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
        // With 25 problems the first 20 stay and the 21st is overwritten with "and 5 more"; its
        // line number stays, so the note points at the first problem left out. `more` is taken
        // before the resize, which changes the size it is worked out from.
        std::size_t more = sheet.problems.size() - kMostProblemsNamed;
        sheet.problems.resize(kMostProblemsNamed + 1);
        sheet.problems.back().message = "and " + std::to_string(more) + " more lines that are not understood; is this a sheet?";
    }
    return sheet;
}

// Letters and constants are no connectives and give an empty text. LineOf uses these spellings to
// write out the options of a symbolize exercise.
std::string_view SheetSpelling(logic::Op op) {
    switch (op) {
        case logic::Op::Not: return "~";
        case logic::Op::And: return "&";
        case logic::Op::Or: return "V";
        case logic::Op::Imp: return "->";
        case logic::Op::Eqv: return "<->";
        case logic::Op::Xor: return "xor";
        case logic::Op::Nand: return "nand";
        case logic::Op::Nor: return "nor";
        default: return "";
    }
}

// Without symbols this gives the sheet's own line, with the text as it was written; with symbols
// it gives the line for display. The intro and the points come from lines of their own and are not
// written. `values` should be the sheet's style, or a partial's value would not read back.
std::string LineOf(const Exercise& exercise, logic::ValueStyle values, std::optional<logic::Symbols> symbols) {
    if (exercise.symbolize) {
        // In a window, the sentence alone: the formulas accepted are the answer.
        std::string line = exercise.id + " symbolize";
        const SymbolizeOptions& o = exercise.symbolize->options;
        if (!symbols) {
            if (o.exact) line += " exact";
            if (!o.connectives.empty()) {
                line += " connectives";
                for (logic::Op op : o.connectives) line.append(" ").append(SheetSpelling(op));
            }
            // A negative number means no limit was given, so "max 0" is a real limit and is
            // written.
            if (o.most >= 0) line += " max " + std::to_string(o.most);
        }
        line += ": " + exercise.symbolize->sentence;
        if (!symbols)
            for (const std::string& accepted : exercise.symbolize->accepted) line += " = " + accepted;
        return line;
    }
    std::string text = exercise.text;
    if (symbols && exercise.first_order) {
        text = models::PrintQuestion(*exercise.first_order, *symbols != logic::Symbols::Logic);
    } else if (symbols) {
        text = logic::ToText(exercise.formula, *symbols);
        // The turnstile as the window writes it: a proof's argument is derived, not entailed.
        const bool proof = exercise.kind == ExerciseKind::Proof;
        // Four cases: a proof gets ⊢ in logic symbols and "|-" otherwise; other arguments get ⊨ in
        // logic symbols and keep "|=" otherwise. A question without a turnstile is left as it is.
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
