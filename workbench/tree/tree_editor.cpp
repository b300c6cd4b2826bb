/*
 * Carries the row numbers and branch paths of a typed tree on to new lines. Enter and Split both
 * read the cursor's line through RowAndPathOf, or Split through its own pattern for a bare row and
 * branch, and write the start of the next lines from it. Other keys go on to MarginEditor.
 */
#include "workbench/tree/tree_editor.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>

RowAndPath RowAndPathOf(const QString& line) {
    // Seven digits at most keep toInt within range; a longer number is no node. Letters count as a
    // path only with a space after them.
    static const QRegularExpression node("^\\s*(\\d{1,7})\\s+(?:([LR]+)\\s+)?");
    QRegularExpressionMatch match = node.match(line);
    if (!match.hasMatch() || !line.contains(':')) return {};
    return {match.captured(1).toInt(), match.captured(2)};
}

void TreeEditor::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // The next node goes on down the same branch, one row lower.
        RowAndPath here = RowAndPathOf(textCursor().block().text());
        QTextCursor cursor = textCursor();
        if (here.row > 0) {
            // Going to the end first drops any selection and keeps the line whole: Enter anywhere
            // in "4  L  Q  :-> 1" starts "5  L  " below it.
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText("\n" + QString::number(here.row + 1) + "  " + (here.path.isEmpty() ? QString() : here.path + "  "));
            setTextCursor(cursor);
        } else {
            cursor.insertText("\n");
        }
        ensureCursorVisible();
        return;
    }
    MarginEditor::keyPressEvent(event);
}

void TreeEditor::Split() {
    QTextCursor cursor = textCursor();
    QString number, path;
    // A line that holds only a row and a branch, as Enter offers it, becomes the split itself.
    static const QRegularExpression offered("^\\s*(\\d{1,7})\\s*(?:([LR]+)\\s*)?$");
    // An offered "4  L" is emptied and replaced by "4  LL" and "4  LR", keeping its row.
    if (QRegularExpressionMatch m = offered.match(cursor.block().text()); m.hasMatch()) {
        number = m.captured(1);
        path = m.captured(2);
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        RowAndPath here = RowAndPathOf(cursor.block().text());
        int row = here.row + 1;
        // On an empty line after a last node "3  ~P  :SM", the search gives row 4 on the trunk; a
        // text without nodes keeps row 1.
        if (here.row == 0) {
            // Below the last node of the text.
            for (QTextBlock block = document()->lastBlock(); block.isValid(); block = block.previous())
                if (RowAndPath found = RowAndPathOf(block.text()); found.row > 0) {
                    row = found.row + 1;
                    here.path = found.path;
                    break;
                }
        }
        number = QString::number(qMax(1, row));
        path = here.path;
    }
    cursor.movePosition(QTextCursor::EndOfBlock);
    bool blank = cursor.block().text().trimmed().isEmpty();
    QString left = number + "  " + path + "L  ", right = number + "  " + path + "R  ";
    cursor.insertText((blank ? QString() : QString("\n")) + left + "\n" + right + "  :");
    // Back to where the left node's formula goes.
    cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText("  :");
    // Steps back over the three characters just inserted, so typing goes before the colon.
    cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 3);
    setTextCursor(cursor);
    ensureCursorVisible();
}
