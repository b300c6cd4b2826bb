/*
 * Grades one answered truth-table exercise against its formula. Grade turns away untouched answers
 * and hands the others to a Judge, which first fixes what is true on each row, then judges cells,
 * verdict and marked rows, and adds up the score. Cells are checked against the student's own
 * operands rather than the truth alone, so a slip costs its own cell and not those computed
 * consistently from it. The judging steps share the Judge's fields and must run in Run's order.
 * Findings hold raw values, which CellGrade::why puts into words on request, and FinishGrade
 * afterwards scales the score to the sheet's points.
 */
#include "practice/grading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "logic/formula_printer.h"
#include "logic/verdict.h"

namespace practice {

namespace {

using logic::NodeId;
using logic::Op;

// The connectives a column may be confused with, in the order a confusion names them.
constexpr std::array<Op, 7> kBinary{Op::And, Op::Or, Op::Imp, Op::Eqv, Op::Xor, Op::Nand, Op::Nor};

std::string SymbolOf(Op op) { return std::string(logic::SymbolAlone(op, logic::Symbols::Logic)); }

// A verdict as a student says it: "not equivalent", not the file's "not-equivalent".
std::string Words(Choice choice) {
    // The switch to spaces is made on a copy, so the hyphenated name that NameOf gives stays as it
    // is for other callers.
    std::string words(NameOf(choice));
    std::replace(words.begin(), words.end(), '-', ' ');
    return words;
}

// True for Not as well as for the two-operand connectives, so code that reads a right operand has
// to deal with Not first.
bool IsConnective(Op op) { return op != Op::Var && op != Op::True && op != Op::False; }

// Holds the working state for grading one table. It keeps references to the table, the student's
// answer and the sheet, which must outlive it, and Run moves the grade out, so a Judge serves for
// one Run.
class Judge {
public:
    Judge(const ExerciseTable& table, const StudentTable& student, const Sheet& sheet)
        : table_(table), student_(student), sheet_(sheet), f_(table.exercise().formula) {}

    // A partial exercise leaves early with its own one-point scoring; everything after that branch
    // assumes a full table.
    ExerciseGrade Run() {
        grade_.id = table_.exercise().id;
        grade_.heads = student_.heads;
        grade_.grid.assign(table_.rows(), table_.columns(), CellFinding::Right);
        if (table_.exercise().kind == ExerciseKind::Partial) {
            Partial();
            return std::move(grade_);
        }
        // Rows comes first because it sets truth_, repeats_ and whole_table_, which the later
        // steps read. FindMains must precede the cells, since a blank is judged through mains_.
        Rows();
        FindMains();
        // Going row by row matters to SettledOnRow, which remembers one row at a time; going
        // column by column would throw its results away at nearly every step.
        for (std::size_t r = 0; r < table_.rows(); ++r)
            for (std::size_t c = table_.variables(); c < table_.columns(); ++c) JudgeCell(r, c);
        // Needs the finished grid, because only a column with a mistake in it is examined for a
        // confusion.
        for (std::size_t c = table_.variables(); c < table_.columns(); ++c) FindConfusion(c);
        JudgeVerdict();
        if (MarksRows(table_.exercise().kind)) JudgeMarks();
        // The letters' columns are left out of the count. Four rows with two letters and three
        // formula columns give 12 cells, so the maximum is 13 with the verdict, or 14 where rows
        // are marked too.
        int cells = static_cast<int>(table_.rows() * (table_.columns() - table_.variables()));
        grade_.max = cells + 1 + (MarksRows(table_.exercise().kind) ? 1 : 0);
        int lost = 0;
        for (const CellGrade& g : grade_.cells)
            lost += g.finding == CellFinding::Mistake || g.finding == CellFinding::Blank || g.finding == CellFinding::Repeated;
        // With 12 cells, two mistakes, one carried-over cell, a right verdict and right marks,
        // this is 12 - 2 + 1 + 1 = 12 out of 14. Assignment findings are in the list but are not
        // counted as lost. rows_scored stays false, adding nothing, where the kind has no marks.
        grade_.score = cells - lost + (grade_.verdict == VerdictFinding::Right) + grade_.rows_scored;
        return std::move(grade_);
    }

private:
    std::string Word(bool value) const { return ValueWord(value, sheet_.values); }

    // Writes a finding to both the grid and the list so that the two agree. The reference returned
    // points into a growing vector, so callers fill in the rest before the next Add.
    CellGrade& Add(std::size_t r, std::size_t c, CellFinding finding) {
        grade_.grid[r][c] = finding;
        CellGrade& cell = grade_.cells.emplace_back();
        cell.row = r;
        cell.column = c;
        cell.finding = finding;
        cell.values = sheet_.values;
        cell.main = table_.is_main(c);
        return cell;
    }

    // Each row's assignment: the sheet's, or under `assignments: student` the one the student
    // wrote when it is whole; and the true value of every subformula there.
    void Rows() {
        std::unordered_map<std::uint64_t, std::size_t> first_row;  // a whole row's assignment: where it is first written
        const std::size_t n = table_.variables();
        for (std::size_t r = 0; r < table_.rows(); ++r) {
            bool whole = true, differs = false;
            std::uint64_t written = 0;
            for (std::size_t v = 0; v < n; ++v) {
                const Cell& cell = student_.cells[r][v];
                // A blank letter cell also counts as differing from the sheet, so it gets an
                // assignment finding, yet the row is then not whole and keeps the sheet's values
                // as its truth.
                bool sheet_value = table_.Value(r, v);
                whole = whole && cell.has_value();
                differs = differs || cell != Cell{sheet_value};
                // Packs the row into a number, first letter highest: true, false, true becomes
                // binary 101, which is 5. A blank borrows the sheet's value, but the key is used
                // only for whole rows. The key has room for 64 letters.
                written = written << 1 | (cell ? *cell : sheet_value);
            }
            if (differs) {
                std::vector<bool> sheet_row = table_.Assignment(r);
                for (std::size_t v = 0; v < n; ++v)
                    if (student_.cells[r][v] != Cell{sheet_row[v]})
                        Add(r, v, CellFinding::Assignment).sheet_row = logic::Describe(f_, sheet_row, sheet_.values);
            }
            whole_table_ = whole_table_ && whole;
            const std::vector<bool>& sheet_values = table_.Truth(r);
            if (whole && differs) {
                std::vector<bool> used(n);
                for (std::size_t v = 0; v < n; ++v) used[v] = *student_.cells[r][v];
                // The deque matters here: adding at its end leaves earlier elements where they
                // are, so the pointers already in truth_ stay good. A vector could move them.
                truth_.push_back(&own_truth_.emplace_back(logic::ValuesAt(f_, used)));
            } else {
                truth_.push_back(&sheet_values);
            }
            sheet_truth_.push_back(&sheet_values);
            repeats_.push_back(kNotRepeated);
            if (whole) {
                // emplace keeps the entry already there, so a third copy of an assignment still
                // points to the first row that had it, not to the second.
                auto [first, fresh] = first_row.emplace(written, r);
                if (!fresh) repeats_.back() = first->second;
            }
        }
        // The verdict and the marks read the student's rows only when they are the whole table,
        // each assignment once: a row written again and again must not stand for the table.
        whole_table_ = whole_table_ && first_row.size() == table_.rows();
    }

    // For every main column, the nodes it contains.
    void FindMains() {
        for (std::size_t m = table_.variables(); m < table_.columns(); ++m) {
            if (!table_.is_main(m)) continue;
            std::vector<bool> inside(f_.nodes.size());
            std::vector<NodeId> stack{table_.node(m)};
            while (!stack.empty()) {
                NodeId id = stack.back();
                stack.pop_back();
                // A node reached by two paths is expanded only once. The main column's own node is
                // marked as inside too.
                if (inside[id]) continue;
                inside[id] = true;
                const logic::Node& n = f_.nodes[id];
                // Not has to be tested before IsConnective, which accepts it as well and would
                // push a right operand that Not does not use.
                if (n.op == Op::Not) stack.push_back(n.left);
                else if (IsConnective(n.op)) stack.insert(stack.end(), {n.left, n.right});
            }
            mains_.push_back({m, std::move(inside)});
        }
    }

    // The student's value of a node on a row: a constant's own, else its column's cell.
    Cell Own(std::size_t r, NodeId id) const {
        Op op = f_.nodes[id].op;
        // Constants are answered from the operator itself, so ColumnOf is asked only about letters
        // and compound formulas, and it must have a column for each of those that is asked about.
        if (op == Op::True || op == Op::False) return op == Op::True;
        return student_.cells[r][*table_.ColumnOf(id)];
    }

    // At most two, held in place: this is asked for every cell of every answer.
    struct NodeList {
        NodeId ids[2] = {0, 0};
        std::size_t count = 0;
        const NodeId* begin() const { return ids; }
        const NodeId* end() const { return ids + count; }
        std::size_t size() const { return count; }
        NodeId operator[](std::size_t i) const { return ids[i]; }
    };
    // A letter is given as its own operand, so a formula column that is just a letter is compared
    // with the letter's cell through Own. Constants have no operands.
    NodeList Operands(NodeId id) const {
        const logic::Node& n = f_.nodes[id];
        if (n.op == Op::Var) return {{id, 0}, 1};
        if (n.op == Op::Not) return {{n.left, 0}, 1};
        if (IsConnective(n.op)) return {{n.left, n.right}, 2};
        return {};
    }

    // An operand's value as it may settle a row: the student's, when it is the true one. A
    // wrong cell settles nothing, or a student's own mistake would excuse the blanks beside it.
    Cell Settling(std::size_t r, NodeId id) const {
        Cell own = Own(r, id);
        return own && *own == (*truth_[r])[id] ? own : Cell{};
    }

    // Whether a main column's value on a row is the same whatever its blank operands held.
    bool Settled(std::size_t r, std::size_t m) const {
        NodeId id = table_.node(m);
        if (!student_.cells[r][m]) return false;
        // A main column that is a bare letter or a constant has no operands that could be blank,
        // so being filled is enough.
        if (!IsConnective(f_.nodes[id].op)) return true;
        NodeList operands = Operands(id);
        bool seen[2] = {false, false};
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b) {
                // Combinations that contradict a settling operand are skipped. For Or with a true
                // left and a blank right, (1,0) and (1,1) remain and both give true, so the row is
                // settled; for And they give false and true, so it is not. With Not, the right
                // side is pinned to false and has no effect.
                Cell left = Settling(r, operands[0]);
                Cell right = operands.size() > 1 ? Settling(r, operands[1]) : Cell{false};
                if ((left && *left != bool(a)) || (right && *right != bool(b))) continue;
                seen[logic::Apply(f_.nodes[id].op, a, b)] = true;
            }
        return !(seen[0] && seen[1]);
    }

    // Settled for the k-th main column, worked out once a row: every blank of the row asks.
    bool SettledOnRow(std::size_t r, std::size_t k) {
        if (settled_row_ != r) {
            settled_row_ = r;
            settled_.assign(mains_.size(), -1);
        }
        if (settled_[k] < 0) settled_[k] = Settled(r, mains_[k].first);
        return settled_[k];
    }

    // The student's values for the nodes in a NodeList, in the same order; an entry may be blank.
    struct CellList {
        Cell cells[2];
        std::size_t count = 0;
        bool empty() const { return count == 0; }
        std::size_t size() const { return count; }
        const Cell& operator[](std::size_t i) const { return cells[i]; }
    };

    // Gives a formula cell at most one finding; a cell that is right gets none and keeps the Right
    // that Run put in the grid. A repeated row is dealt with before its contents are looked at, so
    // even correct cells there do not score.
    void JudgeCell(std::size_t r, std::size_t c) {
        if (repeats_[r] != kNotRepeated) {  // an assignment earns its cells once
            Add(r, c, CellFinding::Repeated).repeats = repeats_[r];
            return;
        }
        NodeId id = table_.node(c);
        Op op = f_.nodes[id].op;
        CellList operands;
        bool known = true;
        for (NodeId o : Operands(id)) {
            operands.cells[operands.count] = Own(r, o);
            // The count moves on only here, after the value has been stored and tested, so the
            // index above and this one mean the same operand.
            known = known && operands.cells[operands.count++].has_value();
        }
        bool truth = (*truth_[r])[id];
        // With a blank operand there is nothing to compute from, so the cell is held to the true
        // value. This also means that own and truth can differ only when known is true.
        bool own = truth;
        if (known) {
            own = op == Op::Var ? *operands[0]
                                : logic::Apply(op, operands.empty() ? false : *operands[0],
                                               operands.size() > 1 ? *operands[1] : false);
        }
        const Cell& cell = student_.cells[r][c];
        auto finding = [&](CellFinding kind) {
            CellGrade& g = Add(r, c, kind);
            g.op = op;
            g.left = operands.count > 0 ? operands[0] : Cell{};
            g.right = operands.count > 1 ? operands[1] : Cell{};
            g.known = known;
            g.own = own;
            g.truth = truth;
        };
        if (!cell) {
            // A blank in a main column never gets the allowance below, whatever the operands show.
            if (table_.is_main(c)) return finding(CellFinding::Blank);
            // Each main formula containing this node must be settled without it; one that is not
            // makes the blank cost its cell. A node that no main formula contains is allowed to be
            // blank.
            bool settled = true;
            for (std::size_t k = 0; k < mains_.size() && settled; ++k)
                if (mains_[k].second[id]) settled = SettledOnRow(r, k);
            return finding(settled ? CellFinding::BlankAllowed : CellFinding::Blank);
        }
        // The student's own operands are compared first. If they wrote true and false under And, a
        // true here is a mistake even where the real value is true, while a false is at worst
        // carried over.
        if (*cell != own) finding(CellFinding::Mistake);
        else if (*cell != truth) finding(CellFinding::CarriedOver);
    }

    // Takes the first other connective in kBinary's order that matches on all rows; a blank cell
    // or operand anywhere rules out a match. An Imp column filled T, F, F, T over the operands TT,
    // TF, FT, FF has a mistake in its third row and is reported as Eqv.
    void FindConfusion(std::size_t c) {
        NodeId id = table_.node(c);
        Op op = f_.nodes[id].op;
        if (!IsConnective(op) || op == Op::Not) return;
        bool mistaken = false;
        for (std::size_t r = 0; r < table_.rows(); ++r) mistaken = mistaken || grade_.grid[r][c] == CellFinding::Mistake;
        if (!mistaken) return;
        for (Op other : kBinary) {
            if (other == op) continue;
            bool fits = true;
            for (std::size_t r = 0; r < table_.rows() && fits; ++r) {
                Cell value = student_.cells[r][c];
                Cell a = Own(r, f_.nodes[id].left), b = Own(r, f_.nodes[id].right);
                fits = value && a && b && *value == logic::Apply(other, *a, *b);
            }
            if (fits) {
                grade_.confused.push_back({c, op, other});
                return;
            }
        }
    }

    // The values of the main columns on a row, the student's or the true ones, into `values`;
    // false when the student left one blank.
    bool MainValues(std::size_t r, bool students, std::vector<bool>& values) const {
        values.clear();
        for (std::size_t c = 0; c < table_.columns(); ++c) {
            if (!table_.is_main(c)) continue;
            if (!students) {
                // If the student's rows are not the full set of assignments, the sheet's rows are
                // used, since a counterexample could fall on an assignment the student never
                // wrote.
                values.push_back((*(whole_table_ ? truth_ : sheet_truth_)[r])[table_.node(c)]);
            } else if (student_.cells[r][c]) {
                values.push_back(*student_.cells[r][c]);
            } else {
                return false;
            }
        }
        return true;
    }

    // What a row answers: whether it says "no" (a counterexample, a difference) and "yes".
    std::pair<bool, bool> Answers(const std::vector<bool>& mains) const {
        bool all = true;
        for (bool v : mains) all = all && v;
        bool premises = true;
        for (std::size_t k = 0; k + 1 < mains.size(); ++k) premises = premises && mains[k];
        switch (f_.question) {
            case logic::Question::Formula: return {!mains.back(), mains.back()};
            case logic::Question::Argument: return {premises && !mains.back(), premises && mains.back()};
            case logic::Question::Equivalence: return {mains[0] != mains[1], mains[0] == mains[1]};
            case logic::Question::Consistency: return {!all, all};
        }
        return {false, false};
    }

    // Combines the rows' answers into one verdict. When reading the student's table, a single
    // blank main cell gives Choice::None, because an incomplete column supports no verdict.
    Choice VerdictOf(bool students) const {
        bool no = false, yes = false;
        std::vector<bool> mains;
        for (std::size_t r = 0; r < table_.rows(); ++r) {
            if (!MainValues(r, students, mains)) return Choice::None;
            auto [n, y] = Answers(mains);
            no = no || n;
            yes = yes || y;
        }
        return ChoiceOf(logic::KindOf(f_.question, no, yes));
    }

    // Whether a row is one the student should mark.
    bool ToMark(std::size_t r, std::vector<bool>& mains) const {
        MainValues(r, false, mains);
        auto [no, yes] = Answers(mains);
        return f_.question == logic::Question::Consistency ? yes : no;
    }

    // The order of the tests matters. The demand for a marked row comes before plain equality,
    // which would otherwise accept an unsupported Invalid or NotEquivalent. The student's own
    // table is consulted only once the verdict is known to differ from the true one, and following
    // it explains the error without earning the point.
    void JudgeVerdict() {
        Choice truth = VerdictOf(false);
        bool none_marked = true;
        for (bool m : student_.marked) none_marked = none_marked && !m;
        if (!student_.verdict) {
            grade_.verdict = VerdictFinding::Missing;
            grade_.verdict_why = "no verdict chosen";
        } else if (*student_.verdict == truth && none_marked &&
                   (truth == Choice::Invalid || truth == Choice::NotEquivalent)) {
            grade_.verdict = VerdictFinding::Wrong;
            grade_.verdict_why = std::string(1, '"').append(Words(truth)).append("\" is not accepted without a row marked to show it");
        } else if (*student_.verdict == truth) {
            grade_.verdict = VerdictFinding::Right;
        } else if (*student_.verdict == VerdictOf(true)) {
            grade_.verdict = VerdictFinding::FollowsOwnTable;
            grade_.verdict_why = "follows from your own table, which is not right; mend the table first";
        } else {
            grade_.verdict = VerdictFinding::Wrong;
            grade_.verdict_why = std::string(1, '"').append(Words(*student_.verdict)).append("\" is not the verdict");
        }
    }

    // Meant for a row that ToMark turned down. It names the first formula that rules the row out,
    // counting from 1: an argument with true and false premises is told that premise 2 is false.
    // Only when all premises hold is the conclusion the reason.
    std::string WhyNotMarked(std::size_t r) const {
        std::vector<bool> mains;
        MainValues(r, false, mains);
        switch (f_.question) {
            case logic::Question::Argument:
                for (std::size_t k = 0; k + 1 < mains.size(); ++k)
                    if (!mains[k]) return "premise " + std::to_string(k + 1) + " is " + Word(false) + " on this row";
                return "the conclusion is " + Word(true) + " on this row";
            case logic::Question::Equivalence: return "the two formulas agree on this row";
            default:
                for (std::size_t k = 0; k < mains.size(); ++k)
                    if (!mains[k]) return "formula " + std::to_string(k + 1) + " is " + Word(false) + " on this row";
                return {};
        }
    }

    // One point for the whole set of marks: a single extra or missing mark loses it. Where no row
    // should be marked, leaving them all unmarked earns it.
    void JudgeMarks() {
        bool all_right = true;
        const char* missing = f_.question == logic::Question::Argument      ? "a counterexample, not marked"
                              : f_.question == logic::Question::Equivalence ? "the formulas differ here; not marked"
                                                                            : "all the formulas are true here; not marked";
        std::vector<bool> mains;
        for (std::size_t r = 0; r < table_.rows(); ++r) {
            bool should = ToMark(r, mains);
            if (student_.marked[r] && !should) grade_.rows.push_back({r, RowFinding::Wrong, WhyNotMarked(r)});
            else if (!student_.marked[r] && should) grade_.rows.push_back({r, RowFinding::Missing, missing});
            all_right = all_right && student_.marked[r] == should;
        }
        grade_.rows_scored = all_right;
    }

    void Partial() {
        grade_.max = 1;
        bool asked = table_.exercise().asked_value;
        std::string value = Word(asked);
        const std::vector<Cell>& row = student_.cells[0];
        bool whole = true, any = false;
        for (const Cell& cell : row) {
            whole = whole && cell.has_value();
            any = any || cell.has_value();
        }
        // An empty verdict does not compare equal to Choice::None, so this branch needs None to
        // have been chosen, which here claims that no such row exists. It is judged before the
        // row, whatever the row holds.
        if (student_.verdict == Choice::None) {
            std::optional<logic::Verdict> verdict = logic::Decide(f_);
            // A true row exists unless the formula is a contradiction, and a false row exists
            // unless it is a tautology.
            bool exists = asked ? verdict->kind != logic::VerdictKind::Contradiction
                                : verdict->kind != logic::VerdictKind::Tautology;
            grade_.verdict = exists ? VerdictFinding::Wrong : VerdictFinding::Right;
            if (exists) grade_.verdict_why = "a row where the formula is " + value + " exists";
        } else if (student_.verdict) {
            grade_.verdict = VerdictFinding::Wrong;
            grade_.verdict_why = std::string(1, '"').append(Words(*student_.verdict)).append("\" does not answer a partial exercise");
        } else if (whole) {
            std::vector<bool> assignment;
            for (const Cell& cell : row) assignment.push_back(*cell);
            // Any assignment giving the asked value is accepted, so the row is evaluated rather
            // than compared with a model answer.
            bool result = logic::ValuesAt(f_, assignment)[f_.conclusion];
            grade_.verdict = result == asked ? VerdictFinding::Right : VerdictFinding::Wrong;
            if (result != asked) grade_.verdict_why = "on this row the formula is " + Word(result);
        } else {
            grade_.verdict = any ? VerdictFinding::Wrong : VerdictFinding::Missing;
            grade_.verdict_why = any ? "the row leaves a letter without a value" : "no row given";
        }
        grade_.score = grade_.verdict == VerdictFinding::Right;
    }

    const ExerciseTable& table_;
    const StudentTable& student_;
    const Sheet& sheet_;
    const logic::Formula& f_;
    // Every node's value on each row: on the row the student wrote, where whole, and on the
    // sheet's row. The sheet's are the table's own; a row the student wrote otherwise is kept here.
    std::vector<const std::vector<bool>*> truth_, sheet_truth_;
    std::deque<std::vector<bool>> own_truth_;
    bool whole_table_ = true;
    // Each row's earlier row with the same assignment, if any.
    static constexpr std::size_t kNotRepeated = static_cast<std::size_t>(-1);
    // One entry per row, as in truth_ and sheet_truth_; Rows pushes to all three together.
    std::vector<std::size_t> repeats_;
    // A main column's index, with a flag for each node telling whether the formula contains it.
    std::vector<std::pair<std::size_t, std::vector<bool>>> mains_;
    std::size_t settled_row_ = static_cast<std::size_t>(-1);
    std::vector<signed char> settled_;  // by main column: -1 not yet worked out
    ExerciseGrade grade_;
};

}  // namespace

// The computation is worded only when the operands are known, since it reads them without a test.
// A carried-over finding guarantees this: it needs own to differ from truth, which JudgeCell
// allows only with no operand blank.
std::string CellGrade::why() const {
    auto word = [&](bool value) { return ValueWord(value, values); };
    auto computation = [&] {
        if (op == Op::Var) return "its letter's column has " + word(own);
        if (op == Op::True || op == Op::False) return SymbolOf(op) + " is " + word(own);
        if (op == Op::Not) return SymbolOf(op) + word(*left) + " is " + word(own);
        return word(*left) + " " + SymbolOf(op) + " " + word(*right) + " is " + word(own);
    };
    switch (finding) {
        case CellFinding::Right: return {};
        case CellFinding::Assignment: return "in the sheet's order this row is " + sheet_row;
        case CellFinding::Repeated:
            // Rows are counted from 0 inside and from 1 in messages, so a repeats of 2 is shown as
            // row 3.
            return "row " + std::to_string(repeats + 1) + " has the same letters' values: each row of the table is written once";
        case CellFinding::BlankAllowed: return "blank, and the row's value is settled without it";
        case CellFinding::Blank:
            return main ? "blank: a formula's own column is filled on every row" : "blank: the row's value depends on it";
        case CellFinding::Mistake:
            return known ? "mistake: " + computation() : "mistake: an operand is blank, and the value here is " + word(truth);
        case CellFinding::CarriedOver:
            return "carried over: " + computation() + " from your operands, where the mistake lies";
    }
    return {};
}

// The switch has no default, which lets compilers that check enum switches warn when a new finding
// lacks a name.
std::string_view NameOf(CellFinding finding) {
    switch (finding) {
        case CellFinding::Right: return "right";
        case CellFinding::Mistake: return "mistake";
        case CellFinding::CarriedOver: return "carried-over";
        case CellFinding::BlankAllowed: return "blank-allowed";
        case CellFinding::Blank: return "blank";
        case CellFinding::Assignment: return "assignment";
        case CellFinding::Repeated: return "repeated";
    }
    return {};
}

std::string_view NameOf(VerdictFinding finding) {
    switch (finding) {
        case VerdictFinding::Right: return "right";
        case VerdictFinding::Wrong: return "wrong";
        case VerdictFinding::FollowsOwnTable: return "follows-own-table";
        case VerdictFinding::Missing: return "missing";
    }
    return {};
}

std::string_view NameOf(RowFinding finding) {
    switch (finding) {
        case RowFinding::Right: return "right";
        case RowFinding::Wrong: return "wrong";
        case RowFinding::Missing: return "missing";
    }
    return {};
}

Choice ChoiceOf(logic::VerdictKind kind) {
    switch (kind) {
        case logic::VerdictKind::Tautology: return Choice::Tautology;
        case logic::VerdictKind::Contradiction: return Choice::Contradiction;
        case logic::VerdictKind::Contingent: return Choice::Contingent;
        case logic::VerdictKind::Valid: return Choice::Valid;
        case logic::VerdictKind::Invalid: return Choice::Invalid;
        case logic::VerdictKind::Equivalent: return Choice::Equivalent;
        case logic::VerdictKind::NotEquivalent: return Choice::NotEquivalent;
        case logic::VerdictKind::Consistent: return Choice::Consistent;
        case logic::VerdictKind::Inconsistent: return Choice::Inconsistent;
    }
    // Reached only by a value outside the cases above; None then stands for no verdict.
    return Choice::None;
}

bool IsAnswered(const ExerciseTable& table, const StudentTable& student, const Sheet& sheet) {
    bool partial = table.exercise().kind == ExerciseKind::Partial;
    bool touched = student.verdict.has_value();
    for (bool m : student.marked) touched = touched || m;
    // Letter columns count only where the student fills them in; elsewhere they are given, and
    // counting them would make an untouched table look answered.
    for (const auto& row : student.cells)
        for (std::size_t c = partial || sheet.student_assignments ? 0 : table.variables(); c < row.size(); ++c)
            touched = touched || row[c].has_value();
    return touched;
}

ExerciseGrade Grade(const ExerciseTable& table, const StudentTable& student, const Sheet& sheet) {
    // Nothing written is no answer: it earns nothing and is one line, not a finding a cell.
    if (!IsAnswered(table, student, sheet)) return Unanswered(table);
    return Judge(table, student, sheet).Run();
}

// Does nothing when the sheet sets no points or the grade is already out of that many. The maximum
// is replaced along with the score, so a second call with the same exercise changes nothing.
void ScaleToPoints(const Exercise& exercise, ExerciseGrade& grade) {
    if (exercise.points <= 0 || grade.max <= 0 || grade.max == exercise.points) return;
    bool full = grade.score == grade.max;
    // Adding half the divisor rounds to the nearest, halves upward, in whole numbers: 7 of 13 on
    // 10 points is (140 + 13) / 26 = 5. For 12 of 13 on 5 points, 133 / 26 also gives 5, which the
    // next step lowers to 4.
    grade.score = full ? exercise.points : (grade.score * exercise.points * 2 + grade.max) / (grade.max * 2);
    if (!full && grade.score == exercise.points) --grade.score;  // only a whole answer earns every point
    grade.max = exercise.points;
}

void FinishGrade(const Exercise& exercise, bool shown, ExerciseGrade& grade) {
    // Scaling comes before the early return and the zeroing, so a shown answer still reports the
    // sheet's maximum, with a score of 0.
    ScaleToPoints(exercise, grade);
    if (!shown) return;
    grade.shown = true;
    grade.score = 0;
}

ExerciseGrade Unanswered(const ExerciseTable& table) {
    ExerciseGrade grade;
    grade.id = table.exercise().id;
    grade.answered = false;
    grade.verdict_why = "not answered";
    if (table.exercise().kind == ExerciseKind::Partial) {
        grade.max = 1;
    } else {
        // Must stay in step with the maximum in Judge::Run, and the 1 above with Partial, or the
        // same exercise would be out of a different total when left unanswered. The score keeps
        // its default of 0, and no grid or cell findings are made.
        grade.max = static_cast<int>(table.rows() * (table.columns() - table.variables())) + 1 +
                    (MarksRows(table.exercise().kind) ? 1 : 0);
    }
    return grade;
}

}  // namespace practice
