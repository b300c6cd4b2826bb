#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula.h"
#include "logic/verdict.h"
#include "practice/exercise_table.h"
#include "practice/student_table.h"

namespace practice {

// A cell's finding. Right, carried-over and blank-allowed cells score; a mistake or a blank does
// not. An assignment finding is a variable's cell under `assignments: student` that is not the
// sheet's row; it is not scored, and the row's other cells are judged by what the student wrote.
// A repeated cell lies on a row whose assignment an earlier row has too (the student's own under
// `assignments: student`): each assignment earns its cells once, so it does not score.
enum class CellFinding { Right, Mistake, CarriedOver, BlankAllowed, Blank, Assignment, Repeated };
enum class VerdictFinding { Right, Wrong, FollowsOwnTable, Missing };
enum class RowFinding { Right, Wrong, Missing };

// "mistake", "carried-over", "blank-allowed", "blank", "assignment", "repeated"; "right", "wrong",
// "follows-own-table", "missing": the words of the reports.
std::string_view NameOf(CellFinding finding);
std::string_view NameOf(VerdictFinding finding);
std::string_view NameOf(RowFinding finding);

// A cell's finding, with what its words are made of. The words are made only when shown: a
// class's grades hold hundreds of thousands of findings, and most reports name none of them.
struct CellGrade {
    std::size_t row, column;  // from 0
    CellFinding finding;
    logic::Op op = logic::Op::Var;  // the cell's connective
    Cell left, right;               // its operands as the student wrote them
    bool known = true;              // whether none of them is blank
    bool own = false;               // what those operands give
    bool truth = false;             // the true value
    bool main = false;              // a column the question is about
    logic::ValueStyle values = logic::ValueStyle::Letters;
    std::string sheet_row;          // an assignment finding's row in the sheet's order, in words
    std::size_t repeats = 0;        // a repeated cell's: the earlier row with its assignment

    // In words, for a reader and a screen reader.
    std::string why() const;
};

// A column that the student filled, on every row, as another connective computes it.
struct Confusion {
    std::size_t column;
    logic::Op written, computes;
};

struct RowGrade {
    std::size_t row;  // from 0
    RowFinding finding;
    std::string why;
};

// Each cell's finding, in one block: grid[row][column].
class FindingGrid {
public:
    void assign(std::size_t rows, std::size_t columns, CellFinding finding) {
        columns_ = columns;
        cells_.assign(rows * columns, finding);
    }
    bool empty() const { return cells_.empty(); }
    CellFinding* operator[](std::size_t row) { return cells_.data() + row * columns_; }
    const CellFinding* operator[](std::size_t row) const { return cells_.data() + row * columns_; }
    bool operator==(const FindingGrid&) const = default;
    // Lets go of the cells and their memory.
    void clear() { std::vector<CellFinding>().swap(cells_); }

private:
    std::size_t columns_ = 0;
    std::vector<CellFinding> cells_;
};

struct ExerciseGrade {
    std::string id;
    std::vector<std::string> heads;  // each column's head, as the answers file writes it
    bool answered = true;
    int score = 0, max = 0;
    std::vector<CellGrade> cells;  // only those that are not right
    std::vector<Confusion> confused;
    VerdictFinding verdict = VerdictFinding::Missing;
    std::string verdict_why;
    std::vector<RowGrade> rows;    // only those that are not right, and the rows missing
    bool rows_scored = false;      // whether the marked rows earned their point
    // Each cell's finding, [row][column], for showing in place.
    FindingGrid grid;
    // A proof exercise's: whether it is complete, and each finding in words.
    bool proof = false, complete = false;
    std::vector<std::string> proof_findings;
    // A tree exercise's: whether it is complete, what it shows, and each finding in words.
    bool tree = false;
    std::string tree_verdict;
    std::vector<std::string> tree_findings;
    // A first-order exercise's (model, truth, or an argument, pair or set): each finding in words.
    bool first_order = false;
    std::vector<std::string> model_findings;
    // A symbolize exercise's: its finding, once answered.
    bool symbolize = false;
    std::optional<SymbolizeGrade> symbolized;
    // An answer the student had shown, which earns nothing; or one that could not be read
    // (its columns are not the table's, say), with why: it earns nothing, the others are graded.
    bool shown = false;
    std::string refused;
};

// The student's word for a verdict.
Choice ChoiceOf(logic::VerdictKind kind);

// Judges a student's table: every cell by its connective applied to the student's own operands
// on its row, blanks by whether the row is settled without them, the verdict against the true
// one and the student's own table, and the marked rows. Values in messages are written in the
// sheet's style.
ExerciseGrade Grade(const ExerciseTable& table, const StudentTable& student, const Sheet& sheet);
// Whether the student has written anything the exercise asks for (not the given letters).
bool IsAnswered(const ExerciseTable& table, const StudentTable& student, const Sheet& sheet);
// The grade of an exercise with no answer: nothing scores.
ExerciseGrade Unanswered(const ExerciseTable& table);
// A grade scaled to the points its sheet gives the exercise, rounded to the nearest, full marks
// kept full; as it was where the sheet sets none.
void ScaleToPoints(const Exercise& exercise, ExerciseGrade& grade);
// What any grade of an exercise goes through last, in the window and in every report: scaled to
// its points, and nothing for an answer the student had shown, which is the program's work.
void FinishGrade(const Exercise& exercise, bool shown, ExerciseGrade& grade);

}  // namespace practice
