/*
 * Fills the panel that stands where a truth table would. A caller announces a search with
 * ShowWorking and later hands its verdict to Show; each replaces found_, the one widget that
 * changes between questions, while the builder below it stays. Show also keeps the question, its
 * sentences and the style, because an edit in the builder reaches ShowBuilt with nothing but the
 * model.
 */
#include "workbench/formula/first_order_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "models/shown_verdict.h"
#include "workbench/shared/interpretation_builder.h"
#include "workbench/shared/model_drawing.h"
#include "workbench/shared/result_label.h"
#include "workbench/shared/sentence_values.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Fixed-width text, so characters in successive lines stand under one another, and selectable so
// the student can copy it by mouse or keyboard.
QLabel* TextLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFont(QFont("Courier New"));
    return label;
}

}  // namespace

// The widgets are made without parents; each gets its owner when its layout is joined to this
// panel or to the group box. found_layout_ goes in empty, between the reason and the builder, to
// hold that place for whatever found_ is later.
FirstOrderPanel::FirstOrderPanel(QWidget* parent)
    : QWidget(parent),
      reason_(new QLabel(Q(models::kNoTableReason))),
      found_layout_(new QVBoxLayout),
      builder_(new InterpretationBuilder),
      built_text_(new ResultLabel("The interpretation built")),
      built_drawing_(new ModelDrawing),
      built_values_(new SentenceValues) {
    reason_->setWordWrap(true);
    built_text_->setWordWrap(true);
    built_text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    built_values_->setAccessibleName("Values in the interpretation built");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reason_);
    layout->addLayout(found_layout_);
    auto* build = new QGroupBox("Build an interpretation");
    auto* build_layout = new QHBoxLayout(build);
    build_layout->addWidget(builder_);
    auto* shown = new QVBoxLayout;
    shown->addWidget(built_text_);
    shown->addWidget(built_drawing_);
    shown->addWidget(built_values_, 1);
    build_layout->addLayout(shown, 1);
    layout->addWidget(build);
    layout->addStretch(1);
    builder_->on_changed = [this](const models::Interpretation& model) { ShowBuilt(model); };
}

void FirstOrderPanel::ShowWorking(const models::Question& question) {
    question_ = question;
    // Deleting a widget also takes it out of its layout and deletes its children, so old results
    // need no other clearing. On the first call found_ is null and the delete does nothing.
    delete found_;
    found_ = new QLabel("Searching for interpretations\u2026");
    found_layout_->addWidget(found_);
}

void FirstOrderPanel::Show(const models::Question& question, const models::FirstOrderVerdict& verdict, SentenceStyle style) {
    question_ = question;
    style_ = style;
    sentences_ = question.Roots();
    delete found_;
    found_ = new QWidget;
    auto* layout = new QVBoxLayout(found_);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::vector<models::ShownModel> shown = models::ShowModels(question, verdict);
    for (const models::ShownModel& model : shown) {
        auto* box = new QGroupBox(Q(model.shows));
        auto* row = new QHBoxLayout(box);
        auto* drawing = new ModelDrawing;
        drawing->Show(question, model.model);
        row->addWidget(drawing);
        auto* told = new QVBoxLayout;
        told->addWidget(TextLabel(Q(model.text)));
        auto* values = new SentenceValues;
        values->setAccessibleName(Q(model.shows) + ": values");
        values->Show(question, model.model, sentences_, style);
        told->addWidget(values, 1);
        row->addLayout(told, 1);
        layout->addWidget(box);
    }
    found_layout_->addWidget(found_);
    // The builder starts from the first interpretation shown, or from none when the verdict gave
    // none. The pointer is into the local list, so it is good only until Show returns.
    builder_->Edit(question, shown.empty() ? nullptr : &shown.front().model);
}

void FirstOrderPanel::ShowBuilt(const models::Interpretation& model) {
    built_text_->setText(Q(models::Describe(question_, model)));
    built_drawing_->Show(question_, model);
    built_values_->Show(question_, model, sentences_, style_);
}
