#include "platform/edit.h"

#include <QLineEdit>

#include "platform/application.h"

namespace platform {

TEdit::TEdit(TControl* parent) : TControl(parent, new QLineEdit(parent->Widget())), edit_(static_cast<QLineEdit*>(Widget())) {
    // textEdited comes from the user only; the change runs inside the error report's guard.
    QObject::connect(edit_, &QLineEdit::textEdited, Context(), [this](const QString& text) {
        Application().HandleEvent([&] { Change(text.toStdString()); });
    });
}

void TEdit::SetText(const std::string& text) {
    if (text == text_) return;
    edit_->setText(QString::fromStdString(text));  // emits no textEdited
    Change(text);
}

void TEdit::Change(const std::string& text) {
    if (text == text_) return;  // e.g. "0" typed over a selected "0"
    text_ = text;
    if (OnChange) OnChange(this);
}

}  // namespace platform
