#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string>

#include "trees/tree_layout.h"

// A truth tree drawn as textbooks draw it: each node with its row and justification, lines
// down each branch, and × or ○ at a branch's end; a node a finding names is drawn red. The
// arrow keys move from node to node, and the current one is what a screen reader is given;
// Enter or a click on a node chooses its branch.
class TreeDrawing : public QWidget {
public:
    explicit TreeDrawing(QWidget* parent = nullptr);

    // Draws `tree`; `wrong` names the nodes (by index) to draw red. `note` stands in the place
    // of a tree that cannot be drawn.
    // `wrong`: the nodes at fault; `wrong_ends`: the branches whose mark is.
    void Show(const trees::TreeText& tree, std::map<std::size_t, bool> wrong = {}, std::set<std::string> wrong_ends = {});
    void ShowNote(const QString& note);
    void SetZoom(int steps);
    // What a screen reader reads for the current item: "row 4, branch L: ¬P by → from row 1".
    QString CurrentText() const;
    int ItemCount() const { return int(layout_.boxes.size() + layout_.ends.size()); }
    void SetCurrent(int item);
    const trees::TreeLayout& Layout() const { return layout_; }
    // Told the branch of the node chosen by Enter or a click.
    std::function<void(const std::string& path)> on_branch;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    double Column() const;
    int Level() const;
    QPointF Centre(int item) const;
    QString PathOf(int item) const;
    void Announce();

    trees::TreeLayout layout_;
    std::map<std::size_t, bool> wrong_;
    std::set<std::string> wrong_ends_;
    QString note_;
    int zoom_ = 0;
    double base_size_ = 10;  // the font's size at zoom 0
    int current_ = 0;
};
