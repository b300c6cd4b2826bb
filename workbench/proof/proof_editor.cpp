#include "workbench/proof/proof_editor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>

namespace {

const QColor kRight(0x1b, 0x7f, 0x1b);
const QColor kWrong(0xb0, 0x00, 0x20);
constexpr int kBarStep = 7;  // pixels between two subproofs' bars

class Gutter : public QWidget {
public:
    explicit Gutter(ProofEditor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

private:
    ProofEditor* editor_;
};

}  // namespace

int DepthOf(const QString& line) {
    int depth = 0;
    for (QChar c : line) {
        if (c == '|') ++depth;
        else if (c != ' ' && c != '\t') break;
    }
    return depth;
}

ProofEditor::ProofEditor(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    setFont(mono);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy) gutter_->scroll(0, dy);
        else gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

int ProofEditor::NumberDigits() const {
    return QString::number(qMax(1, steps_.empty() ? 1 : steps_.rbegin()->second)).size();
}

void ProofEditor::SetSteps(std::map<int, int> steps) {
    bool wider = NumberDigits() != QString::number(qMax(1, steps.empty() ? 1 : steps.rbegin()->second)).size();
    steps_ = std::move(steps);
    if (wider) {
        setViewportMargins(GutterWidth(), 0, 0, 0);
        QRect inside = contentsRect();
        gutter_->setGeometry(inside.left(), inside.top(), GutterWidth(), inside.height());
    }
    gutter_->update();
}

int ProofEditor::StepAt(int line) const {
    auto found = steps_.find(line);
    return found == steps_.end() ? 0 : found->second;
}

int ProofEditor::GutterWidth() const {
    int digits = NumberDigits();
    // The number, a sign, and room for a few subproofs' bars.
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * (digits + 3) + 6 * kBarStep;
}

void ProofEditor::SetMarks(std::map<int, Mark> marks) {
    marks_ = std::move(marks);
    gutter_->update();
    viewport()->update();
}

const ProofEditor::Mark* ProofEditor::MarkAt(int line) const {
    auto found = marks_.find(line);
    return found == marks_.end() ? nullptr : &found->second;
}

void ProofEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    QRect inside = contentsRect();
    gutter_->setGeometry(inside.left(), inside.top(), GutterWidth(), inside.height());
}

void ProofEditor::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    int number_width = digit * NumberDigits();
    int bars_left = number_width + digit * 2 + 6;
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible()) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            if (int step = StepAt(block.blockNumber()))
                painter.drawText(0, top, number_width, height, Qt::AlignRight | Qt::AlignVCenter, QString::number(step));
            if (const Mark* mark = MarkAt(block.blockNumber())) {
                painter.setPen(mark->ok ? kRight : kWrong);
                painter.drawText(number_width + 3, top, digit * 2, height, Qt::AlignCenter, mark->ok ? "\u2714" : "\u2718");
            }
            // A subproof's bars run unbroken down its lines; an assumption has its short rule under it.
            QString text = block.text();
            int depth = DepthOf(text);
            painter.setPen(QPen(palette().color(QPalette::Text), 1));
            for (int level = 1; level <= qMin(depth, 6); ++level) {
                int x = bars_left + (level - 1) * kBarStep;
                painter.drawLine(x, top, x, top + height);
            }
            static const QRegularExpression assumption(":\\s*[Aa][Ss]\\b");
            if (depth > 0 && text.contains(assumption)) {
                int x = bars_left + (qMin(depth, 6) - 1) * kBarStep;
                painter.drawLine(x, top + height - 1, x + kBarStep + 3, top + height - 1);
            }
        }
        block = block.next();
        top += height;
    }
}

void ProofEditor::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    // Each finding after its line, where the eye reads on from the step.
    QPainter painter(viewport());
    QTextBlock block = firstVisibleBlock();
    QPointF offset = contentOffset();
    int column = fontMetrics().horizontalAdvance(QString(32, QLatin1Char('m')));
    while (block.isValid()) {
        QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > event->rect().bottom()) break;
        const Mark* mark = MarkAt(block.blockNumber());
        if (mark && !mark->message.isEmpty()) {
            int x = qMax(column, fontMetrics().horizontalAdvance(block.text()) + 4 * fontMetrics().averageCharWidth()) -
                    horizontalScrollBar()->value();
            painter.setPen(mark->ok ? kRight : kWrong);
            QString message = fontMetrics().elidedText(mark->message, Qt::ElideRight, qMax(40, viewport()->width() - x));
            painter.drawText(QRectF(x, box.top(), viewport()->width() - x, box.height()), Qt::AlignVCenter, message);
        }
        block = block.next();
    }
}

void ProofEditor::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // A new step goes on at the depth of the one above.
        int depth = DepthOf(textCursor().block().text());
        textCursor().insertText("\n" + QString("|").repeated(depth) + (depth ? " " : ""));
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ProofEditor::NewLine(int depth, const QString& rest, int cursor_back) {
    QTextCursor cursor = textCursor();
    QString bars = QString("|").repeated(depth) + (depth ? " " : "");
    // A line of bars alone (Enter's doing) is taken over rather than left behind.
    if (cursor.block().text().remove('|').trimmed().isEmpty()) {
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(bars + rest);
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText("\n" + bars + rest);
    }
    cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, cursor_back);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ProofEditor::OpenSubproof() {
    NewLine(DepthOf(textCursor().block().text()) + 1, " :AS", 4);
}

void ProofEditor::CloseSubproof() {
    NewLine(qMax(0, DepthOf(textCursor().block().text()) - 1), "", 0);
}
