/*
 * Draws a margin of numbers and signs beside a plain-text editor and writes findings after its
 * lines. ShowFindings() turns a check's result into a list, a summary and marks; SetMarks() and
 * SetNumbers() store what they are given and ask for a repaint. The drawing is done later, by
 * PaintGutter() for the margin and paintEvent() for the messages, and both look up marks by block
 * number, from 0. The gutter is a child widget placed by hand over the space that the viewport
 * margins leave free, so its width and those margins must change together.
 */
#include "workbench/shared/margin_editor.h"

#include <QLabel>
#include <QListWidget>

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace {

const QColor kRight(0x1b, 0x7f, 0x1b);
const QColor kWrong(0xb0, 0x00, 0x20);

// Has no drawing of its own: it hands painting to the editor, because the calls that locate text
// blocks are protected members of QPlainTextEdit.
class Gutter : public QWidget {
public:
    explicit Gutter(MarginEditor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

private:
    MarginEditor* editor_;
};

}  // namespace

MarginEditor::MarginEditor(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    setFont(mono);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        // A scroll moves the pixels already drawn; otherwise just the strip beside the changed
        // text is repainted.
        if (dy) gutter_->scroll(0, dy);
        else gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

int MarginEditor::NumberDigits() const {
    // Starting from 1 keeps room for one digit when there are no numbers. A largest number of 9
    // needs one digit, 10 needs two.
    int largest = 1;
    for (const auto& [line, number] : numbers_) largest = qMax(largest, number);
    return QString::number(largest).size();
}

void MarginEditor::SetNumbers(std::map<int, int> numbers) {
    // Measured before the map is replaced, so that the layout is redone just when the width really
    // changes, as when the largest number goes from 9 to 10.
    int digits = NumberDigits();
    numbers_ = std::move(numbers);
    if (digits != NumberDigits()) {
        setViewportMargins(GutterWidth(), 0, 0, 0);
        QRect inside = contentsRect();
        gutter_->setGeometry(inside.left(), inside.top(), GutterWidth(), inside.height());
    }
    gutter_->update();
}

int MarginEditor::NumberAt(int line) const {
    auto found = numbers_.find(line);
    // 0 stands for "no number", and PaintGutter() draws nothing for it.
    return found == numbers_.end() ? 0 : found->second;
}

int MarginEditor::GutterWidth() const {
    // The number, then a sign, then what a derived editor draws.
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * (NumberDigits() + 3) + ExtraGutterWidth();
}

void MarginEditor::ShowFindings(const logic::WorkFindings& found, QListWidget* list, QLabel* summary) {
    list->clear();
    for (const logic::WorkFindings::Listed& l : found.listed) {
        auto* item = new QListWidgetItem(QString::fromStdString(l.text), list);
        // The item carries its line, so whoever handles the list can find the place in the text.
        item->setData(Qt::UserRole, l.line);
        // The same two colours as kRight and kWrong above; change them together, or the list and
        // the margin will differ.
        item->setForeground(l.ok ? QColor(0x1b, 0x7f, 0x1b) : QColor(0xb0, 0x00, 0x20));
    }
    summary->setText(QString::fromStdString(found.summary));
    // Built from nothing on each call, so marks of an earlier check don't linger on lines that now
    // have none.
    std::map<int, Mark> marks;
    for (const auto& [line, mark] : found.marks) marks[line] = {mark.ok, QString::fromStdString(mark.message)};
    SetMarks(std::move(marks));
}

void MarginEditor::SetMarks(std::map<int, Mark> marks) {
    marks_ = std::move(marks);
    // Signs are in the gutter and messages in the viewport, so both need repainting.
    gutter_->update();
    viewport()->update();
}

const MarginEditor::Mark* MarginEditor::MarkAt(int line) const {
    auto found = marks_.find(line);
    // Points into marks_, so it must not be kept past the next SetMarks().
    return found == marks_.end() ? nullptr : &found->second;
}

void MarginEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    QRect inside = contentsRect();
    gutter_->setGeometry(inside.left(), inside.top(), GutterWidth(), inside.height());
}

void MarginEditor::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    int number_width = digit * NumberDigits();
    QTextBlock block = firstVisibleBlock();
    // contentOffset() turns the block's place in the document into one in the viewport, so numbers
    // stay level with their lines while scrolling.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible()) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            if (int number = NumberAt(block.blockNumber()))
                painter.drawText(0, top, number_width, height, Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
            if (const Mark* mark = MarkAt(block.blockNumber())) {
                painter.setPen(mark->ok ? kRight : kWrong);
                painter.drawText(number_width + 3, top, digit * 2, height, Qt::AlignCenter, mark->ok ? "\u2714" : "\u2718");
            }
            // Called for each visible block the loop reaches, with or without a number or mark, so
            // a derived editor can draw beside unchecked lines too.
            PaintBeside(painter, block, number_width + digit * 2 + 6, top, height);
        }
        block = block.next();
        top += height;
    }
}

void MarginEditor::paintEvent(QPaintEvent* event) {
    // The text goes first, so the findings are painted over it.
    QPlainTextEdit::paintEvent(event);
    // Each finding after its line, where the eye reads on from it.
    QPainter painter(viewport());
    QTextBlock block = firstVisibleBlock();
    QPointF offset = contentOffset();
    // Messages of short lines share this column. With characters 8 pixels wide it is at 256: a
    // line of 10 characters would end at 80 + 32 = 112 and uses 256, while one of 40 pushes its
    // message to 320 + 32 = 352. The horizontal scroll is then taken off, so messages move with
    // the text.
    int column = fontMetrics().horizontalAdvance(QString(32, QLatin1Char('m')));
    while (block.isValid()) {
        QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > event->rect().bottom()) break;
        const Mark* mark = MarkAt(block.blockNumber());
        if (mark && !mark->message.isEmpty()) {
            int x = qMax(column, fontMetrics().horizontalAdvance(block.text()) + 4 * fontMetrics().averageCharWidth()) -
                    horizontalScrollBar()->value();
            painter.setPen(mark->ok ? kRight : kWrong);
            // Cut to the room left in the viewport, though the limit given for shortening doesn't
            // fall below 40 pixels.
            QString message = fontMetrics().elidedText(mark->message, Qt::ElideRight, qMax(40, viewport()->width() - x));
            painter.drawText(QRectF(x, box.top(), viewport()->width() - x, box.height()), Qt::AlignVCenter, message);
        }
        block = block.next();
    }
}
