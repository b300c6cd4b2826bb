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
    // The step each line holds (line from 0, step from 1): the margin numbers steps, the numbers
    // a student cites; the header, rules, comment and blank lines go unnumbered.
    void SetSteps(std::map<int, int> steps);
    // The step on a line, or 0 for a line that is no step.
    int StepAt(int line) const;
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
    std::map<int, int> steps_;
    int NumberDigits() const;
};

// "|| A" is 2 deep: the leading bars, blanks between them allowed.
int DepthOf(const QString& line);
