#pragma once

#include <QWidget>

#include <functional>

#include "logic/term_pool.h"

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class TreeDrawing;

// The complete truth tree of the question in the formula window, grown by the program and
// drawn; its verdict above it. Enter or a click on a node of an open branch gives that branch's
// countermodel, so the formula window can show its row.
class QuestionTree : public QWidget {
public:
    explicit QuestionTree(QWidget* parent = nullptr);

    // Grows and draws the tree of an argument, a formula or sentences separated by ";".
    void ShowQuestion(const QString& question);
    void SetZoom(int steps);
    TreeDrawing* Drawing() const { return drawing_; }
    QLabel* Verdict() const { return verdict_; }
    // Told the countermodel of the open branch chosen; an empty model for a closed branch.
    std::function<void(const logic::Countermodel& model, const QString& branch)> on_countermodel;

private:
    // A first-order question's tree, the prover's, written as text; false when it is not one.
    bool ShowFirstOrder(const QString& question);

    TreeDrawing* drawing_;
    QPlainTextEdit* text_;  // a first-order tree, as text
    QScrollArea* scroll_;
    QLabel* verdict_;
    std::vector<std::pair<std::string, logic::Countermodel>> open_;  // each open branch's letters
};
