/*
 * Paints a laid-out truth tree and lets the keys, the mouse and a screen reader move over it.
 * Boxes and branch ends share one numbering, boxes first, so 5 boxes and 2 ends are items 0 to 6,
 * and current_ is such a number. Keys and clicks go through SetCurrent, which repaints and has
 * Announce pass the new text on; Enter and clicks also hand the item's path to on_branch.
 * Positions stay in columns and levels and become pixels from the present font, so a zoom needs no
 * new layout.
 */
#include "workbench/tree/tree_drawing.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor kWrong(0xb0, 0x00, 0x20);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The trunk has the empty path; "LR" gives "branch LR".
QString BranchWords(const std::string& path) { return path.empty() ? QString("the trunk") : "branch " + Q(path); }

}  // namespace

TreeDrawing::TreeDrawing(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Drawn tree");
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Read before any zoom changes the font, because SetZoom reckons its sizes from it.
    base_size_ = font().pointSizeF();
}

// The note has to go, because painting and CurrentText put it before any tree. current_ is kept by
// number and only brought into range: 9 becomes 6 when 7 items are left, and 0 when none are.
void TreeDrawing::Show(const trees::TreeText& tree, std::map<std::size_t, bool> wrong, std::set<std::string> wrong_ends) {
    layout_ = trees::LayOut(tree);
    wrong_ = std::move(wrong);
    wrong_ends_ = std::move(wrong_ends);
    note_.clear();
    current_ = qBound(0, current_, qMax(0, ItemCount() - 1));
    updateGeometry();
    adjustSize();
    update();
    Announce();
}

void TreeDrawing::ShowNote(const QString& note) {
    layout_ = {};
    note_ = note;
    current_ = 0;
    updateGeometry();
    adjustSize();
    update();
    Announce();
}

void TreeDrawing::SetZoom(int steps) {
    // Reckoned from base_size_, so repeated zooming does not compound. From 10 points, step 12
    // gives about 31.4; from 8 points, step -4 would give about 5.5 and is held at 6.
    zoom_ = qBound(-4, steps, 12);
    QFont zoomed = font();
    zoomed.setPointSizeF(qMax(6.0, base_size_ * std::pow(1.1, zoom_)));
    setFont(zoomed);
    updateGeometry();
    adjustSize();
    update();
}

double TreeDrawing::Column() const { return fontMetrics().averageCharWidth(); }
int TreeDrawing::Level() const { return fontMetrics().height() * 2; }

QSize TreeDrawing::sizeHint() const {
    if (!note_.isEmpty() || layout_.boxes.empty())
        return {fontMetrics().horizontalAdvance(note_.isEmpty() ? QString("No tree to draw yet.") : note_) + 20, Level() * 2};
    // The 40 is the 20-pixel margin Centre leaves on the left and as much again on the right.
    return {int(layout_.width * Column()) + 40, int(layout_.levels + 1) * Level() + 20};
}

// The half level puts the centre in the middle of its band: with levels 40 pixels high, level 2
// lies at 10 + 2.5 * 40 = 110.
QPointF TreeDrawing::Centre(int item) const {
    double x, y;
    if (item < int(layout_.boxes.size())) x = layout_.boxes[item].x, y = double(layout_.boxes[item].y);
    else x = layout_.ends[item - layout_.boxes.size()].x, y = double(layout_.ends[item - layout_.boxes.size()].y);
    return {20 + x * Column(), 10 + (y + 0.5) * Level()};
}

QString TreeDrawing::PathOf(int item) const {
    if (item < int(layout_.boxes.size())) return Q(layout_.boxes[item].path);
    return Q(layout_.ends[item - layout_.boxes.size()].path);
}

QString TreeDrawing::CurrentText() const {
    if (!note_.isEmpty()) return note_;
    if (ItemCount() == 0) return "No tree";
    if (current_ < int(layout_.boxes.size())) {
        const auto& box = layout_.boxes[current_];
        // Being in the map is what makes a node wrong; the bool stored with it is not read.
        return BranchWords(box.path) + ": " + Q(box.label) + (wrong_.contains(box.node) ? ", wrong" : "");
    }
    const auto& end = layout_.ends[current_ - layout_.boxes.size()];
    // The × takes two bytes in UTF-8, so substr(2) leaves what follows it: "× 1 3" would read
    // "closed by rows 1 3".
    QString what = end.label.starts_with("\u00D7") ? "closed by rows" + Q(end.label.substr(2)) : end.label == "\u25CB" ? "open, complete" : "not finished";
    return "end of " + BranchWords(end.path) + ": " + what + (wrong_ends_.contains(end.path) ? ", wrong" : "");
}

void TreeDrawing::SetCurrent(int item) {
    if (ItemCount() == 0) return;
    current_ = qBound(0, item, ItemCount() - 1);
    update();
    Announce();
}

void TreeDrawing::Announce() {
    QString text = CurrentText();
    // A redraw that leaves the current item's text as it was must not make the screen reader say
    // it again.
    if (accessibleDescription() == text) return;
    setAccessibleDescription(text);
    setToolTip(text);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TreeDrawing::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!note_.isEmpty() || layout_.boxes.empty()) {
        painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         note_.isEmpty() ? QString("No tree to draw yet.") : note_);
        if (hasFocus()) {  // with no node to ring, the focus rings the drawing
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
        return;
    }
    // Half a box's height: a font 20 pixels high gives 12, so levels of 40 leave 16 pixels of line
    // between two boxes.
    int half = fontMetrics().height() / 2 + 2;
    // A wide tree is far wider than the scroll area shows: only what is in sight is painted.
    QRectF shown = QRectF(event->rect()).adjusted(-Column() * 60, -Level(), Column() * 60, Level());
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (const auto& line : layout_.lines) {
        QPointF from(20 + line.x1 * Column(), 10 + (double(line.y1) + 0.5) * Level() + half);
        QPointF to(20 + line.x2 * Column(), 10 + (double(line.y2) + 0.5) * Level() - half);
        // A vertical line's rectangle has no width and would never count as intersecting, hence
        // the extra pixel on each side.
        if (shown.intersects(QRectF(from, to).normalized().adjusted(-1, -1, 1, 1))) painter.drawLine(from, to);
    }
    for (int item = 0; item < ItemCount(); ++item) {
        QPointF centre = Centre(item);
        // Only the centre is tested; the 60 columns added to each side of `shown` keep a long
        // label whose centre is just out of sight.
        if (!shown.contains(centre)) continue;
        QString label;
        bool wrong = false;
        if (item < int(layout_.boxes.size())) {
            label = Q(layout_.boxes[item].label);
            wrong = wrong_.contains(layout_.boxes[item].node);
        } else {
            label = Q(layout_.ends[item - layout_.boxes.size()].label);
            wrong = wrong_ends_.contains(layout_.ends[item - layout_.boxes.size()].path);
        }
        int width = fontMetrics().horizontalAdvance(label);
        QRectF box(centre.x() - width / 2.0 - 3, centre.y() - half, width + 6, 2 * half);
        painter.setPen(wrong ? kWrong : palette().color(QPalette::Text));
        painter.drawText(box, Qt::AlignCenter, label);
        if (item == current_ && hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRoundedRect(box, 3, 3);
        }
    }
}

void TreeDrawing::keyPressEvent(QKeyEvent* event) {
    int count = ItemCount();
    if (count == 0) return QWidget::keyPressEvent(event);
    auto sideways = [&](int direction) {
        // The nearest item on the same level to the left or right.
        QPointF here = Centre(current_);
        int best = -1;
        for (int item = 0; item < count; ++item) {
            QPointF there = Centre(item);
            // Multiplying by direction makes one test serve both ways: going left, an item 30
            // pixels to the left gives -30 * -1 = 30 and stays, while the current item gives 0 and
            // drops out.
            if (std::abs(there.y() - here.y()) > 1 || (there.x() - here.x()) * direction <= 0) continue;
            if (best < 0 || std::abs(there.x() - here.x()) < std::abs(Centre(best).x() - here.x())) best = item;
        }
        if (best >= 0) SetCurrent(best);
    };
    switch (event->key()) {
        case Qt::Key_Down: SetCurrent(current_ + 1); break;
        case Qt::Key_Up: SetCurrent(current_ - 1); break;
        case Qt::Key_Home: SetCurrent(0); break;
        case Qt::Key_End: SetCurrent(count - 1); break;
        case Qt::Key_Left: sideways(-1); break;
        case Qt::Key_Right: sideways(1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (on_branch) on_branch(PathOf(current_).toStdString());
            break;
        default: return QWidget::keyPressEvent(event);
    }
}

// Takes the item whose centre is nearest, by squared distance and without a limit, so a click on
// blank space chooses one too.
void TreeDrawing::mousePressEvent(QMouseEvent* event) {
    int best = -1;
    double nearest = 0;
    for (int item = 0; item < ItemCount(); ++item) {
        QPointF d = Centre(item) - event->position();
        double distance = d.x() * d.x() + d.y() * d.y();
        if (best < 0 || distance < nearest) best = item, nearest = distance;
    }
    // Comes before the return, so that a drawing without items still takes the focus.
    setFocus(Qt::MouseFocusReason);
    if (best < 0) return;
    SetCurrent(best);
    if (on_branch) on_branch(PathOf(best).toStdString());
}

void TreeDrawing::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Announce();
    update();
}
