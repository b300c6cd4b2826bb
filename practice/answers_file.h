#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace practice {

// The verdicts a student can choose; None answers a partial exercise that no row fits.
enum class Choice { Tautology, Contradiction, Contingent, Valid, Invalid, Equivalent, NotEquivalent, Consistent, Inconsistent, None };
std::optional<Choice> ChoiceNamed(std::string_view name);
// "tautology", …, "not-equivalent", …, "none": the words of an answers file.
std::string_view NameOf(Choice choice);

// One exercise's answer as the file holds it: cells are "T", "F", "1", "0" or "" (blank).
struct Answer {
    std::string id;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::optional<Choice> verdict;
    std::vector<std::size_t> marked;  // rows counted from 1
    // A partial exercise's row: each letter and its value.
    std::optional<std::vector<std::pair<std::string, std::string>>> row;
    // A proof exercise's proof, as its text.
    std::optional<std::string> proof;
    // A symbolize exercise's formula, as the student typed it.
    std::optional<std::string> formula;
    // A tree exercise's tree, as its text.
    std::optional<std::string> tree;
    // A first-order exercise's interpretation, as its text: a model exercise's answer, or the
    // countermodel of a first-order argument, pair or set; with its verdict.
    std::optional<std::string> model;
    // A truth exercise's value of each sentence: "T" or "F" ("1" or "0"), "" when not given.
    std::optional<std::vector<std::string>> values;
    // Whether the student had the answer shown: it then earns nothing, whatever it holds.
    bool shown = false;
};

// How a random exercise was made, so that its answers open again in a later session.
struct RandomRecipe {
    std::string kind;                      // an exercise kind's name: "table", "argument", …
    int letters = 3;
    std::vector<std::string> connectives;  // "not", "and", "or", "imp", "eqv", "xor", "nand", "nor"
    std::uint64_t number = 0;
    bool operator==(const RandomRecipe&) const = default;
};

struct AnswersFile {
    std::string sheet;  // the sheet's file name, as the window saw it
    std::vector<Answer> answers;
    std::optional<RandomRecipe> random;  // for a random exercise, which has no sheet file
    std::string student;                 // the student's name, as they gave it; empty when not given
};

// Why an answers file is refused: a JSON fault with its line and column (from 1), or a field
// that breaks the format, with the exercise's id where there is one.
class AnswersError : public std::runtime_error {
public:
    AnswersError(std::size_t line, std::size_t column, const std::string& what)
        : std::runtime_error(what), line_(line), column_(column) {}
    std::size_t line() const { return line_; }      // 0 when not about one place
    std::size_t column() const { return column_; }

private:
    std::size_t line_, column_;
};

// Reads the JSON of an answers file; throws AnswersError.
AnswersFile ReadAnswers(std::string_view text);
// Writes one that ReadAnswers reads back the same.
std::string WriteAnswers(const AnswersFile& file);

}  // namespace practice
