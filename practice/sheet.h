#pragma once

#include <cstddef>
#include <optional>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula.h"
#include "logic/formula_printer.h"
#include "logic/presentation.h"
#include "models/first_order.h"
#include "models/interpretation_text.h"
#include "practice/first_order_symbolize.h"
#include "practice/symbolize.h"

namespace practice {

// What an exercise asks: fill a formula's table; fill an argument's; compare two formulas;
// ask whether several can be true together; give one row with a value; or prove an argument
// by natural deduction; or put an English sentence into logic through a key; or grow a truth
// tree for a formula, an argument or sentences.
// In first-order logic, too: give an interpretation in which sentences are all true (model); or
// say whether each sentence is true in an interpretation the sheet gives (truth).
enum class ExerciseKind { Table, Argument, Equivalent, Consistent, Partial, Proof, Symbolize, Tree, Model, Truth };

// "table", "argument", "equivalent", "consistent", "partial", "proof", "symbolize", "tree",
// "model", "truth"; nothing for another name.
std::optional<ExerciseKind> ExerciseKindNamed(std::string_view name);
std::string_view NameOf(ExerciseKind kind);
// Whether the student marks rows: counterexamples, rows that differ, rows where all are true.
bool MarksRows(ExerciseKind kind);

struct Exercise {
    std::string id;
    ExerciseKind kind = ExerciseKind::Table;
    std::string text;          // the formulas as the teacher wrote them (for partial, without "= T")
    logic::Formula formula;    // read with the question the kind asks; a proof's is its argument
    bool asked_value = true;   // partial: the value the row must give the formula
    std::size_t line = 0;      // where it stands in the sheet, from 1
    // A symbolize exercise's key, sentence and accepted formulas (`formula` is the first, and
    // `text` the sentence).
    std::shared_ptr<const SymbolizeTask> symbolize;
    // What the last "intro:" line above it says: its group's introduction, shown with each of the
    // group's exercises (an empty "intro:" line ends the group).
    std::string intro;
    // A first-order exercise's question: a model or truth exercise's sentences, or an argument,
    // equivalent or consistent exercise's question in first-order logic. None for the others,
    // whose `formula` is then a placeholder with no letters.
    std::shared_ptr<const models::Question> first_order;
    // A truth exercise's interpretation, from the last "model:" line above it.
    std::shared_ptr<const models::InterpretationText> model;
    std::string model_line;  // that line's text after "model:"
    // What the last "points:" line above it sets: the exercise's worth, its score scaled to it
    // (0 when no line sets it: a kind's own count).
    int points = 0;
};

// A line of a sheet that was not understood, with the column counted in characters from 1.
struct SheetProblem {
    std::size_t line = 0, column = 0;
    std::string message;
    bool note = false;  // worth a look, not a fault: a quantifier that binds nothing
};

struct Sheet {
    std::string title;
    logic::RowOrder order = logic::RowOrder::TrueFirst;
    logic::ValueStyle values = logic::ValueStyle::Letters;
    bool student_assignments = false;  // the student fills the variables' columns too
    std::string rules = "basic";       // the rule set a proof exercise is checked by
    std::vector<Exercise> exercises;
    std::vector<SheetProblem> problems;
    std::vector<SheetProblem> warnings;  // lines that load but mislead, such as a letter T under values: TF
    std::map<std::string, std::size_t, std::less<>> index;  // each id's place in `exercises`, kept by the reader
    const Exercise* Find(std::string_view id) const;
};

// Reads a sheet; every line that is not understood becomes a problem and the rest still loads.
Sheet ReadSheet(std::string_view text);

// A connective as sheets write it: ASCII, and V for "or" ("|" is the Sheffer stroke in many books).
std::string_view SheetSpelling(logic::Op op);

// The whole exercise line as a sheet writes it: "1.1 table: (A -> B) V (B -> A)"; with
// `symbols`, its formulas in those, as a window shows them: "1.1 table: (A → B) ∨ (B → A)".
std::string LineOf(const Exercise& exercise, logic::ValueStyle values, std::optional<logic::Symbols> symbols = std::nullopt);

}  // namespace practice
