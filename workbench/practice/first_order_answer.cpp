/*
 * Lets the user answer a first-order exercise in one of two ways: a true/false choice for each
 * sentence in a given interpretation, or an interpretation built by hand. Show picks the form by
 * the exercise's kind and fills it from the earlier answer; later changes go out through on_values
 * or on_model.
 */
#include "workbench/practice/first_order_answer.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "models/interpretation_text.h"
#include "practice/first_order_grading.h"
#include "workbench/shared/interpretation_builder.h"
#include "workbench/shared/model_drawing.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The grid is constructed on values_box_, so that member must be declared before values_. Adding
// the widgets to the layout makes this widget their parent.
FirstOrderAnswer::FirstOrderAnswer(QWidget* parent)
    : QWidget(parent),
      told_(new QLabel),
      builder_(new InterpretationBuilder),
      given_(new QLabel),
      drawing_(new ModelDrawing),
      values_box_(new QWidget),
      values_(new QGridLayout(values_box_)) {
    told_->setWordWrap(true);
    given_->setWordWrap(true);
    given_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(told_);
    layout->addWidget(builder_);
    layout->addWidget(given_);
    layout->addWidget(drawing_);
    layout->addWidget(values_box_);
    builder_->on_changed = [this](const models::Interpretation& model) {
        if (showing_ || !exercise_ || !on_model) return;
        on_model(practice::ModelFileText(*exercise_->first_order, model));
    };
}

void FirstOrderAnswer::ClearValues() {
    // The groups are children of this widget, not of the grid, so emptying the grid would leave
    // them behind. Deleting a layout item does not delete its widget either, hence the two deletes
    // below.
    for (QButtonGroup* group : groups_) delete group;
    groups_.clear();
    while (QLayoutItem* item = values_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void FirstOrderAnswer::Show(const practice::Exercise& exercise, const std::string& model, const std::vector<std::string>& values) {
    // Keeps changes the builder reports while it is being filled from going out as the user's
    // answer.
    showing_ = true;
    // Only the address is kept, and on_changed reads through it later, so the exercise must
    // outlive its time on show.
    exercise_ = &exercise;
    const models::Question& q = *exercise.first_order;
    const bool truth = exercise.kind == practice::ExerciseKind::Truth;
    builder_->setVisible(!truth);
    given_->setVisible(truth);
    drawing_->setVisible(truth);
    values_box_->setVisible(truth);
    ClearValues();
    if (truth) {
        std::vector<std::string> notes;
        const models::Interpretation m = models::Bind(q, *exercise.model, notes);
        told_->setText("Say whether each sentence is true in this interpretation:");
        given_->setText(Q(models::Describe(q, m)));
        drawing_->Show(q, m);
        const std::vector<int> sentences = q.Roots();
        for (std::size_t k = 0; k < sentences.size(); ++k) {
            const QString sentence = Q(models::Print(q, sentences[k]));
            values_->addWidget(new QLabel(QString("%1. %2").arg(k + 1).arg(sentence)), int(k), 0);
            // Radio buttons with one parent exclude each other by default; a group per sentence
            // keeps each pair separate.
            auto* group = new QButtonGroup(this);
            for (bool value : {true, false}) {
                auto* button = new QRadioButton(value ? "true" : "false");
                button->setAccessibleName(QString("Sentence %1, %2: %3").arg(k + 1).arg(sentence, value ? "true" : "false"));
                button->setChecked(k < values.size() && values[k] == (value ? "T" : "F"));
                group->addButton(button, value ? 1 : 0);
                values_->addWidget(button, int(k), value ? 1 : 2);
            }
            connect(group, &QButtonGroup::idClicked, this, [this] {
                if (!on_values) return;
                std::vector<std::string> chosen;
                // Read at click time, so the list covers all sentences in order. checkedId is -1
                // while neither is chosen: true, unanswered, false gives "T", "", "F".
                for (QButtonGroup* g : groups_) chosen.push_back(g->checkedId() == 1 ? "T" : g->checkedId() == 0 ? "F" : "");
                on_values(chosen);
            });
            groups_.push_back(group);
        }
    } else {
        told_->setText(exercise.kind == practice::ExerciseKind::Model
                           ? "Build an interpretation in which the sentences are all true:"
                           : "Where your verdict needs one, build the interpretation that shows it (the premises true and the conclusion false; "
                             "the two of different values; all of the set true):");
        std::optional<models::Interpretation> start;
        // An empty text means no earlier answer, and the builder is then given no starting
        // interpretation.
        if (!model.empty()) {
            try {
                std::vector<std::string> notes;
                start = models::Bind(q, models::ReadInterpretation(model), notes);
            } catch (const std::exception&) {
                start.reset();  // a file's interpretation the builder cannot show starts it afresh
            }
        }
        builder_->Edit(q, start ? &*start : nullptr);
    }
    showing_ = false;
}
