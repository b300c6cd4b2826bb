#pragma once

#include <map>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "practice/answers_file.h"
#include "practice/exercise_table.h"
#include "practice/sheet.h"

namespace practice {

using Cell = std::optional<bool>;  // nothing: blank

// What a student has filled in for one exercise, laid over its table's columns and rows.
struct StudentTable {
    std::vector<std::string> heads;          // each column's head, as the answers file writes it
    std::vector<std::vector<Cell>> cells;    // [row][column], the variables' columns first
    std::optional<Choice> verdict;
    std::vector<bool> marked;                // by row
    bool answered = true;                    // false: the file holds no answer to the exercise
};

// An answer that breaks the format, named by its exercise and field.
struct AnswerFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A table with nothing filled in but, unless the student writes them, the variables' values.
// A partial exercise's table is one row of the variables.
StudentTable EmptyTable(const ExerciseTable& table, bool student_assignments);
// The answer read onto the table: columns matched by their formulas, whatever the spelling.
// Throws AnswerFault.
// Heads already read, each with its canonical form: a class writes the same heads again and again.
using HeadMemo = std::map<std::string, std::string, std::less<>>;

StudentTable FromAnswer(const ExerciseTable& table, const Sheet& sheet, const Answer& answer, HeadMemo* memo = nullptr);
// The answer as the file holds it, values written in the sheet's style.
Answer ToAnswer(const ExerciseTable& table, const StudentTable& student, logic::ValueStyle values);

// "T"/"F" or "1"/"0" as the sheet writes values.
std::string ValueWord(bool value, logic::ValueStyle values);
// Reads "T", "F", "1", "0" (either style) or "" (blank) into `cell`; false for anything else.
bool ReadCellText(std::string_view text, Cell& cell);

}  // namespace practice
