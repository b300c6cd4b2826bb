/*
 * Turns an answer into the grid of cells that stands for a student's table, and such a grid back
 * into an answer. FromAnswer matches the answer's columns to the exercise's table, starts from a
 * blank grid and fills it; a partial exercise takes its own path with one row. What does not fit
 * ends the reading with an AnswerFault that names the exercise. The grid follows the table's
 * column order, the letters' columns first, whatever order the answer used.
 */
#include "practice/student_table.h"

#include "logic/formula_error.h"
#include "logic/formula_parser.h"

namespace practice {

namespace {

// Being noreturn, it lets callers carry on below a failed test as if the test had held.
[[noreturn]] void Refuse(const Answer& answer, const std::string& what) {
    throw AnswerFault("exercise " + answer.id + ": " + what);
}

std::string Quoted(const std::string& text) {
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "…" : text) + "\"";
}

// The cell's place in words is made only when it is refused: a class has many thousands of cells.
template <class Where>
Cell ReadCell(const Answer& answer, const std::string& text, const Where& where) {
    Cell cell;
    if (!ReadCellText(text, cell)) Refuse(answer, where() + ": " + Quoted(text) + " is not T, F, 1, 0 or blank");
    return cell;
}

// For each of the answer's columns, the table's column it fills.
std::vector<std::size_t> MatchColumns(const ExerciseTable& table, const Answer& answer, HeadMemo* memo) {
    // Marks table columns already claimed, so that no two answer columns fill the same one.
    std::vector<bool> taken(table.columns());
    std::vector<std::size_t> match;
    for (std::size_t k = 0; k < answer.columns.size(); ++k) {
        const std::string& head = answer.columns[k];
        std::string canonical;
        // The memo is optional. With a null one, `known` is a default iterator that is never
        // compared, because `memo` is tested first.
        auto known = memo ? memo->find(head) : HeadMemo::iterator{};
        if (memo && known != memo->end()) {
            canonical = known->second;
        } else {
            try {
                logic::Formula f = logic::Parse(head);
                // Text can parse and still be an argument or another question, which cannot head a
                // column.
                if (f.question != logic::Question::Formula) Refuse(answer, "column " + Quoted(head) + " is not one formula");
                canonical = Canonical(f, f.conclusion);
            } catch (const logic::FormulaError& e) {
                Refuse(answer, "column " + Quoted(head) + " is not a formula: " + e.reason());
            }
            // Only heads that read are kept, so that a refusal is said again for each file.
            if (memo) memo->emplace(head, canonical);
        }
        // Takes the first unclaimed column with the same canonical form. If the table has that
        // form twice, two such heads fill both in turn, and a third is refused.
        std::size_t c = 0;
        while (c < table.columns() && (taken[c] || table.canonical(c) != canonical)) ++c;
        if (c == table.columns()) Refuse(answer, "column " + Quoted(head) + " is not a column of this exercise's table");
        taken[c] = true;
        // match[k] is the table column for answer column k: for table columns A, B, A -> B and
        // heads "A -> B", "A", "B" it is 2, 0, 1.
        match.push_back(c);
    }
    // Only the letters' columns are compulsory; another column the answer leaves out stays blank
    // in the grid.
    for (std::size_t v = 0; v < table.variables(); ++v)
        if (!taken[v]) Refuse(answer, "no column for the letter " + table.exercise().formula.variables[v]);
    return match;
}

StudentTable PartialFromAnswer(const ExerciseTable& table, const Answer& answer) {
    const logic::Formula& f = table.exercise().formula;
    StudentTable student = EmptyTable(table, true);
    student.verdict = answer.verdict;
    if (!answer.columns.empty() || !answer.rows.empty() || !answer.marked.empty())
        Refuse(answer, "a partial exercise is answered by \"row\" or \"verdict\": \"none\" alone");
    // With no row the cells stay blank and the verdict alone carries the answer.
    if (!answer.row) return student;
    for (const auto& [letter, text] : *answer.row) {
        // A letter's place in f.variables is also its column, so the index found goes straight
        // into row 0. A letter named twice keeps its last value.
        std::size_t v = 0;
        while (v < f.variables.size() && f.variables[v] != letter) ++v;
        if (v == f.variables.size()) Refuse(answer, "\"row\" names " + Quoted(letter) + ", not a letter of the exercise");
        const std::string& name = letter;  // a structured binding is not captured by every compiler
        student.cells[0][v] = ReadCell(answer, text, [&] { return "\"row\", " + name; });
    }
    return student;
}

}  // namespace

std::string ValueWord(bool value, logic::ValueStyle values) {
    return values == logic::ValueStyle::Digits ? (value ? "1" : "0") : (value ? "T" : "F");
}

// Matches exact text only, so "t" or "T " fails, and on failure `cell` keeps what it held. Empty
// text is a valid blank.
bool ReadCellText(std::string_view text, Cell& cell) {
    if (text.empty()) cell.reset();
    else if (text == "T" || text == "1") cell = true;
    else if (text == "F" || text == "0") cell = false;
    else return false;
    return true;
}

StudentTable EmptyTable(const ExerciseTable& table, bool student_assignments) {
    StudentTable student;
    student.heads.reserve(table.columns());
    // The canonical form is the head in ASCII symbols, as an answers file writes it.
    for (std::size_t c = 0; c < table.columns(); ++c) student.heads.push_back(table.canonical(c));
    // A default Cell holds no value, which is what blank means throughout.
    student.cells.assign(table.rows(), std::vector<Cell>(table.columns()));
    student.marked.assign(table.rows(), false);
    // When the sheet gives the assignments, the letters' cells come filled in from the table. A
    // partial exercise never gets this, since those values are the answer.
    if (!student_assignments && table.exercise().kind != ExerciseKind::Partial)
        for (std::size_t r = 0; r < table.rows(); ++r)
            for (std::size_t v = 0; v < table.variables(); ++v) student.cells[r][v] = table.Value(r, v);
    return student;
}

StudentTable FromAnswer(const ExerciseTable& table, const Sheet& sheet, const Answer& answer, HeadMemo* memo) {
    if (table.exercise().kind == ExerciseKind::Partial) return PartialFromAnswer(table, answer);
    if (answer.row) Refuse(answer, "\"row\" answers a partial exercise; this one is answered by a table");
    std::vector<std::size_t> match = MatchColumns(table, answer, memo);
    // Asks for blank letter columns even when the sheet gives the assignments: the answer's own
    // values go in and are compared with the table's below.
    StudentTable student = EmptyTable(table, true);
    student.verdict = answer.verdict;
    // Named columns show the head as the student wrote it; the others keep the canonical form.
    for (std::size_t k = 0; k < match.size(); ++k) student.heads[match[k]] = answer.columns[k];
    if (answer.rows.size() != table.rows())
        Refuse(answer, "\"rows\" holds " + std::to_string(answer.rows.size()) + " rows; the table has " +
                           std::to_string(table.rows()));
    for (std::size_t r = 0; r < table.rows(); ++r) {
        const std::vector<std::string>& row = answer.rows[r];
        // The width is measured against the answer's own columns, not the table's, because an
        // answer may leave columns out.
        if (row.size() != match.size())
            Refuse(answer, "row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) + " cells for " +
                               std::to_string(match.size()) + " columns");
        for (std::size_t k = 0; k < row.size(); ++k)
            student.cells[r][match[k]] =
                ReadCell(answer, row[k], [&] { return "row " + std::to_string(r + 1) + ", column " + Quoted(answer.columns[k]); });
        if (!sheet.student_assignments) {
            // A blank cell also differs from Cell{value}, so a letter left empty is refused like a
            // wrong one. This keeps each row of the answer on the same assignment as the table's
            // row.
            for (std::size_t v = 0; v < table.variables(); ++v)
                if (student.cells[r][v] != Cell{table.Value(r, v)})
                    Refuse(answer, "row " + std::to_string(r + 1) + " is not the sheet's row " + std::to_string(r + 1) +
                                       " in the column of " + table.exercise().formula.variables[v]);
        }
    }
    for (std::size_t m : answer.marked) {
        if (m > table.rows())
            Refuse(answer, "\"marked\" names row " + std::to_string(m) + "; the table has " + std::to_string(table.rows()));
        student.marked[m - 1] = true;
    }
    return student;
}

Answer ToAnswer(const ExerciseTable& table, const StudentTable& student, logic::ValueStyle values) {
    Answer answer;
    answer.id = table.exercise().id;
    answer.verdict = student.verdict;
    auto word = [&](const Cell& cell) { return cell ? ValueWord(*cell, values) : std::string(); };
    if (table.exercise().kind == ExerciseKind::Partial) {
        // The row is created even if no cell is filled, so the answer holds an empty row and not
        // none.
        answer.row.emplace();
        // Blank letters are left out here, while a table writes them as empty strings; FromAnswer
        // reads both back as blank.
        for (std::size_t v = 0; v < table.variables(); ++v)
            if (student.cells[0][v]) answer.row->emplace_back(table.exercise().formula.variables[v], word(student.cells[0][v]));
        return answer;
    }
    answer.columns = student.heads;
    for (const std::vector<Cell>& row : student.cells) {
        answer.rows.emplace_back();
        for (const Cell& cell : row) answer.rows.back().push_back(word(cell));
    }
    // Rows are numbered from 1 in an answer, so marked[2] is written as 3.
    for (std::size_t r = 0; r < student.marked.size(); ++r)
        if (student.marked[r]) answer.marked.push_back(r + 1);
    return answer;
}

}  // namespace practice
