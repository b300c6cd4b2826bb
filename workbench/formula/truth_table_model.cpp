/*
 * Serves a truth table to a Qt view, making each cell's text only when asked. SetTable works out
 * once which rows are marked and how many marks precede each, all in the table's own row order.
 * Callers speak in shown rows, which TableRow translates at each lookup, so a new presentation
 * needs no fresh marking. Source hands on a rectangle in the same shown order.
 */
#include "workbench/formula/truth_table_model.h"

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace {
const QColor kCounterexampleRow(255, 214, 214);
const QColor kModelRow(214, 240, 214);
const QColor kPremisesRow(232, 240, 255);

// A small square in the first cell of a marked row: it stays in sight when the row is selected.
QIcon Mark(const QColor& colour) {
    QPixmap square(10, 10);
    square.fill(colour.darker(160));
    return QIcon(square);
}
}  // namespace

void TruthTableModel::SetTable(std::shared_ptr<const logic::TruthTable> table, logic::Question question,
                               std::size_t results) {
    beginResetModel();
    table_ = std::move(table);
    question_ = question;
    // Names belong to the table they were given for, so SetRowNames has to come after SetTable.
    row_names_.clear();
    marked_.clear();
    premises_hold_.clear();
    rank_.clear();
    marks_ = 0;
    if (table_) {
        // Stays empty for other questions, which PremisesHold reads as a plain no.
        if (question == logic::Question::Argument) premises_hold_.resize(table_->rows());
        marked_.resize(table_->rows());
        rank_.resize(table_->rows());
        for (std::uint64_t r = 0; r < table_->rows(); ++r) {
            logic::RowAnswer answer = logic::AnswerAt(*table_, question, results, r);
            if (question == logic::Question::Argument) premises_hold_[r] = answer.premises;
            marked_[r] = answer.marked;
            // Taken before this row is counted: marks on rows 1 and 3 of four give ranks 0, 0, 1,
            // 1 and a marks_ of 2.
            rank_[r] = static_cast<std::uint32_t>(marks_);
            marks_ += marked_[r];
        }
    }
    endResetModel();
}

void TruthTableModel::SetRowNames(std::vector<QString> names) {
    row_names_ = std::move(names);
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void TruthTableModel::SetPresentation(logic::ValueStyle values, logic::RowOrder order) {
    // A reset, because another order can move rows. The marks and ranks stay valid, being in the
    // table's order.
    beginResetModel();
    values_ = values;
    order_ = order;
    endResetModel();
}

std::optional<int> TruthTableModel::RowWith(const std::vector<std::pair<std::string, bool>>& values) const {
    if (!table_) return std::nullopt;
    std::vector<std::pair<std::size_t, bool>> wanted;
    // Relies on the input columns standing first, as the loop ends at the first other column. A
    // letter matching no input column adds no condition; with no conditions the first row fits.
    for (std::size_t column = 0; column < table_->columns() && table_->is_input(column); ++column)
        for (const auto& [letter, value] : values)
            if (table_->head(column) == letter) wanted.emplace_back(column, value);
    for (int row = 0; row < rowCount(); ++row) {
        bool fits = true;
        for (const auto& [column, value] : wanted) fits = fits && table_->value(column, TableRow(row)) == value;
        if (fits) return row;
    }
    return std::nullopt;
}

std::uint64_t TruthTableModel::TableRow(int shown) const {
    // A table of chosen rows is shown as it stands, whatever order_ says.
    if (table_ && !table_->is_whole()) return static_cast<std::uint64_t>(shown);
    return logic::RowAt(order_, marked_.size(), static_cast<std::uint64_t>(shown));
}

bool TruthTableModel::PremisesHold(int row) const {
    return !premises_hold_.empty() && row >= 0 && static_cast<std::size_t>(row) < marked_.size() &&
           premises_hold_[TableRow(row)];
}

bool TruthTableModel::IsMarked(int row) const {
    // The range is tested before TableRow, which would turn a negative row into a huge unsigned
    // one.
    return row >= 0 && static_cast<std::size_t>(row) < marked_.size() && marked_[TableRow(row)];
}

// Searches below the row, then from the top, where it can reach the starting row again. With marks
// at 2 and 5, row 2 gives 5 and row 5 gives 2; a sole mark gives itself, and -1 starts at the top.
std::optional<int> TruthTableModel::NextMarked(int row) const {
    if (!marks_) return std::nullopt;
    int rows = static_cast<int>(marked_.size());
    for (int r = row + 1; r < rows; ++r)
        if (IsMarked(r)) return r;
    for (int r = 0; r < rows; ++r)
        if (IsMarked(r)) return r;
    return std::nullopt;
}

std::optional<int> TruthTableModel::PreviousMarked(int row) const {
    if (!marks_) return std::nullopt;
    int rows = static_cast<int>(marked_.size());
    // The min lets a row past the end start from the last one; row 0 or -1 skips this loop and
    // wraps.
    for (int r = std::min(row, rows) - 1; r >= 0; --r)
        if (IsMarked(r)) return r;
    for (int r = rows - 1; r >= 0; --r)
        if (IsMarked(r)) return r;
    return std::nullopt;
}

std::size_t TruthTableModel::MarkNumber(int row) const {
    std::uint64_t r = TableRow(row);
    std::size_t before = rank_[r];  // in the table's order
    // In the reversed order the marks ahead of a marked row are those after it in the table. With
    // marks at table rows 1 and 3 of four, row 3 has rank 1: number 2 with false first, otherwise
    // 2 - 1 - 0 = 1.
    return order_ == logic::RowOrder::FalseFirst ? before + 1 : marks_ - before - (marked_[r] ? 0 : 1);
}

QString TruthTableModel::MarkWord() const {
    switch (question_) {
        case logic::Question::Equivalence: return "differ";
        case logic::Question::Consistency: return "all true";
        default: return "false";
    }
}

int TruthTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows());
}

int TruthTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->columns());
}

QVariant TruthTableModel::data(const QModelIndex& index, int role) const {
    if (!table_ || !index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: {
            auto column = static_cast<std::size_t>(index.column());
            bool v = table_->value(column, TableRow(index.row()));
            std::string_view text = table_->is_input(column) ? logic::InputText(values_, v) : logic::ValueText(values_, v);
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case Qt::BackgroundRole:
            // Marks are tested first, since a counterexample to an argument has true premises too
            // and must keep its own colour.
            if (IsMarked(index.row()))
                return QBrush(question_ == logic::Question::Consistency ? kModelRow : kCounterexampleRow);
            if (PremisesHold(index.row())) return QBrush(kPremisesRow);
            return {};
        case Qt::DecorationRole: {
            if (index.column() != 0 || !IsMarked(index.row())) return {};
            // Made on first use, as a QPixmap needs the application object, which constants at
            // namespace level would precede.
            static const QIcon counterexample = Mark(kCounterexampleRow), model = Mark(kModelRow);
            return question_ == logic::Question::Consistency ? model : counterexample;
        }
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        default: return {};
    }
}

QVariant TruthTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!table_ || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)) return {};
    if (orientation == Qt::Horizontal) {
        auto column = static_cast<std::size_t>(section);
        QString head = QString::fromStdString(table_->head(column));
        QString label = QString::fromStdString(table_->label(column));
        if (role == Qt::ToolTipRole || label.isEmpty()) return head;
        return label + (role == Qt::DisplayRole ? "\n" : ": ") + head;
    }
    if (static_cast<std::size_t>(section) < row_names_.size()) return row_names_[static_cast<std::size_t>(section)];
    // Row numbers from 1, and the words that a screen reader reads where the colour shows.
    if (IsMarked(section)) return QString("%1 %2").arg(section + 1).arg(MarkWord());
    if (PremisesHold(section)) return QString("%1 premises true").arg(section + 1);
    return QString::number(section + 1);
}

// Needs a table set; both corners are included. From (2, 1) to (4, 3) gives 3 rows by 3 columns,
// whose cell (0, 0) is the whole's (2, 1). Each function keeps its own copy of `whole`, since the
// local is gone when the caller reads the source.
logic::TableSource TruthTableModel::Source(int top, int left, int bottom, int right) const {
    logic::TableSource whole = logic::SourceOf(*table_, values_, order_);
    logic::TableSource source = whole;
    source.columns = static_cast<std::size_t>(right - left + 1);
    source.rows = static_cast<std::uint64_t>(bottom - top + 1);
    auto dx = static_cast<std::size_t>(left);
    auto dy = static_cast<std::uint64_t>(top);
    source.head = [whole, dx](std::size_t c) { return whole.head(c + dx); };
    source.label = [whole, dx](std::size_t c) { return whole.label(c + dx); };
    source.cell = [whole, dx, dy](std::uint64_t r, std::size_t c) { return whole.cell(r + dy, c + dx); };
    source.cell_width = [whole, dx](std::size_t c) { return whole.cell_width(c + dx); };
    // Rows by whole words only from the first row; a selection lower down is read cell by cell.
    source.bits = nullptr;
    source.text = nullptr;
    // Both were emptied above because the copy carries the whole's own, which start at row 0 and
    // column 0. Only the column shift is put back here.
    if (dy == 0 && whole.bits) {
        source.bits = [whole, dx](std::uint64_t w, std::size_t c) { return whole.bits(w, c + dx); };
        source.text = [whole, dx](std::size_t c, bool v) { return whole.text(c + dx, v); };
    }
    return source;
}
