/*
 * Ties each control to a Qt widget and passes its settings on to it. Beside Qt's widget tree the
 * controls form their own tree of plain pointers: the constructor enters a control in its parent's
 * list and the destructor takes it out, so a child must be destroyed before its parent.
 */
#include "platform/control.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace platform {

TControl::TControl(TControl* parent, QWidget* widget) : parent_(parent), widget_(widget) {
    if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() {
    if (parent_) std::erase(parent_->children_, this);
}

void TControl::SetName(const std::string& name) {
    name_ = name;
    widget_->setObjectName(QString::fromStdString(name));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

void TControl::SetFont(const TFont& font) {
    QFont f(QString::fromStdString(font.Name));
    // Qt takes only positive pixel sizes: a Height of -11 sets 11.
    f.setPixelSize(std::abs(font.Height));
    f.setBold(font.Bold);
    widget_->setFont(f);

    QPalette palette = widget_->palette();
    const QColor color(QRgb(font.Color));
    // The Disabled colours stay as they are, so a disabled control still looks greyed.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    widget_->setPalette(palette);
    FontChanged();
}

void TControl::SetHint(const std::string& hint) { widget_->setToolTip(QString::fromStdString(hint)); }

void TControl::SetAccessibleName(const std::string& name) {
    widget_->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetVisible(bool visible) {
    // Keeps what was asked for; Qt's own isVisible() is also false while a parent is hidden.
    visible_ = visible;
    widget_->setVisible(visible);
}

std::vector<QWidget*> TControl::FocusWidgets() const {
    if (widget_->focusPolicy() & Qt::TabFocus) return {widget_};
    return {};
}

bool TControl::Focused() const { return widget_->hasFocus(); }

}  // namespace platform
