#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "practice/answers_file.h"

namespace practice {

// Reads an answers file as the JSON parser walks it, straight into its answers: no tree of
// values is built, so a class's files cost their size. A breach of the format is said only once
// the whole text is known to be JSON, so that a syntax error anywhere is named first; within an
// answer, a fault of its "id" comes before a fault of its other fields, which name the exercise
// by its id wherever it stands.
class AnswersReader {
public:
    explicit AnswersReader(std::string_view text) : text_(text) {}
    // Throws AnswersError.
    AnswersFile Read();

    // The parser's events.
    bool null() { return Scalar(Kind::Other); }
    bool boolean(bool) { return Scalar(Kind::Other); }
    bool number_integer(std::int64_t value) {
        integer_ = value;
        return Scalar(Kind::Integer);
    }
    bool number_unsigned(std::uint64_t value) {
        number_ = value;
        return Scalar(Kind::Unsigned);
    }
    bool number_float(double, const std::string&) { return Scalar(Kind::Other); }
    bool string(std::string& value) {
        string_ = &value;
        return Scalar(Kind::String);
    }
    bool binary(nlohmann::json::binary_t&) { return Scalar(Kind::Other); }
    bool start_object(std::size_t) { return Open(Kind::Object); }
    bool start_array(std::size_t) { return Open(Kind::Array); }
    bool key(std::string& name);
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& fault);

private:
    enum class Kind { String, Unsigned, Integer, Other, Object, Array };
    // What an open object or list is; Skip holds nothing that is read.
    enum class Place { Top, Answers, Answer, Columns, Rows, Cells, Marked, Letters, Recipe, Connectives, Skip };

    bool Scalar(Kind kind) {
        Enter(kind);
        return true;
    }
    bool Open(Kind kind) {
        places_.push_back(Enter(kind));
        return true;
    }
    bool Close();
    // Takes a value where it stands; for an object or a list, what it is.
    Place Enter(Kind kind);
    Place TopField(Kind kind);
    Place AnswerField(Kind kind);
    Place RecipeField(Kind kind);
    void Refuse(std::string what);
    // A fault of the current answer's fields, said after "exercise <id>" once the id is known.
    void Pend(std::string what);
    void EndAnswer();

    std::string_view text_;
    std::vector<Place> places_;
    std::string key_;
    std::string* string_ = nullptr;
    std::uint64_t number_ = 0;
    std::int64_t integer_ = 0;

    AnswersFile file_;
    bool answers_seen_ = false;
    // The answer being read: whether its id was a string, the fault found in its other fields.
    enum class Id { Missing, Text, NotText } id_ = Id::Missing;
    std::optional<std::string> pending_;
    RandomRecipe recipe_;
    unsigned recipe_fields_ = 0;

    std::optional<AnswersError> syntax_, refusal_;
};

}  // namespace practice
