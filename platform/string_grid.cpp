/*
 * Stores the grid's text in a sparse map and shows it through a table view whose model reads the
 * cells back on demand. A change goes to the map or the counts and is announced through the model,
 * so the view repaints. Grid row 0 is the view's header, so grid row r is row r - 1 in the view;
 * code that crosses between the two must shift by one.
 */
#include "platform/string_grid.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QShortcut>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "platform/grid_model.h"

namespace platform {

// Ctrl+C on the grid copies its cells; Qt's view would copy one cell's text at most.
class TStringGrid::CopyKey : public QObject {
public:
    explicit CopyKey(TStringGrid& grid) : grid_(grid) {}
    // Ctrl+C first arrives as ShortcutOverride; accepting it makes Qt send the key on as a
    // KeyPress instead of firing a shortcut elsewhere in the window. The KeyPress then does the
    // copy, and returning true keeps it from the view.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            event->accept();
            if (event->type() == QEvent::KeyPress) grid_.Copy();
            return true;
        }
        return false;
    }

private:
    TStringGrid& grid_;
};

TStringGrid::TStringGrid(TControl* parent)
    : TControl(parent, new QTableView(parent->Widget())), view_(static_cast<QTableView*>(Widget())) {
    // The view is the model's parent and deletes it, so model_ is not freed here.
    model_ = new GridModel(*this, view_);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    // Tab moves the focus on to the next control instead of walking the cells.
    view_->setTabKeyNavigation(false);

    QHeaderView* head = view_->horizontalHeader();  // the fixed row 0
    head->setMinimumSectionSize(1);
    head->setDefaultSectionSize(kColumnWidth);
    head->setSectionResizeMode(QHeaderView::Fixed);
    head->setSectionsClickable(false);
    head->setHighlightSections(false);
    head->setFixedHeight(kRowHeight);

    auto* copy = new QAction("&Copy", view_);
    QObject::connect(copy, &QAction::triggered, Context(), [this] { Copy(); });
    view_->addAction(copy);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Shift+F10 and the Menu key open the same menu, at the current cell.
    for (QKeySequence keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* key = new QShortcut(keys, view_, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(key, &QShortcut::activated, Context(), [this] {
            QRect cell = view_->visualRect(view_->currentIndex());
            // With no current cell, or one without a visible rectangle, the menu opens at the
            // viewport's top-left corner.
            QPoint at = cell.isValid() ? cell.center() : QPoint(0, 0);
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, view_->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(view_, &event);
        });
    }
    copyKey_ = std::make_unique<CopyKey>(*this);
    view_->installEventFilter(copyKey_.get());

    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
}

// The view outlives the grid (Qt deletes it with the window), so it must stop reading the cells.
TStringGrid::~TStringGrid() {
    view_->removeEventFilter(copyKey_.get());
    view_->setModel(nullptr);
}

void TStringGrid::FontChanged() { view_->horizontalHeader()->setFont(view_->font()); }  // the head row too

void TStringGrid::SetColCount(int count) {
    if (count < 1) count = 1;
    model_->Reshape([&] { colCount_ = count; });
}

// The head row is always there, so the count never drops below 1; at 0 the model would report -1
// body rows. The assignment runs inside the model's reset, which also clears the selection.
void TStringGrid::SetRowCount(int count) {
    if (count < 1) count = 1;
    model_->Reshape([&] { rowCount_ = count; });
}

std::string TStringGrid::Cells(int col, int row) const {
    auto cell = cells_.find({col, row});
    return cell == cells_.end() ? std::string() : cell->second;
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    // Empty text is stored as no entry, which Cells reads back as an empty string. The map must
    // change before CellChanged, because the view then asks for the new text.
    if (text.empty())
        cells_.erase({col, row});
    else
        cells_[{col, row}] = text;
    model_->CellChanged(col, row);
}

// The default range is all columns and all body rows; with a row count of 1, bottom is 0 and just
// the heads are copied. If view rows 1 to 2 in columns 2 to 3 are selected, the result is three
// lines of two cells: the heads of columns 2 and 3, then grid rows 2 and 3.
std::string TStringGrid::SelectedText() const {
    int left = 0, right = colCount_ - 1, top = 1, bottom = rowCount_ - 1;
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        left = right = selected.front().column();
        top = bottom = selected.front().row() + 1;
        // The indexes come in no promised order, so the corners are found by widening from the
        // first one.
        for (const QModelIndex& i : selected) {
            left = std::min(left, i.column()), right = std::max(right, i.column());
            top = std::min(top, i.row() + 1), bottom = std::max(bottom, i.row() + 1);
        }
    }
    std::string text;
    auto line = [&](int row) {
        for (int col = left; col <= right; ++col) text += Cells(col, row) + (col < right ? "\t" : "\n");
    };
    line(0);
    for (int row = top; row <= bottom; ++row) line(row);
    return text;
}

void TStringGrid::Copy() { QGuiApplication::clipboard()->setText(QString::fromStdString(SelectedText())); }

void TStringGrid::ClearColumn(int col) {
    for (int row = 0; row < rowCount_; ++row) SetCells(col, row, "");
}

}  // namespace platform
