/*
 * Wraps a QPushButton so that a click runs OnClick inside HandleEvent, which keeps a handler's
 * exceptions out of Qt.
 */
#include "platform/button.h"

#include <QPushButton>

#include "platform/application.h"

namespace platform {

TButton::TButton(TControl* parent)
    : TControl(parent, new QPushButton(parent->Widget())), button_(static_cast<QPushButton*>(Widget())) {
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, Context(), [this] {
        Application().HandleEvent([&] {
            // An unset OnClick must be skipped: calling an empty std::function throws.
            if (OnClick) OnClick(this);
        });
    });
}

std::string TButton::Caption() const { return button_->text().toStdString(); }

void TButton::SetCaption(const std::string& caption) { button_->setText(QString::fromStdString(caption)); }

}  // namespace platform
