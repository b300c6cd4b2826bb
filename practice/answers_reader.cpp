/*
 * Builds an AnswersFile straight from JSON events, with no tree of values in between. Read checks
 * the nesting, then lets PlainWalk send the events, and falls back on the library's parser when
 * the walk gives up. A stack of places says which object or list the next value belongs to: key
 * notes the field, Enter stores or refuses the value and names the place it opens, and Close
 * settles that place when it ends. Faults of content are kept by field, so that a later field of
 * the same name can replace a faulty one, and are thrown only once the text has been read.
 */
#include "practice/answers_reader.h"

#include <algorithm>
#include <limits>

namespace practice {

namespace {

// Nesting deeper than the format's own is refused before parsing, so that no input can
// exhaust anything that follows the nesting.
constexpr int kMaxDepth = 16;

// Turns a byte offset into a line and column from 1. UTF-8 continuation bytes are not counted, so
// columns are characters: in a text that starts with a quote and "é", offset 3 is column 3. An
// offset past the end gives the end's position.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// Counts open brackets outside strings; the 17th level throws at its bracket. The format itself
// needs five: the file, its answers, one answer, its rows, one row's cells. Whether brackets match
// is left to the parsing.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                auto [line, column] = LineAndColumn(text, i);
                throw AnswersError(line, column, "nested more deeply than an answers file is");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Keeps a message short however long the file's own text is: at most its first 40 bytes.
std::string Cut(const std::string& text) { return text.substr(0, 40); }

// Walks JSON written in its plain forms, as the program and most tools write it, giving the
// reader the events the library's parser would give, in a fraction of its time. At anything
// less plain (an escape other than the short ones, a number with a fraction or an exponent, a
// byte order mark) or at any fault it gives up, and the library reads the text again from the
// start, with its own words for the fault.
class PlainWalk {
public:
    PlainWalk(std::string_view text, AnswersReader& reader) : text_(text), reader_(reader) {}

    // True only when the text is one value with nothing but white space after it. On false the
    // reader may already hold part of the file, so the caller must start it afresh.
    bool Run() {
        if (!Value()) return false;
        Space();
        return at_ == text_.size();
    }

private:
    bool More() const { return at_ < text_.size(); }
    // Needs More() first. Unsigned, so that bytes from 0x80 up compare as large numbers, not
    // negative ones.
    unsigned char Peek() const { return static_cast<unsigned char>(text_[at_]); }

    void Space() {
        while (More() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) ++at_;
    }

    // Skips white space even when the character is not there, so a failed Take leaves at_ on the
    // next thing to read.
    bool Take(char c) {
        Space();
        if (!More() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    // The first character decides the kind. False means a form the walk does not take or an event
    // the reader refused, and it passes up through every level to Run.
    bool Value() {
        Space();
        if (!More()) return false;
        switch (text_[at_]) {
            case '{': return Object();
            case '[': return List();
            case '"': return String() && reader_.string(buffer_);
            case 't': return Word("true") && reader_.boolean(true);
            case 'f': return Word("false") && reader_.boolean(false);
            case 'n': return Word("null") && reader_.null();
            default: return Number();
        }
    }

    bool Object() {
        ++at_;
        // The library's own parser also gives the largest size_t when the number of elements is
        // not known in advance.
        reader_.start_object(std::size_t(-1));
        if (Take('}')) return reader_.end_object();
        do {
            Space();
            // A key must follow each comma, so {"a": 1,} fails here: the next character is a
            // brace, not a quote.
            if (!More() || text_[at_] != '"' || !String() || !reader_.key(buffer_) || !Take(':') || !Value()) return false;
        } while (Take(','));
        return Take('}') && reader_.end_object();
    }

    bool List() {
        ++at_;
        reader_.start_array(std::size_t(-1));
        if (Take(']')) return reader_.end_array();
        do {
            // After a trailing comma, as in [1,], Value meets the bracket, finds no digit and
            // fails.
            if (!Value()) return false;
        } while (Take(','));
        return Take(']') && reader_.end_array();
    }

    // Does not look at what follows: in "truex" the word matches, and the caller then fails on the
    // "x", where only a comma, a closing bracket or the end may stand.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // An integer of at most 18 digits, which fits either of the parser's integer types.
    bool Number() {
        bool negative = text_[at_] == '-';
        // Steps over the minus sign first, so that start and the digit count leave it out.
        std::size_t start = at_ += negative;
        std::uint64_t value = 0;
        while (More() && Peek() >= '0' && Peek() <= '9' && at_ - start < 19) value = value * 10 + (Peek() - '0'), ++at_;
        // The loop stops at 19 digits, enough to tell that a number is too long, and 19 digits
        // still fit in 64 bits without overflow.
        std::size_t digits = at_ - start;
        // JSON allows no leading zeros: "0" passes, "007" is left to the library to refuse.
        if (digits == 0 || digits > 18 || (text_[start] == '0' && digits > 1)) return false;
        // For "12.5" the loop stops at the point; the library must read such a number whole.
        if (More() && (Peek() == '.' || Peek() == 'e' || Peek() == 'E' || (Peek() >= '0' && Peek() <= '9'))) return false;
        return negative ? reader_.number_integer(-static_cast<std::int64_t>(value)) : reader_.number_unsigned(value);
    }

    // The length of the well-formed UTF-8 character starting here, 0 if it is not one.
    std::size_t Character() const {
        // A byte past the end reads as 0, which lies in none of the ranges, so a character cut off
        // by the end of the text is refused.
        auto byte = [&](std::size_t k) { return at_ + k < text_.size() ? static_cast<unsigned char>(text_[at_ + k]) : 0u; };
        auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
        unsigned b0 = byte(0), b1 = byte(1);
        // The first byte gives the length. 0x80 to 0xC1 and anything above 0xF4 cannot start a
        // character.
        std::size_t length = in(b0, 0xC2, 0xDF) ? 2 : in(b0, 0xE0, 0xEF) ? 3 : in(b0, 0xF0, 0xF4) ? 4 : 0;
        if (length == 0) return 0;
        // Four first bytes narrow the second: this shuts out overlong forms, surrogates and values
        // past U+10FFFF. For example ED A0 80 would be U+D800, and A0 is above the 9F allowed
        // after ED.
        bool second = b0 == 0xE0 ? in(b1, 0xA0, 0xBF) : b0 == 0xED ? in(b1, 0x80, 0x9F) : b0 == 0xF0 ? in(b1, 0x90, 0xBF)
                      : b0 == 0xF4                  ? in(b1, 0x80, 0x8F)
                                                    : in(b1, 0x80, 0xBF);
        if (!second) return 0;
        for (std::size_t k = 2; k < length; ++k)
            if (!in(byte(k), 0x80, 0xBF)) return 0;
        return length;
    }

    // Starts on the opening quote and, on success, ends just past the closing one with the
    // unescaped text in buffer_. That one buffer serves keys and values alike, so each text must
    // be used before the next is read.
    bool String() {
        buffer_.clear();
        ++at_;
        while (More()) {
            std::size_t run = at_;
            while (run < text_.size() && static_cast<unsigned char>(text_[run]) >= 0x20 && static_cast<unsigned char>(text_[run]) < 0x80 &&
                   text_[run] != '"' && text_[run] != '\\')
                ++run;
            // Plain ASCII is copied a run at a time; the run ends at a quote, a backslash, a
            // control character or a byte from 0x80 up.
            buffer_.append(text_.substr(at_, run - at_));
            at_ = run;
            if (!More()) return false;
            unsigned char c = Peek();
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (at_ + 1 >= text_.size()) return false;
                static constexpr std::string_view kEscaped = "\"\\/bfnrt", kMeant = "\"\\/\b\f\n\r\t";
                std::size_t k = kEscaped.find(text_[at_ + 1]);
                if (k == std::string_view::npos) return false;
                buffer_ += kMeant[k];
                at_ += 2;
            } else if (std::size_t length = c >= 0x80 ? Character() : 0) {
                buffer_.append(text_.substr(at_, length));
                at_ += length;
            } else {
                // A raw control character or malformed UTF-8.
                return false;
            }
        }
        return false;
    }

    std::string_view text_;
    AnswersReader& reader_;
    std::size_t at_ = 0;
    std::string buffer_;
};

constexpr const char* kRecipeShape = "\"random\" is not {\"kind\", \"letters\", \"connectives\", \"number\"} as the window writes it";

}  // namespace

// Reports one fault, the gravest first: nesting, then syntax, then a root that is not an object,
// then the first faulty field, then missing answers. The result is moved out, so call it once per
// reader.
AnswersFile AnswersReader::Read() {
    // Must come before the walk, which calls itself for each level of nesting.
    CheckDepth(text_);
    if (!PlainWalk(text_, *this).Run()) {
        *this = AnswersReader(text_);  // what the walk gave counts for nothing
        nlohmann::json::sax_parse(text_.begin(), text_.end(), this);
    }
    // Before any fault of content: a file with an unknown field and a missing last brace is
    // reported for the brace.
    if (syntax_) throw *syntax_;
    if (not_an_object_) throw AnswersError(0, 0, "the file is not a JSON object with \"sheet\" and \"answers\"");
    if (const auto* fault = top_.FirstFault()) throw AnswersError(0, 0, *fault->second);
    // Only "answers" is required here; a file without "sheet" is read with an empty name.
    if (!answers_seen_) throw AnswersError(0, 0, "no \"answers\"");
    return std::move(file_);
}

// The library calls this at a fault; returning false ends its parse, and Read throws what is kept
// in syntax_.
bool AnswersReader::parse_error(std::size_t, const std::string&, const nlohmann::json::exception& fault) {
    if (const auto* e = dynamic_cast<const nlohmann::json::parse_error*>(&fault)) {
        // The library counts bytes from 1 up to the last one read, hence one less for an offset
        // from 0; the test for 0 keeps the subtraction from wrapping round.
        auto [line, column] = LineAndColumn(text_, e->byte == 0 ? 0 : e->byte - 1);
        std::string what = e->what();
        // The library's message after its own prefix: "syntax error while parsing value - …".
        std::size_t reason = what.find("syntax error");
        syntax_.emplace(line, column, reason == std::string::npos ? "not JSON" : what.substr(reason));
    } else {
        // A number past the range of a double ("1e999"): no answers file holds one.
        syntax_.emplace(0, 0, "a number too large for an answers file");
    }
    return false;
}

// Makes the named field current and tells whether it is new. A repeated name keeps its first
// position but loses its fault: with "proof": 1 and then "proof": "text" in one answer, the second
// stands and nothing is reported.
bool AnswersReader::Fields::Key(const std::string& name) {
    auto [at, fresh] = index_.emplace(name, fields_.size());
    current_ = at->second;
    if (fresh) fields_.emplace_back(name, std::nullopt);
    fields_[current_].second.reset();
    return fresh;
}

// First by where the fields first appeared, not by when the faults arose. The field named by
// except is passed over. Use the result before the next Key, which may clear it.
const std::pair<std::string, std::optional<std::string>>* AnswersReader::Fields::FirstFault(const char* except) const {
    for (const auto& field : fields_)
        if (field.second && !(except && field.first == except)) return &field;
    return nullptr;
}

bool AnswersReader::key(std::string& name) {
    if (not_an_object_ || places_.empty()) return true;
    switch (places_.back()) {
        case Place::Top:
            top_.Key(name);
            if (name == "answers") answers_seen_ = true;
            break;
        case Place::Answer: answer_.Key(name); break;
        case Place::Recipe: recipe_fields_.Key(name); break;
        case Place::Letters: {
            // The row's letters stand in the order the fields first come, as the fields do.
            if (letters_.Key(name)) file_.answers.back().row->emplace_back(name, std::string());
            // The field's index is also the letter's index in the row, as both grow together. A
            // repeated letter so overwrites its value in place: P "T", Q "F", P "F" gives P "F", Q
            // "F".
            letter_ = letters_.Current();
            break;
        }
        default: break;
    }
    return true;
}

// Leaves the innermost place and judges what can be judged only when it is complete.
bool AnswersReader::Close() {
    Place place = places_.back();
    places_.pop_back();
    if (place == Place::Answer) {
        EndAnswer();
    } else if (place == Place::Letters) {
        // A letter's fault becomes the answer's, and EndAnswer later puts the exercise's id before
        // it.
        if (const auto* fault = letters_.FirstFault()) answer_.Fault(*fault->second);
    } else if (place == Place::Recipe) {
        // The recipe is taken over only when all four fields came and none is at fault, so the
        // file never holds half a recipe.
        bool whole = !recipe_fields_.FirstFault();
        for (const char* name : {"kind", "letters", "connectives", "number"}) whole = whole && recipe_fields_.Has(name);
        if (!whole) top_.Fault(kRecipeShape);
        else file_.random = recipe_;
    }
    return true;
}

// Places one value and returns where its contents belong. Plain values return Skip, and so do
// refused lists and objects, whose contents are then passed over at every depth.
AnswersReader::Place AnswersReader::Enter(Kind kind) {
    if (places_.empty()) {
        not_an_object_ = kind != Kind::Object;
        return not_an_object_ ? Place::Skip : Place::Top;
    }
    // Null only before the first answer; the cases below that use it are places inside an answer.
    Answer* answer = file_.answers.empty() ? nullptr : &file_.answers.back();
    switch (places_.back()) {
        case Place::Skip: return Place::Skip;
        case Place::Top: return TopField(kind);
        case Place::Recipe: return RecipeField(kind);
        case Place::Answer: return AnswerField(kind);
        case Place::Answers:
            // As a tree of values is read, the first answer at fault ends the reading of the list.
            if (top_.Faulty()) return Place::Skip;
            if (kind == Kind::Object) {
                // The answer joins the list before its fields are read, and the state kept per
                // answer starts again, so nothing carries over from the one before.
                file_.answers.emplace_back();
                id_ = Id::Missing;
                answer_.Clear();
                return Place::Answer;
            }
            top_.Fault("answer " + std::to_string(file_.answers.size() + 1) + ": is not an object");
            return Place::Skip;
        case Place::Connectives:
            if (recipe_fields_.Faulty()) return Place::Skip;
            if (kind == Kind::String) recipe_.connectives.push_back(std::move(*string_));
            else recipe_fields_.Fault(kRecipeShape);
            return Place::Skip;
        case Place::Columns:
            if (answer_.Faulty()) return Place::Skip;
            if (kind == Kind::String) answer->columns.push_back(std::move(*string_));
            else answer_.Fault(", \"columns\": holds something that is not a string");
            return Place::Skip;
        case Place::Values:
            if (answer_.Faulty()) return Place::Skip;
            if (kind == Kind::String) answer->values->push_back(std::move(*string_));
            else answer_.Fault(", \"values\": holds something that is not a string");
            return Place::Skip;
        case Place::Rows:
            if (answer_.Faulty()) return Place::Skip;
            if (kind == Kind::Array) {
                // "columns" may come after "rows", and then this reserves nothing: it only saves
                // allocations and does not check a row's length.
                answer->rows.emplace_back().reserve(answer->columns.size());
                return Place::Cells;
            }
            // One more than the size, as the refused row was not added. For a bad cell below, its
            // row is already in the list, so the size alone is its number.
            answer_.Fault(", \"rows\" row " + std::to_string(answer->rows.size() + 1) + ": is not a list");
            return Place::Skip;
        case Place::Cells:
            if (answer_.Faulty()) return Place::Skip;
            if (kind == Kind::String) answer->rows.back().push_back(std::move(*string_));
            else answer_.Fault(", \"rows\" row " + std::to_string(answer->rows.size()) + ": holds something that is not a string");
            return Place::Skip;
        case Place::Marked:
            if (answer_.Faulty()) return Place::Skip;
            // Rows count from 1, so 0 is refused, as are negative numbers, which come as another
            // kind, and those past 32 bits.
            if (kind == Kind::Unsigned && number_ != 0 && number_ <= std::numeric_limits<std::uint32_t>::max())
                answer->marked.push_back(static_cast<std::size_t>(number_));
            else answer_.Fault(": \"marked\" holds something that is not a row number from 1");
            return Place::Skip;
        case Place::Letters: {
            auto& [letter, value] = (*answer->row)[letter_];
            if (kind == Kind::String) value = std::move(*string_);
            else letters_.Fault(": \"row\" gives \"" + Cut(letter) + "\" a value that is not a string");
            return Place::Skip;
        }
    }
    return Place::Skip;
}

// Takes a value of the outer object. Names outside the format are faults, not ignored, so a
// misspelt field is noticed.
AnswersReader::Place AnswersReader::TopField(Kind kind) {
    const std::string& key = top_.Name();
    if (key == "sheet" || key == "student") {
        if (kind != Kind::String) top_.Fault("\"" + key + "\" is not a string");
        else (key == "sheet" ? file_.sheet : file_.student) = std::move(*string_);
        return Place::Skip;
    }
    if (key == "random") {
        if (kind != Kind::Object) {
            top_.Fault(kRecipeShape);
            return Place::Skip;
        }
        // A repeated "random" starts from the defaults, with no field left over from the first.
        recipe_ = RandomRecipe();
        recipe_fields_.Clear();
        return Place::Recipe;
    }
    if (key == "answers") {
        if (kind != Kind::Array) {
            top_.Fault("\"answers\" is not a list");
            return Place::Skip;
        }
        // A repeated "answers" replaces the earlier list instead of adding to it.
        file_.answers.clear();
        return Place::Answers;
    }
    top_.Fault("unknown field \"" + Cut(key) + "\"");
    return Place::Skip;
}

AnswersReader::Place AnswersReader::RecipeField(Kind kind) {
    const std::string& key = recipe_fields_.Name();
    // "letters" may come as either integer kind, while "number" must be unsigned, as it fills a
    // 64-bit unsigned field.
    bool fits = (key == "kind" && kind == Kind::String) || (key == "letters" && (kind == Kind::Unsigned || kind == Kind::Integer)) ||
                (key == "connectives" && kind == Kind::Array) || (key == "number" && kind == Kind::Unsigned);
    if (!fits) {
        recipe_fields_.Fault(kRecipeShape);
        return Place::Skip;
    }
    if (key == "kind") recipe_.kind = std::move(*string_);
    if (key == "letters") recipe_.letters = kind == Kind::Unsigned ? static_cast<int>(number_) : static_cast<int>(integer_);
    if (key == "number") recipe_.number = number_;
    if (key != "connectives") return Place::Skip;
    recipe_.connectives.clear();
    return Place::Connectives;
}

// Fault texts here start with a colon or comma because EndAnswer puts the exercise before them, as
// in: exercise 2a: "marked" is not a list.
AnswersReader::Place AnswersReader::AnswerField(Kind kind) {
    Answer& answer = file_.answers.back();
    const std::string& key = answer_.Name();
    if (key == "id") {
        // A bad id is noted apart from the other faults, because their messages need the id;
        // EndAnswer reports it by the answer's number instead.
        id_ = kind == Kind::String ? Id::Text : Id::NotText;
        if (kind == Kind::String) answer.id = std::move(*string_);
        return Place::Skip;
    }
    auto text = [&](std::optional<std::string>& field) {
        if (kind != Kind::String) answer_.Fault(": \"" + key + "\" is not a string");
        else field = std::move(*string_);
        return Place::Skip;
    };
    // A field that holds a list or an object: emptied for what it now holds, or its fault said.
    auto open = [&](Kind wanted, const char* fault, auto empty, Place place) {
        if (kind != wanted) {
            answer_.Fault(fault);
            return Place::Skip;
        }
        empty();
        return place;
    };
    if (key == "columns") return open(Kind::Array, ", \"columns\": is not a list", [&] { answer.columns.clear(); }, Place::Columns);
    if (key == "rows") return open(Kind::Array, ": \"rows\" is not a list", [&] { answer.rows.clear(); }, Place::Rows);
    if (key == "marked") return open(Kind::Array, ": \"marked\" is not a list", [&] { answer.marked.clear(); }, Place::Marked);
    if (key == "row")
        return open(Kind::Object, ": \"row\" is not an object of letters and values", [&] {
            // Present even for an empty object, unlike an answer with no "row". The letters are
            // cleared with it, so that their indices keep matching the row's.
            answer.row.emplace();
            letters_.Clear();
        }, Place::Letters);
    if (key == "verdict") {
        if (kind != Kind::String) {
            answer_.Fault(": \"verdict\" is not a string");
        } else if (!(answer.verdict = ChoiceNamed(*string_))) {
            answer_.Fault(": \"verdict\" is \"" + Cut(*string_) +
                          "\", not one of tautology, contradiction, contingent, valid, invalid, equivalent, "
                          "not-equivalent, consistent, inconsistent, none");
        }
        return Place::Skip;
    }
    if (key == "proof") return text(answer.proof);
    if (key == "shown") {
        if (kind == Kind::True || kind == Kind::False) answer.shown = kind == Kind::True;
        else answer_.Fault(": \"shown\" is not true or false");
        return Place::Skip;
    }
    if (key == "formula") return text(answer.formula);
    if (key == "tree") return text(answer.tree);
    if (key == "model") return text(answer.model);
    // An empty list still makes "values" present, which marks the answer as a truth exercise's
    // when it is written again.
    if (key == "values") return open(Kind::Array, ", \"values\": is not a list", [&] { answer.values.emplace(); }, Place::Values);
    answer_.Fault(": unknown field \"" + Cut(key) + "\"");
    return Place::Skip;
}

// Runs once the answer's object has closed, since "id" may come after a faulty field. It passes up
// one fault at most, a missing or unusable id before any other; Enter then skips the remaining
// answers.
void AnswersReader::EndAnswer() {
    std::string where = "answer " + std::to_string(file_.answers.size());
    if (id_ == Id::Missing) top_.Fault(where + ": no \"id\"");
    else if (id_ == Id::NotText) top_.Fault(where + ": \"id\" is not a string");
    else if (const auto* fault = answer_.FirstFault("id")) top_.Fault("exercise " + file_.answers.back().id + *fault->second);
}

}  // namespace practice
