#include "platform/form.h"

#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "platform/menu.h"

namespace platform {

namespace {

void CollectFocusOrder(const TControl& container, std::vector<QWidget*>& order) {
    std::vector<TControl*> children = container.Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    for (const TControl* child : children) {
        for (QWidget* w : child->FocusWidgets()) order.push_back(w);
        CollectFocusOrder(*child, order);
    }
}

}  // namespace

TForm::TForm() : TControl(nullptr, new QWidget), window_(new QWidget), client_(Widget()) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
}

TForm::~TForm() {
    // Hidden first: hiding a shown window lays out and repaints its children, which must
    // not happen while their controls are half gone. Then the controls go, last made first.
    window_->hide();
    while (!owned_.empty()) owned_.pop_back();
}

void TForm::SetCaption(const std::string& caption) { window_->setWindowTitle(QString::fromStdString(caption)); }

std::string TForm::Caption() const { return window_->windowTitle().toStdString(); }

void TForm::SetClientBounds(int left, int top, int width, int height) {
    client_->setMinimumSize(width, height);
    client_->resize(width, height);
    window_->adjustSize();
    window_->move(left, top);
}

void TForm::SetMenu(TMainMenu* menu) {
    window_->layout()->setMenuBar(menu->Bar());
    window_->adjustSize();
}

void TForm::ArrangeTabOrder() {
    std::vector<QWidget*> order;
    CollectFocusOrder(*this, order);
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm::Show() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TForm::Close() { window_->close(); }

}  // namespace platform
