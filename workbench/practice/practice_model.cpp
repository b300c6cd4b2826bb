/*
 * Presents one exercise's truth table to a Qt view and takes the student's entries back into it.
 * The model owns no data: SetWork lends it an ExerciseWork and its sheet, and the reading methods
 * look things up there on demand. Write and ToggleMark change the student's table, drop the last
 * grade and call Refresh, so signs and colours are seen only while they fit what is filled in. The
 * grade is set from outside, after which Refresh must be called. ExerciseWork also carries the
 * answers of exercises without a table, and for those its table members stay empty.
 */
#include "workbench/practice/practice_model.h"

#include <QBrush>
#include <QColor>

#include "logic/formula_printer.h"

namespace {

struct Look {
    const char* sign;
    QColor background;
};

// Each finding's sign and colour: the sign is there for those who cannot tell the colours apart.
Look LookOf(practice::CellFinding finding) {
    switch (finding) {
        case practice::CellFinding::Right: return {"\u2714", QColor(0xd9, 0xf2, 0xd9)};
        case practice::CellFinding::Mistake: return {"\u2718", QColor(0xf6, 0xc6, 0xc6)};
        case practice::CellFinding::CarriedOver: return {"\u21b1", QColor(0xfc, 0xe4, 0xb8)};
        case practice::CellFinding::BlankAllowed: return {"\u2013", QColor(0xe6, 0xe6, 0xe6)};
        case practice::CellFinding::Blank: return {"?", QColor(0xff, 0xf0, 0xa0)};
        case practice::CellFinding::Assignment: return {"\u2195", QColor(0xe4, 0xd2, 0xf4)};
        case practice::CellFinding::Repeated: return {"\u2261", QColor(0xf6, 0xc6, 0xc6)};
    }
    return {"", QColor()};
}

}  // namespace

// Built afresh from the stored fields at each call. An empty interpretation is left unset rather
// than passed on as empty text, and the values go along for a truth exercise only.
practice::Answer ExerciseWork::FirstOrderAnswer() const {
    practice::Answer answer;
    answer.id = table.exercise().id;
    answer.verdict = student.verdict;
    if (!model.empty()) answer.model = model;
    if (table.exercise().kind == practice::ExerciseKind::Truth) answer.values = values;
    answer.shown = answer_shown;
    return answer;
}

// The table must stay declared before the other members: members are initialized in the order of
// declaration, and is_written, is_symbolize and is_first_order read the table's exercise. Those
// kinds get no cells and no shown rows; the others get a grid of false that is indexed like the
// student's cells.
ExerciseWork::ExerciseWork(const practice::Exercise& exercise, const practice::Sheet& sheet)
    : table(exercise, sheet.order),
      student(is_written() || is_symbolize() || is_first_order() ? practice::StudentTable{} : practice::EmptyTable(table, sheet.student_assignments)),
      shown(is_written() || is_symbolize() || is_first_order() ? 0 : table.rows(), std::vector<bool>(table.columns())) {}

// Both pointers are borrowed. Once their owner destroys them, they must be replaced here before
// the model is next asked for anything. It is a full reset because the number of rows and columns
// can differ between exercises.
void PracticeModel::SetWork(ExerciseWork* work, const practice::Sheet* sheet) {
    beginResetModel();
    work_ = work;
    sheet_ = sheet;
    endResetModel();
}

// The whole table is redrawn, since one edit drops the findings of all cells. The test keeps an
// empty table from being asked for corner cells it does not have.
void PracticeModel::Refresh() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool PracticeModel::IsMarkColumn(int column) const {
    return work_ && practice::MarksRows(work_->table.exercise().kind) && column == static_cast<int>(work_->table.columns());
}

// A letter's column belongs to the student only in a partial exercise or when the sheet asks for
// the assignments; the other columns of the table can be filled in either way.
bool PracticeModel::IsFillable(const QModelIndex& index) const {
    if (!work_ || !index.isValid() || IsMarkColumn(index.column())) return false;
    bool partial = work_->table.exercise().kind == practice::ExerciseKind::Partial;
    return partial || sheet_->student_assignments || !work_->table.is_variable(static_cast<std::size_t>(index.column()));
}

// A cell that is not fillable is left alone without a word. Writing over a shown answer makes the
// cell the student's own again, and the grade goes because it no longer describes the table.
void PracticeModel::Write(const QModelIndex& index, practice::Cell value) {
    if (!IsFillable(index)) return;
    work_->student.cells[index.row()][index.column()] = value;
    work_->shown[index.row()][index.column()] = false;
    work_->grade.reset();
    Refresh();
}

void PracticeModel::ToggleMark(int row) {
    if (!work_ || !practice::MarksRows(work_->table.exercise().kind) || row < 0 || row >= rowCount()) return;
    work_->student.marked[row] = !work_->student.marked[row];
    work_->grade.reset();
    Refresh();
}

int PracticeModel::rowCount(const QModelIndex& parent) const {
    return work_ && !parent.isValid() ? static_cast<int>(work_->table.rows()) : 0;
}

int PracticeModel::columnCount(const QModelIndex& parent) const {
    if (!work_ || parent.isValid()) return 0;
    return static_cast<int>(work_->table.columns()) + (practice::MarksRows(work_->table.exercise().kind) ? 1 : 0);
}

QString PracticeModel::Value(practice::Cell cell) const {
    return cell ? QString::fromStdString(practice::ValueWord(*cell, sheet_->values)) : QString();
}

QVariant PracticeModel::data(const QModelIndex& index, int role) const {
    if (!work_ || !index.isValid()) return {};
    int r = index.row();
    if (IsMarkColumn(index.column())) {
        bool marked = work_->student.marked[r];
        std::optional<practice::RowFinding> finding;
        std::string why;
        if (work_->grade) {
            // A row without an entry in the grade counts as right.
            finding = practice::RowFinding::Right;
            for (const practice::RowGrade& g : work_->grade->rows)
                if (g.row == static_cast<std::size_t>(r)) finding = g.finding, why = g.why;
        }
        // A row rightly left unmarked shows no sign; a marked row, or an unmarked one with another
        // finding than Right, does.
        bool judged = finding && (marked || *finding != practice::RowFinding::Right);
        switch (role) {
            case Qt::CheckStateRole: return marked ? Qt::Checked : Qt::Unchecked;
            case Qt::DisplayRole:
                return judged ? QString(*finding == practice::RowFinding::Right ? "\u2714" : "\u2718") : QString();
            case Qt::BackgroundRole:
                if (!judged) return {};
                return QBrush(LookOf(*finding == practice::RowFinding::Right ? practice::CellFinding::Right
                                                                             : practice::CellFinding::Mistake).background);
            case Qt::ToolTipRole:
            case Qt::AccessibleTextRole: {
                QString text = marked ? "marked" : "not marked";
                if (judged) text += ", " + QString::fromUtf8(practice::NameOf(*finding).data()) + (why.empty() ? "" : ": " + QString::fromStdString(why));
                return text;
            }
            default: return {};
        }
    }
    const practice::Cell& cell = work_->student.cells[r][index.column()];
    std::optional<practice::CellFinding> finding;
    std::string why;
    // The columns of given letters are not judged, as the student did not write them.
    if (work_->grade && !(work_->table.is_variable(index.column()) && !sheet_->student_assignments &&
                          work_->table.exercise().kind != practice::ExerciseKind::Partial)) {
        finding = work_->grade->grid.empty() ? practice::CellFinding::Right : work_->grade->grid[r][index.column()];
        for (const practice::CellGrade& g : work_->grade->cells)
            if (g.row == static_cast<std::size_t>(r) && g.column == static_cast<std::size_t>(index.column())) why = g.why();
        // A partial exercise shows no sign or colour on its cells, but the reason is kept, so a
        // blank cell can still tell it in the tooltip.
        if (work_->table.exercise().kind == practice::ExerciseKind::Partial) finding.reset();
    }
    switch (role) {
        case Qt::DisplayRole:
            // A blank cell has an empty value, so trimming leaves the sign alone, without the
            // space before it.
            return finding ? (Value(cell) + " " + LookOf(*finding).sign).trimmed() : Value(cell);
        case Qt::TextAlignmentRole: return Qt::AlignCenter;
        case Qt::BackgroundRole:
            if (finding) return QBrush(LookOf(*finding).background);
            if (!IsFillable(index)) return QBrush(QColor(0xf2, 0xf2, 0xf2));
            return {};
        case Qt::ForegroundRole:
            if (work_->shown[r][index.column()]) return QBrush(QColor(0x1f, 0x4e, 0xb4));
            return {};
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            // The finding's words begin with its name ("mistake: …", "blank, and …").
            if (cell.has_value() || why.empty()) {
                QString text = cell ? Value(cell) : "blank";
                if (work_->shown[r][index.column()]) text += ", from the answer shown";
                if (finding) text += ", " + (why.empty() ? QString::fromUtf8(practice::NameOf(*finding).data()) : QString::fromStdString(why));
                return text;
            }
            return QString::fromStdString(why);
        }
        default: return {};
    }
}

QVariant PracticeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!work_) return {};
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (IsMarkColumn(section)) {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        switch (work_->table.exercise().formula.question) {
            case logic::Question::Argument: return "Counterexample";
            case logic::Question::Equivalence: return "Differ";
            default: return "All true";
        }
    }
    std::string head = work_->table.Head(section, logic::Symbols::Logic);
    std::string label = work_->table.Label(section);
    if (role == Qt::DisplayRole) return QString::fromStdString(label.empty() ? head : label + "\n" + head);
    if (role == Qt::ToolTipRole) return QString::fromStdString(label.empty() ? head : label + ": " + head);
    return {};
}

// No cell is offered to the view for editing: values come in through Write, and marks through
// setData.
Qt::ItemFlags PracticeModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsMarkColumn(index.column())) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool PracticeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !IsMarkColumn(index.column())) return false;
    // The view sends the state it wants, while ToggleMark flips the present one, so it is called
    // only when the two differ.
    if ((value.toInt() == Qt::Checked) != work_->student.marked[index.row()]) ToggleMark(index.row());
    return true;
}
