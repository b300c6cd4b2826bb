#pragma once

#include "workbench/shared/margin_editor.h"

// The editor of a proof: the margin numbers its steps and draws the subproofs' bars beside
// the text. Enter keeps the depth of the line.
class ProofEditor : public MarginEditor {
public:
    explicit ProofEditor(QWidget* parent = nullptr);

    // The step each line holds (line from 0, step from 1): the margin numbers steps, the numbers
    // a student cites; the header, rules, comment and blank lines go unnumbered.
    void SetSteps(std::map<int, int> steps) { SetNumbers(std::move(steps)); }
    // The step on a line, or 0 for a line that is no step.
    int StepAt(int line) const { return NumberAt(line); }
    // A new line below the cursor's, one subproof deeper and assuming (" :AS"), or one shallower.
    void OpenSubproof();
    void CloseSubproof();

protected:
    int ExtraGutterWidth() const override;
    void PaintBeside(QPainter& painter, const QTextBlock& block, int left, int top, int height) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void NewLine(int depth, const QString& rest, int cursor_back);
};

// "|| A" is 2 deep: the leading bars, blanks between them allowed.
int DepthOf(const QString& line);
