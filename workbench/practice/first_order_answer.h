#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "practice/sheet.h"

class InterpretationBuilder;
class ModelDrawing;
class QButtonGroup;
class QGridLayout;
class QLabel;

// Where a first-order exercise is answered: an interpretation built by keys for a model
// exercise and for the countermodel of an argument, pair or set; each sentence's value, true or
// false, for a truth exercise, beside the sheet's interpretation drawn.
class FirstOrderAnswer : public QWidget {
public:
    explicit FirstOrderAnswer(QWidget* parent = nullptr);
    // Set up for an exercise, with what the student has given so far.
    void Show(const practice::Exercise& exercise, const std::string& model, const std::vector<std::string>& values);
    std::function<void(const std::string& model)> on_model;
    std::function<void(const std::vector<std::string>& values)> on_values;

private:
    void ClearValues();

    QLabel* told_;
    InterpretationBuilder* builder_;
    QLabel* given_;
    ModelDrawing* drawing_;
    QWidget* values_box_;
    QGridLayout* values_;
    std::vector<QButtonGroup*> groups_;
    const practice::Exercise* exercise_ = nullptr;
    bool showing_ = false;
};
