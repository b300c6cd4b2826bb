/*
 * Keeps a Qt label as large as its text needs: a new caption, wrap setting or font each ends in
 * Fit, which resizes the widget at once.
 */
#include "platform/label.h"

#include <QLabel>

namespace platform {

TLabel::TLabel(TControl* parent) : TControl(parent, new QLabel(parent->Widget())), label_(static_cast<QLabel*>(Widget())) {
    // Without this, Qt would guess the format, and a caption such as "<b>x</b>" would be drawn as
    // markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // drawn from the top-left corner
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    label_->setText(QString::fromStdString(caption));
    Fit();
}

void TLabel::SetWordWrap(bool wrap) {
    label_->setWordWrap(wrap);
    Fit();
}

void TLabel::SetFocusControl(TControl* control) { label_->setBuddy(control ? control->Widget() : nullptr); }

void TLabel::Fit() {
    if (label_->wordWrap())
        label_->resize(label_->width(), label_->heightForWidth(label_->width()));
    else
        label_->resize(label_->sizeHint());
}

}  // namespace platform
