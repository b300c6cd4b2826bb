#pragma once

#include <QWidget>

#include <vector>

#include "models/model_finder.h"
#include "workbench/shared/sentence_values.h"

class InterpretationBuilder;
class ModelDrawing;
class QLabel;
class QVBoxLayout;

// What the formula window shows of a first-order question in place of a truth table: why
// there is none, each interpretation the verdict gives (its text, drawn, and each sentence's
// value there and why), and an interpretation the student builds, whose values follow every
// click.
class FirstOrderPanel : public QWidget {
public:
    explicit FirstOrderPanel(QWidget* parent = nullptr);
    void ShowWorking(const models::Question& question);
    void Show(const models::Question& question, const models::FirstOrderVerdict& verdict, SentenceStyle style);

private:
    void ShowBuilt(const models::Interpretation& model);

    models::Question question_;
    std::vector<int> sentences_;
    SentenceStyle style_;
    QLabel* reason_;
    QWidget* found_ = nullptr;
    QVBoxLayout* found_layout_;
    InterpretationBuilder* builder_;
    QLabel* built_text_;
    ModelDrawing* built_drawing_;
    SentenceValues* built_values_;
};
