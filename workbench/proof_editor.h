#pragma once

#include <QPlainTextEdit>

#include <map>

// A plain-text editor for a proof: line numbers, a sign for each checked line, the subproofs'
// bars drawn beside the text and each line's finding written after it. Enter keeps the depth
// of the line; Tab moves the focus on, as in any form.
class ProofEditor : public QPlainTextEdit {
public:
    struct Mark {
        bool ok = true;
        QString message;  // empty for a line that is right
    };

    explicit ProofEditor(QWidget* parent = nullptr);

    // The findings, by line from 0; lines without one show nothing.
    void SetMarks(std::map<int, Mark> marks);
    const Mark* MarkAt(int line) const;
    // A new line below the cursor's, one subproof deeper and assuming (" :AS"), or one shallower.
    void OpenSubproof();
    void CloseSubproof();
    int GutterWidth() const;
    void PaintGutter(QPaintEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void NewLine(int depth, const QString& rest, int cursor_back);

    QWidget* gutter_;
    std::map<int, Mark> marks_;
};

// "|| A" is 2 deep: the leading bars, blanks between them allowed.
int DepthOf(const QString& line);
