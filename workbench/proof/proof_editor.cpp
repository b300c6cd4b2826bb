#include "workbench/proof/proof_editor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

namespace {

constexpr int kBarStep = 7;  // pixels between two subproofs' bars

}  // namespace

int DepthOf(const QString& line) {
    int depth = 0;
    for (QChar c : line) {
        if (c == '|') ++depth;
        else if (c != ' ' && c != '\t') break;
    }
    return depth;
}

ProofEditor::ProofEditor(QWidget* parent) : MarginEditor(parent) {
    setViewportMargins(GutterWidth(), 0, 0, 0);  // with the bars' room, which the base could not ask for
}

int ProofEditor::ExtraGutterWidth() const { return 6 * kBarStep; }

void ProofEditor::PaintBeside(QPainter& painter, const QTextBlock& block, int left, int top, int height) {
    // A subproof's bars run unbroken down its lines; an assumption has its short rule under it.
    QString text = block.text();
    int depth = DepthOf(text);
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    for (int level = 1; level <= qMin(depth, 6); ++level) {
        int x = left + (level - 1) * kBarStep;
        painter.drawLine(x, top, x, top + height);
    }
    static const QRegularExpression assumption(":\\s*[Aa][Ss]\\b");
    if (depth > 0 && text.contains(assumption)) {
        int x = left + (qMin(depth, 6) - 1) * kBarStep;
        painter.drawLine(x, top + height - 1, x + kBarStep + 3, top + height - 1);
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
