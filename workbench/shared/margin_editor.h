#pragma once

#include <QPlainTextEdit>

#include <map>

#include "logic/work_findings.h"

class QLabel;
class QListWidget;
class QPainter;
class QTextBlock;

// A plain-text editor for a text checked line by line: a margin with each line's number (as
// the text counts them: a proof's steps, a tree's rows) and a sign for each checked line, and
// each line's finding written after it. Tab moves the focus on, as in any form.
class MarginEditor : public QPlainTextEdit {
public:
    struct Mark {
        bool ok = true;
        QString message;  // empty for a line that is right
    };

    explicit MarginEditor(QWidget* parent = nullptr);

    // The findings, by line from 0; lines without one show nothing.
    void SetMarks(std::map<int, Mark> marks);
    // A check as a window shows it: the marks here, the findings listed (each with its line, in
    // green or red) and the summary.
    void ShowFindings(const logic::WorkFindings& found, QListWidget* list, QLabel* summary);
    const Mark* MarkAt(int line) const;
    // The number the margin shows for each line (line from 0); lines without one show none.
    void SetNumbers(std::map<int, int> numbers);
    // A line's number, or 0 for a line that has none.
    int NumberAt(int line) const;
    int GutterWidth() const;
    void PaintGutter(QPaintEvent* event);

protected:
    // Room in the margin after the sign, and what a derived editor draws there for a line.
    virtual int ExtraGutterWidth() const { return 0; }
    virtual void PaintBeside(QPainter&, const QTextBlock&, int /*left*/, int /*top*/, int /*height*/) {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int NumberDigits() const;

    QWidget* gutter_;
    std::map<int, Mark> marks_;
    std::map<int, int> numbers_;
};
