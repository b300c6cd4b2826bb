#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "practice/answers_file.h"

namespace practice {

// Reads an answers file as the JSON parser walks it, straight into its answers: no tree of
// values is built, so a class's files cost their size. It answers as the file's tree of values
// would be read: a breach of the format is said only once the whole text is known to be JSON,
// a field named twice keeps its first place and its last value, the fields of an object are
// judged in their order, and an answer's "id" before its other fields, which name the exercise
// by its id wherever it stands.
class AnswersReader {
public:
    explicit AnswersReader(std::string_view text) : text_(text) {}
    // Throws AnswersError.
    AnswersFile Read();

    // The parser's events.
    bool null() { return Scalar(Kind::Other); }
    bool boolean(bool value) { return Scalar(value ? Kind::True : Kind::False); }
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
    enum class Kind { String, Unsigned, Integer, True, False, Other, Object, Array };
    // What an open object or list is; Skip holds nothing that is read.
    enum class Place { Top, Answers, Answer, Columns, Rows, Cells, Marked, Letters, Values, Recipe, Connectives, Skip };

    // An object's fields in the order they first appear, each with the fault of its last value.
    class Fields {
    public:
        // The field named, new or met before; whether it is new.
        bool Key(const std::string& name);
        std::size_t Current() const { return current_; }
        void Fault(std::string what) {
            if (!fields_[current_].second) fields_[current_].second = std::move(what);
        }
        // Whether the value being read is already at fault, so that the rest of it is not read.
        bool Faulty() const { return fields_[current_].second.has_value(); }
        const std::string& Name() const { return fields_[current_].first; }
        bool Has(const std::string& name) const { return index_.contains(name); }
        // The first field whose value is at fault, leaving `except` aside.
        const std::pair<std::string, std::optional<std::string>>* FirstFault(const char* except = nullptr) const;
        void Clear() {
            fields_.clear();
            index_.clear();
        }

    private:
        std::vector<std::pair<std::string, std::optional<std::string>>> fields_;
        // Each name's place, found at once: an object of many thousand fields is read in linear time.
        std::unordered_map<std::string, std::size_t> index_;
        std::size_t current_ = 0;
    };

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
    void EndAnswer();

    std::string_view text_;
    std::vector<Place> places_;
    std::string* string_ = nullptr;
    std::uint64_t number_ = 0;
    std::int64_t integer_ = 0;

    AnswersFile file_;
    bool answers_seen_ = false, not_an_object_ = false;
    Fields top_, answer_, letters_, recipe_fields_;
    // The answer being read: whether its last "id" was a string.
    enum class Id { Missing, Text, NotText } id_ = Id::Missing;
    RandomRecipe recipe_;
    std::size_t letter_ = 0;  // where the letter whose value comes next stands in the answer's row

    std::optional<AnswersError> syntax_;
};

}  // namespace practice
