#include "platform/form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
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

QRect RoomOf(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Moves the window, frame included, as little as keeps it whole on its screen.
void KeepWhole(QWidget* window) {
    const QRect room = RoomOf(window), frame = window->frameGeometry();
    if (room.isEmpty()) return;
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top()) window->move(x, y);
}

}  // namespace

// A screen smaller than the window, as at a large scale factor on a small screen, gets the
// client area in a scroll area and a window that fits; on any larger screen nothing changes.
void TForm::FitOnScreen() {
    const QRect room = RoomOf(window_.get());
    if (room.isEmpty()) return;
    const QSize extra = window_->frameGeometry().size() - window_->size();
    const QSize most = room.size() - extra;
    if (window_->width() > most.width() || window_->height() > most.height()) {
        if (!scroll_) {
            scroll_ = new QScrollArea(window_.get());
            scroll_->setFrameShape(QFrame::NoFrame);
            scroll_->setWidgetResizable(true);
            scroll_->setFocusPolicy(Qt::NoFocus);
            window_->layout()->replaceWidget(client_, scroll_);
            scroll_->setWidget(client_);
        }
        // Room for the bar of the side that scrolls, so the other side need not scroll too.
        const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize wanted = window_->size() + QSize(window_->height() > most.height() ? bar : 0,
                                                     window_->width() > most.width() ? bar : 0);
        window_->resize(wanted.boundedTo(most));
    }
    KeepWhole(window_.get());
}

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
    FitOnScreen();
    window_->show();
    window_->raise();
    window_->activateWindow();
    // A window manager's frame is known only once the window is mapped and framed: moved
    // again then, if the frame reaches past the screen.
    QTimer::singleShot(300, window_.get(), [this] { FitOnScreen(); });
}

void TForm::Close() { window_->close(); }

}  // namespace platform
