#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "models/first_order.h"
#include "models/interpretation.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

// An interpretation of a question's symbols set by hand: the number of things, each name's
// thing, each letter's value, and each predicate's extension (a row of boxes for one place, a
// grid for two, a list of tuples for more). Every box is named for a screen reader as the atom
// it makes true ("R(1,2)"); every change is reported at once.
class InterpretationBuilder : public QWidget {
public:
    static constexpr int kMostThings = 6;

    explicit InterpretationBuilder(QWidget* parent = nullptr);
    // Starts from `start` where it is given and small enough, else from one thing with nothing true.
    void Edit(const models::Question& question, const models::Interpretation* start);
    const models::Interpretation& Model() const { return model_; }
    std::function<void(const models::Interpretation&)> on_changed;

private:
    void Resize(int size);
    void Rebuild();
    void Read();

    models::Question question_;
    models::Interpretation model_;
    QSpinBox* size_;
    QWidget* body_ = nullptr;
    QVBoxLayout* layout_;
    std::vector<QComboBox*> names_;
    std::vector<QCheckBox*> letters_;
    std::vector<std::vector<QCheckBox*>> boxes_;  // by predicate of up to two places, by tuple
    std::vector<QLineEdit*> tuples_;              // by predicate of more places
    bool building_ = false;
};
