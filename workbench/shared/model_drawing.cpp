/*
 * Paints a question's interpretation afresh at each paint event from the two copies that Show()
 * stores; no positions are kept in between. The font's height is the unit for the circle, the
 * bends and the words, so they scale together. Radius() sets the circle, Place() puts a thing on
 * it, and sizeHint() leaves a margin round it for the words. paintEvent() draws the arrows first,
 * the dots and words over them, and the focus frame last.
 */
#include "workbench/shared/model_drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "models/shown_verdict.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ModelDrawing::ModelDrawing(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Drawing of the interpretation");
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Both copies are stored first, since the description, the size and the painting all read them.
// updateGeometry() is needed beside update() because the size hint changes with the number of
// things.
void ModelDrawing::Show(const models::Question& question, const models::Interpretation& model) {
    question_ = question;
    model_ = model;
    setAccessibleDescription(Q(models::InWords(question_, model_)));
    setToolTip(accessibleDescription());
    updateGeometry();
    update();
}

// A lone thing sits at the centre. Otherwise the circle grows with the number of things: two get
// the least radius, 4 units (1.6 × 2 is only 3.2), three get 4.8. At 1.6 units a thing, each has
// about 10 units of the circumference.
double ModelDrawing::Radius() const {
    const double unit = fontMetrics().height();
    return model_.size == 1 ? 0 : std::max(4.0 * unit, model_.size * 1.6 * unit);
}

QSize ModelDrawing::sizeHint() const {
    const int side = int(2 * Radius() + 10 * fontMetrics().height());
    return {side, side};
}

// Starts at the top and goes clockwise, as y grows downwards: of four things, thing 1 is at the
// right. Divides by the size, so it is for things of a model that has some; paintEvent() calls it
// only inside loops over them.
QPointF ModelDrawing::Place(int thing) const {
    const double angle = 2 * M_PI * thing / model_.size - M_PI / 2;
    const QPointF centre(width() / 2.0, height() / 2.0);
    return centre + Radius() * QPointF(std::cos(angle), std::sin(angle));
}

void ModelDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QColor ink = palette().text().color();
    const double unit = fontMetrics().height();
    int two_place = 0;
    for (std::size_t p = 0; p < question_.predicates.size(); ++p) {
        if (question_.places[p] != 2) continue;
        // Each two-place predicate bends further than the one before, 0.8 units, then 1.3, so that
        // arrows of different predicates between the same things stay apart. The count rises even
        // when no pair holds.
        const double bend = unit * (0.8 + 0.5 * two_place++);
        painter.setPen(QPen(ink, 1.5));
        for (int from = 0; from < model_.size; ++from)
            for (int to = 0; to < model_.size; ++to) {
                if (!model_.Holds(int(p), {from, to})) continue;
                const QPointF a = Place(from), b = Place(to);
                QPainterPath path;
                QPointF control, end, label;
                if (from == to) {
                    // A pair of a thing with itself: a loop on the side away from the others.
                    const double loop = unit * (1.2 + 0.5 * two_place);
                    QPointF out(0, -1);
                    // A lone thing is at the centre itself, where the division below would be by
                    // zero, so it keeps the fixed upward direction.
                    if (model_.size > 1) {
                        const QPointF from_centre = a - QPointF(width() / 2.0, height() / 2.0);
                        out = from_centre / std::hypot(from_centre.x(), from_centre.y());
                    }
                    // Along the circle, so that the thing's words outside it stay clear.
                    const QPointF toward(-out.y(), out.x()), side(out.x(), out.y());
                    path.moveTo(a + side * 5 + toward * 5);
                    end = a - side * 5 + toward * 5;
                    path.cubicTo(a + toward * 3 * loop + side * 2 * loop, a + toward * 3 * loop - side * 2 * loop, end);
                    label = a + toward * 3 * loop;
                } else {
                    // Bent to one side, so that arrows both ways stay apart.
                    const QPointF middle = (a + b) / 2, along = b - a;
                    const double length = std::hypot(along.x(), along.y());
                    // The perpendicular is as long as `along`, so dividing by the length makes the
                    // offset exactly `bend`. For the reverse pair `along` changes sign, which puts
                    // its control point on the other side of the same line.
                    control = middle + QPointF(-along.y(), along.x()) * (bend / length);
                    auto toward = [](QPointF from, QPointF to, double by) {
                        QPointF d = to - from;
                        return from + d * (by / std::hypot(d.x(), d.y()));
                    };
                    // The dots have a radius of 6, so ending 8 from their centres leaves a gap of
                    // 2 before the arrow's tip.
                    path.moveTo(toward(a, control, 8));
                    end = toward(b, control, 8);
                    path.quadTo(control, end);
                    label = control;
                }
                // The head of the arrow before left a filled brush, which would fill the area
                // enclosed by this curve.
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(path);
                // The head: two short strokes back along the path's last direction.
                const double angle = path.angleAtPercent(1) * M_PI / 180;
                // Qt measures the angle counter-clockwise while y grows downwards, so forwards is
                // (cos, -sin) and this is its reverse. A path ending rightwards has angle 0 and
                // `back` (-1, 0): the head's base lies 9 to the left of its tip.
                const QPointF back(-std::cos(angle), std::sin(angle));
                const QPointF side(-back.y(), back.x());
                painter.setBrush(ink);
                painter.drawPolygon(QPolygonF({end, end + back * 9 + side * 4, end + back * 9 - side * 4}));
                painter.drawText(QRectF(label.x() - 3 * unit, label.y() - unit / 2, 6 * unit, unit), Qt::AlignCenter,
                                 Q(question_.predicates[p]));
            }
    }
    for (int t = 0; t < model_.size; ++t) {
        const QPointF at = Place(t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().highlight());
        painter.drawEllipse(at, 6, 6);
        painter.setPen(ink);
        QString label = Q(model_.Label(t));
        QStringList names, ones;
        // A thing may have several names, which are joined after its label; the shorter of the two
        // lists ends the search.
        for (std::size_t n = 0; n < question_.names.size() && n < model_.names.size(); ++n)
            if (model_.names[n] == t) names << Q(question_.names[n]);
        for (std::size_t p = 0; p < question_.predicates.size(); ++p)
            if (question_.places[p] == 1 && model_.Holds(int(p), {t})) ones << Q(question_.predicates[p]);
        if (!names.isEmpty()) label += " = " + names.join(", ");
        // The words outside the circle, away from the arrows between the things.
        QPointF out(0, 1);
        if (model_.size > 1) {
            const QPointF from_centre = at - QPointF(width() / 2.0, height() / 2.0);
            out = from_centre / std::hypot(from_centre.x(), from_centre.y());
        }
        const int lines = ones.isEmpty() ? 1 : 2;
        // The words are centred in a box 10 units wide, so beside the circle they need more
        // distance than above or below it: one line is 10 pixels and 0.6 units away at the top,
        // 3.1 units at the far right.
        const QPointF middle = at + out * (10 + lines * unit * 0.6 + std::abs(out.x()) * 2.5 * unit);
        const QRectF first(middle.x() - 5 * unit, middle.y() - lines * unit / 2, 10 * unit, unit);
        painter.drawText(first, Qt::AlignCenter, label);
        if (!ones.isEmpty()) {
            QFont bold = painter.font();
            bold.setBold(true);
            painter.setFont(bold);
            painter.drawText(first.translated(0, unit), Qt::AlignCenter, ones.join(" "));
            // Back to the plain font, or the next thing's label would be bold too.
            painter.setFont(font());
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 2));
        painter.setBrush(Qt::NoBrush);
        // Drawn one pixel in, so that the pen's width of 2 is not cut off at the widget's edge.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
