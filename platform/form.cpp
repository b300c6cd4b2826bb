#include "platform/form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "platform/application.h"
#include "platform/menu.h"

namespace platform {

namespace {

// Tells the form when its window is closed, whoever closes it.
class CloseWatch : public QObject {
public:
    explicit CloseWatch(TForm& form) : form_(form) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && form_.OnClose)
            Application().HandleEvent([this] { form_.OnClose(&form_); });
        return false;
    }

private:
    TForm& form_;
};

void CollectFocusOrder(const TControl& container, std::vector<QWidget*>& order) {
    std::vector<TControl*> children = container.Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    for (const TControl* child : children) {
        for (QWidget* w : child->FocusWidgets()) order.push_back(w);
        CollectFocusOrder(*child, order);
    }
}

// Moves the window, frame included, as little as keeps it whole on its screen; where it is
// larger than the screen, its top left corner (title bar and menu) stays on it.
void KeepWhole(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry(), frame = window->frameGeometry();
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top()) window->move(x, y);
}

}  // namespace

TForm::TForm() : TControl(nullptr, new QWidget), window_(new QWidget), client_(Widget()) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
    closeWatch_ = std::make_unique<CloseWatch>(*this);
    window_->installEventFilter(closeWatch_.get());
}

TForm::~TForm() {
    // Hidden first: hiding a shown window lays out and repaints its children, which must
    // not happen while their controls are half gone. Then the controls go, last made first.
    window_->removeEventFilter(closeWatch_.get());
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
    // The place the layout gives, moved only as far as it takes to be whole on the screen,
    // as at a large scale factor, where the screen is smaller in the layout's pixels.
    KeepWhole(window_.get());
    window_->show();
    window_->raise();
    window_->activateWindow();
    // A window manager's frame is known only once the window is mapped and framed: moved
    // again then, if the frame reaches past the screen.
    QTimer::singleShot(300, window_.get(), [window = window_.get()] { KeepWhole(window); });
}

void TForm::Close() { window_->close(); }

}  // namespace platform
