#pragma once

#include "workbench/shared/margin_editor.h"

// The editor of a truth tree: the margin shows each node's row. Enter starts the next row on
// the same branch; Split writes the two nodes of a split below the current line.
class TreeEditor : public MarginEditor {
public:
    using MarginEditor::MarginEditor;

    void Split();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The row and branch a tree's node line starts with: "4  L   ~P  :-> 1" gives 4 and "L".
// A line that is no node gives row 0.
struct RowAndPath {
    int row = 0;
    QString path;
};
RowAndPath RowAndPathOf(const QString& line);
