/*
 * Turns a truth function of a few variables into a grid of table cells and draws the groups over
 * it as coloured outlines. Show builds the layout, fills the item model with values, heads and
 * spoken texts, and keeps a copy of the groups; paintEvent later combines that layout and those
 * groups to place the outlines. The layout is also the sign that a map is present: RowOf, Grid and
 * paintEvent return early without it, and Clear drops it. Show and Clear therefore change the
 * model, the layout and the groups together.
 */
#include "workbench/formula/karnaugh_map.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>

namespace {

// Distinct colours, dark enough to see on white, in the order groups are named.
const QColor kGroupColours[] = {QColor(200, 30, 30), QColor(30, 110, 200), QColor(20, 150, 60), QColor(200, 120, 0),
                                QColor(140, 40, 180), QColor(0, 150, 150), QColor(120, 90, 40), QColor(220, 40, 150)};

// "A=T B=F": a letter and its value, in the values the cells show.
QString Assigned(const std::string& name, bool value, logic::ValueStyle values) {
    // The text ends in a space so that callers can join several assignments. AxisLabel trims the
    // last one, while a map prefix keeps it to stand apart from the axis label that follows.
    std::string_view shown = logic::ValueText(values, value);
    return QString::fromStdString(name) + "=" + QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())) + " ";
}

// Names the variables of one axis with the values they take at a position along it. The first
// variable takes the highest bit of the position's code: with two variables and the code binary
// 10, the first is true and the second false.
QString AxisLabel(const forms::KarnaughLayout& layout, const std::vector<std::string>& names,
                  const std::vector<std::size_t>& variables, int position, logic::ValueStyle values) {
    QString label;
    std::uint32_t code = layout.GrayCode(position);
    for (std::size_t k = 0; k < variables.size(); ++k)
        label += Assigned(names[variables[k]], (code >> (variables.size() - 1 - k)) & 1, values);
    return label.trimmed();
}

// A piece's outline: rounded where it is closed all round, else only its closed sides, which
// reach the cells' edge on the open side, as a group that goes on round the map is drawn.
void DrawPiece(QPainter& painter, const QRectF& cells, const forms::KarnaughLayout::Piece& p, double inset) {
    // Only a piece closed on all four sides can be one rounded rectangle; any open side means that
    // the outline has to be drawn line by line.
    if (!p.open_top && !p.open_bottom && !p.open_left && !p.open_right) {
        painter.drawRoundedRect(cells.adjusted(inset, inset, -inset, -inset), 10, 10);
        return;
    }
    // An open side gets no inset, so the lines beside it run right to the edge of the cells.
    // Closed sides move inwards by the inset, with the sign turned for right and bottom.
    const QRectF box = cells.adjusted(p.open_left ? 0 : inset, p.open_top ? 0 : inset, p.open_right ? 0 : -inset,
                                      p.open_bottom ? 0 : -inset);
    if (!p.open_top) painter.drawLine(box.topLeft(), box.topRight());
    if (!p.open_bottom) painter.drawLine(box.bottomLeft(), box.bottomRight());
    if (!p.open_left) painter.drawLine(box.topLeft(), box.bottomLeft());
    if (!p.open_right) painter.drawLine(box.topRight(), box.bottomRight());
}

}  // namespace

// The model is a child of the view, so Qt deletes it with the view and the destructor has nothing
// to do for it.
KarnaughMap::KarnaughMap(QWidget* parent) : QTableView(parent), model_(new QStandardItemModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAccessibleName("Karnaugh map");
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(54);
    verticalHeader()->setDefaultSectionSize(40);
    // Tab moves the focus out of the map instead of from cell to cell; the arrow keys still move
    // within it.
    setTabKeyNavigation(false);
    // Without tracking, the view would report the cell under the pointer only while a mouse button
    // is held.
    setMouseTracking(true);
}

KarnaughMap::~KarnaughMap() = default;

// Lifts the fixed size that Show sets, so that an empty map does not keep the room of the last
// one.
void KarnaughMap::Clear() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    model_->clear();
    layout_.reset();
    groups_.clear();
    viewport()->update();
}

// Rebuilds the whole map from the function on each call. Names go with groups by index, so
// group_names needs at least as many entries as groups. With too few or too many variables the map
// is cleared, not left showing the previous function.
void KarnaughMap::Show(const forms::TruthFunction& function, const std::vector<forms::Cube>& groups,
                       const std::vector<std::string>& group_names, bool zeros, logic::ValueStyle values) {
    const std::size_t n = function.size();
    if (n < forms::KarnaughLayout::kMinVariables || n > forms::KarnaughLayout::kMaxVariables) {
        Clear();
        return;
    }
    layout_ = std::make_unique<forms::KarnaughLayout>(n);
    groups_ = groups;
    model_->clear();
    model_->setRowCount(layout_->GridRows());
    model_->setColumnCount(layout_->GridColumns());
    // Words ("True") are too wide for a cell: the map shows digits then, on its axes too.
    const logic::ValueStyle shown_values = values == logic::ValueStyle::Words ? logic::ValueStyle::Digits : values;
    const std::vector<std::size_t> maps = layout_->MapVariables(), rows = layout_->RowVariables(),
                                   columns = layout_->ColumnVariables();
    // Where the grid holds several maps, gives the values of the variables that tell them apart,
    // read from the table row of one cell. Variable 0 is the highest bit of a row number: with n =
    // 5 it is bit 4, so it is true in rows 16 to 31.
    auto map_prefix = [&](int grid_row, int grid_column) {
        if (maps.empty()) return QString();
        std::uint32_t row = layout_->RowAt(grid_row, grid_column);
        QString prefix;
        for (std::size_t k = 0; k < maps.size(); ++k) {
            prefix += Assigned(function.variables[maps[k]], (row >> (n - 1 - maps[k])) & 1, shown_values);
        }
        return prefix;
    };
    // Maps side by side repeat the same axis, hence the remainder: with 4 columns to a map, grid
    // column 5 is position 1 of the second map.
    for (int c = 0; c < layout_->GridColumns(); ++c)
        model_->setHeaderData(c, Qt::Horizontal,
                              map_prefix(0, c) + AxisLabel(*layout_, function.variables, columns, c % layout_->MapColumns(), shown_values));
    for (int r = 0; r < layout_->GridRows(); ++r)
        model_->setHeaderData(r, Qt::Vertical,
                              map_prefix(r, 0) + AxisLabel(*layout_, function.variables, rows, r % layout_->MapRows(), shown_values));
    for (int r = 0; r < layout_->GridRows(); ++r)
        for (int c = 0; c < layout_->GridColumns(); ++c) {
            // The grid is in the layout's order but function.rows and the groups go by table row,
            // so each cell is translated once and this number used for both.
            std::uint32_t row = layout_->RowAt(r, c);
            std::uint8_t value = function.rows[row];
            std::string_view shown = value == forms::kDontCare ? "-" : logic::ValueText(shown_values, value == 1);
            auto* item = new QStandardItem(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
            item->setTextAlignment(Qt::AlignCenter);
            // What a screen reader says of the cell, and what a pointer resting on it shows.
            QString words = QString("row %1, value %2").arg(row + 1).arg(value == forms::kDontCare ? "does not matter" : item->text());
            QStringList in;
            for (std::size_t g = 0; g < groups.size(); ++g)
                if (groups[g].Covers(row)) in << QString::fromStdString(group_names[g]);
            // Only a value that the groups are meant to cover is reported as uncovered: a 0 when
            // the groups are of zeros, a 1 otherwise. Other cells outside the groups, don't-cares
            // among them, get no remark.
            if (!in.isEmpty()) words += QString(", in the group%1 %2").arg(in.size() > 1 ? "s" : "").arg(in.join(" and "));
            else if (value == (zeros ? 0 : 1)) words += ", in no group";
            item->setData(words, Qt::AccessibleTextRole);
            item->setToolTip(words);
            model_->setItem(r, c, item);
        }
    horizontalHeader()->setDefaultSectionSize(std::max(54, fontMetrics().horizontalAdvance(model_->headerData(0, Qt::Horizontal).toString()) + 12));
    // The whole map in sight, with no scrolling of its own: the panel around it scrolls.
    const int frame = 2 * frameWidth();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after the heads are set and the column width chosen, since both sums depend on
    // them. Equal minimum and maximum sizes then fix the widget at this size until the next Show
    // or Clear.
    const QSize whole(verticalHeader()->sizeHint().width() + horizontalHeader()->length() + frame,
                      horizontalHeader()->sizeHint().height() + verticalHeader()->length() + frame);
    setMinimumSize(whole);
    setMaximumSize(whole);
    viewport()->update();
}

std::optional<std::uint32_t> KarnaughMap::RowOf(const QModelIndex& cell) const {
    if (!layout_ || !cell.isValid()) return std::nullopt;
    return layout_->RowAt(cell.row(), cell.column());
}

// The base class paints the cells first, so that the outlines lie on top of them. The painter
// opens on the viewport because that is the widget a scroll area paints in.
void KarnaughMap::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!layout_) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        // Colours repeat after eight groups and insets after four: groups 0 to 3 use 3, 6, 9 and
        // 12, and group 4 starts at 3 again but in another colour.
        QPen pen(kGroupColours[g % std::size(kGroupColours)], 2.5);
        // Later groups sit a little inside earlier ones, so that overlapping outlines stay apart.
        const double inset = 3.0 + 3.0 * static_cast<double>(g % 4);
        painter.setPen(pen);
        for (const forms::KarnaughLayout::Piece& p : layout_->PiecesOf(groups_[g])) {
            QRect first = visualRect(model_->index(p.row, p.column));
            // The far corner is inclusive, hence the minus one: a piece at row 0 with 2 rows ends
            // in row 1.
            QRect last = visualRect(model_->index(p.row + p.rows - 1, p.column + p.columns - 1));
            DrawPiece(painter, QRectF(first.topLeft(), last.bottomRight()), p, inset);
        }
    }
}

std::vector<std::vector<std::string>> KarnaughMap::Grid() const {
    std::vector<std::vector<std::string>> grid;
    if (!layout_) return grid;
    // An empty corner text keeps the column heads in line with the values, as every later row
    // starts with its own head.
    grid.emplace_back(1, "");
    for (int c = 0; c < model_->columnCount(); ++c) grid[0].push_back(model_->headerData(c, Qt::Horizontal).toString().toStdString());
    for (int r = 0; r < model_->rowCount(); ++r) {
        grid.push_back({model_->headerData(r, Qt::Vertical).toString().toStdString()});
        for (int c = 0; c < model_->columnCount(); ++c) grid.back().push_back(model_->index(r, c).data().toString().toStdString());
    }
    return grid;
}
