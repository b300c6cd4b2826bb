// The answers file read as a tree of JSON values, then walked: the plain way, against which
// the program's streaming reader is tested.
#include "answers_by_tree.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace practice_test {

using namespace practice;

namespace {

using Json = nlohmann::ordered_json;


// The line and column (from 1, in characters) of a byte.
std::pair<std::size_t, std::size_t> Place(std::string_view text, std::size_t byte) {
    // Only the text before the byte matters: its line breaks give the line, and what follows the
    // last of them gives the column.
    std::string_view before = text.substr(0, std::min(byte, text.size()));
    // With no line break rfind gives npos, the largest size_t, and adding 1 wraps it round to 0.
    std::size_t line_start = before.rfind('\n') + 1;  // 0 when on the first line
    // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so a two-byte letter
    // such as "é" moves the column by one.
    auto characters = std::count_if(before.begin() + line_start, before.end(),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return {1 + std::count(before.begin(), before.end(), '\n'), 1 + characters};
}

// The parsed values carry no position in the text, so line and column are 0 and the place is told
// in words. Being noreturn, it lets callers use a value straight after the check that refuses a
// bad one.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) { throw AnswersError(0, 0, where + ": " + what); }

// A missing field and one of the wrong kind are refused with different words.
std::string StringField(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) Refuse(where, "no \"" + std::string(name) + "\"");
    if (!it->is_string()) Refuse(where, "\"" + std::string(name) + "\" is not a string");
    return it->get<std::string>();
}

// The place in words is made only for a refusal: a class's files have many thousands of rows.
template <class Where>
std::vector<std::string> Strings(const Json& array, const Where& where) {
    // The caller's function is called only on the way to a refusal; it gives words such as:
    // exercise 3, "columns".
    if (!array.is_array()) Refuse(where(), "is not a list");
    std::vector<std::string> strings;
    strings.reserve(array.size());
    for (const Json& item : array) {
        if (!item.is_string()) Refuse(where(), "holds something that is not a string");
        // get_ref lends the string held in the tree, so it is copied once, into the vector.
        strings.push_back(item.get_ref<const std::string&>());
    }
    return strings;
}

// Until the id is read, an answer can be named only by its place in the list, counted from 1. The
// id is looked up before the other fields, wherever it stands in the object, so that every later
// refusal can name the exercise.
Answer ReadAnswer(const Json& item, std::size_t index) {
    std::string where = "answer " + std::to_string(index + 1);
    if (!item.is_object()) Refuse(where, "is not an object");
    Answer answer;
    answer.id = StringField(item, "id", where);
    where = "exercise " + answer.id;
    // The ordered JSON type keeps the fields as the file has them, so of several faults the one in
    // the earliest field is refused.
    for (const auto& [key, value] : item.items()) {
        // Already read above; without this line it would end as an unknown field.
        if (key == "id") continue;
        if (key == "columns") {
            answer.columns = Strings(value, [&] { return where + ", \"columns\""; });
        } else if (key == "rows") {
            if (!value.is_array()) Refuse(where, "\"rows\" is not a list");
            answer.rows.reserve(value.size());
            for (std::size_t r = 0; r < value.size(); ++r)
                answer.rows.push_back(Strings(value[r], [&] { return where + ", \"rows\" row " + std::to_string(r + 1); }));
        } else if (key == "verdict") {
            if (!value.is_string()) Refuse(where, "\"verdict\" is not a string");
            answer.verdict = ChoiceNamed(value.get<std::string>());
            // ChoiceNamed gives no value for a word it does not know. At most 40 bytes of that
            // word are quoted, which keeps the message short whatever the file holds.
            if (!answer.verdict)
                Refuse(where, "\"verdict\" is \"" + value.get<std::string>().substr(0, 40) +
                                  "\", not one of tautology, contradiction, contingent, valid, invalid, equivalent, "
                                  "not-equivalent, consistent, inconsistent, none");
        } else if (key == "marked") {
            if (!value.is_array()) Refuse(where, "\"marked\" is not a list");
            for (const Json& n : value) {
                // The kind is tested first, so get runs only on an unsigned whole number: -1, 2.0
                // and "2" stop there. Then 0 is refused as rows start at 1, and 4294967295 is the
                // last number taken, which fits a size_t even of 32 bits.
                if (!n.is_number_unsigned() || n.get<std::uint64_t>() == 0 ||
                    n.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
                    Refuse(where, "\"marked\" holds something that is not a row number from 1");
                answer.marked.push_back(n.get<std::size_t>());
            }
        } else if (key == "row") {
            if (!value.is_object()) Refuse(where, "\"row\" is not an object of letters and values");
            // Made before the loop, so an empty object still gives a row that is present, unlike
            // an answer without the field.
            answer.row.emplace();
            for (const auto& [letter, v] : value.items()) {
                if (!v.is_string()) Refuse(where, "\"row\" gives \"" + letter.substr(0, 40) + "\" a value that is not a string");
                // Pairs keep the file's order, and the value is any string: whether it is a truth
                // value is not asked here.
                answer.row->emplace_back(letter, v.get<std::string>());
            }
        } else if (key == "proof") {
            if (!value.is_string()) Refuse(where, "\"proof\" is not a string");
            // The proof, like the formula, tree and model below, is kept as plain text; its
            // content is not examined in this reader.
            answer.proof = value.get<std::string>();
        } else if (key == "shown") {
            if (!value.is_boolean()) Refuse(where, "\"shown\" is not true or false");
            answer.shown = value.get<bool>();
        } else if (key == "formula") {
            if (!value.is_string()) Refuse(where, "\"formula\" is not a string");
            answer.formula = value.get<std::string>();
        } else if (key == "tree") {
            if (!value.is_string()) Refuse(where, "\"tree\" is not a string");
            answer.tree = value.get<std::string>();
        } else if (key == "model") {
            if (!value.is_string()) Refuse(where, "\"model\" is not a string");
            answer.model = value.get<std::string>();
        } else if (key == "values") {
            answer.values = Strings(value, [&] { return where + ", \"values\""; });
        } else {
            // An unknown field is refused rather than passed over, so a misspelt "colums" is
            // reported and not taken for an answer without columns.
            Refuse(where, "unknown field \"" + key.substr(0, 40) + "\"");
        }
    }
    return answer;
}

RandomRecipe ReadRecipe(const Json& value) {
    // One message serves every way the recipe can be wrong.
    const char* shape = "\"random\" is not {\"kind\", \"letters\", \"connectives\", \"number\"} as the window writes it";
    // The order of the tests matters: contains comes before each [ ], since on a const object [ ]
    // must not be given a missing key. With the four known keys present, a size of 4 also means
    // there is no fifth.
    if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string() || !value.contains("letters") ||
        !value["letters"].is_number_integer() || !value.contains("connectives") || !value["connectives"].is_array() ||
        !value.contains("number") || !value["number"].is_number_unsigned() || value.size() != 4)
        throw AnswersError(0, 0, shape);
    RandomRecipe recipe;
    recipe.kind = value["kind"].get<std::string>();
    recipe.letters = value["letters"].get<int>();
    recipe.number = value["number"].get<std::uint64_t>();
    for (const Json& c : value["connectives"]) {
        // The test above saw only that this is a list; its items are checked one by one as they
        // are copied.
        if (!c.is_string()) throw AnswersError(0, 0, shape);
        recipe.connectives.push_back(c.get<std::string>());
    }
    return recipe;
}

}  // namespace

AnswersFile ReadAnswersByTree(std::string_view text) {
    Json json;
    // parse_error derives from exception, so its handler has to come first, or the line and column
    // would be lost.
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        auto [line, column] = Place(text, e.byte == 0 ? 0 : e.byte - 1);
        std::string what = e.what();
        // The library's message after its own prefix: "syntax error while parsing value - …".
        std::size_t reason = what.find("syntax error");
        // If the library's wording lacks the phrase, the plain "not JSON" stands in its place.
        throw AnswersError(line, column, reason == std::string::npos ? "not JSON" : what.substr(reason));
    } catch (const Json::exception&) {
        // A number past the range of a double ("1e999"): no answers file holds one.
        throw AnswersError(0, 0, "a number too large for an answers file");
    }
    if (!json.is_object()) throw AnswersError(0, 0, "the file is not a JSON object with \"sheet\" and \"answers\"");
    AnswersFile file;
    // Fields may come in any order; "random" and the answers have readers of their own, and the
    // first refusal ends the whole reading.
    for (const auto& [key, value] : json.items()) {
        if (key == "sheet") {
            if (!value.is_string()) throw AnswersError(0, 0, "\"sheet\" is not a string");
            file.sheet = value.get<std::string>();
        } else if (key == "student") {
            if (!value.is_string()) throw AnswersError(0, 0, "\"student\" is not a string");
            file.student = value.get<std::string>();
        } else if (key == "random") {
            file.random = ReadRecipe(value);
        } else if (key == "answers") {
            if (!value.is_array()) throw AnswersError(0, 0, "\"answers\" is not a list");
            // The index goes along so that an answer without an id can still be named.
            for (std::size_t i = 0; i < value.size(); ++i) file.answers.push_back(ReadAnswer(value[i], i));
        } else {
            throw AnswersError(0, 0, "unknown field \"" + key.substr(0, 40) + "\"");
        }
    }
    // Asked after the loop, so a fault in a field that is there is told before the missing list.
    // An empty list passes; "sheet", "student" and "random" may be left out.
    if (!json.contains("answers")) throw AnswersError(0, 0, "no \"answers\"");
    return file;
}

// What a reading gave: the answers in full, or the refusal with its place.
std::string Outcome(practice::AnswersFile (*read)(std::string_view), const std::string& text) {
    try {
        // The reader comes in as a function pointer, so two readers can be run on the same text
        // and their results compared as strings.
        practice::AnswersFile file = read(text);
        std::string shown = "sheet " + file.sheet + "; student " + file.student + "; ";
        if (file.random)
            shown += "random " + file.random->kind + " " + std::to_string(file.random->letters) + " " +
                     std::to_string(file.random->number) + " " + std::to_string(file.random->connectives.size()) + "; ";
        for (const practice::Answer& a : file.answers) {
            shown += "[" + a.id + " columns";
            for (const std::string& c : a.columns) shown += " " + c;
            for (const auto& row : a.rows) {
                // The bar marks where each row begins, so the same cells divided into rows
                // differently give a different string.
                shown += " |";
                for (const std::string& c : row) shown += " " + c;
            }
            if (a.verdict) shown += " verdict " + std::string(practice::NameOf(*a.verdict));
            for (std::size_t m : a.marked) shown += " marked " + std::to_string(m);
            if (a.row)
                for (const auto& [letter, value] : *a.row) shown += " " + letter + "=" + value;
            // Four optional texts in a fixed order: an absent one leaves " -", which keeps the
            // places of the others and sets it apart from one that is present but empty.
            for (const auto* text : {&a.proof, &a.formula, &a.tree, &a.model}) shown += *text ? " text " + **text : " -";
            if (a.values)
                for (const std::string& v : *a.values) shown += " value " + v;
            if (a.shown) shown += " shown";
            shown += "]";
        }
        return shown;
    } catch (const practice::AnswersError& e) {
        // A refusal becomes a string too, so readers must agree on its line, column and words.
        // Exceptions of other types are not caught here and reach the caller.
        return "refused at " + std::to_string(e.line()) + ":" + std::to_string(e.column()) + ": " + e.what();
    }
}

}  // namespace practice_test
