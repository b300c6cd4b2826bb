/*
 * Keeps windows within the part of the screen that panels leave free, counting the frame round
 * them. Before a window is shown its frame can only be guessed, so FitToScreen() sizes it by
 * FrameGuess() and leaves a filter that runs Settle() with the real frame after each showing.
 * ResizeWithinScreen() settles at once, and PlaceBeside() works from the guess alone.
 */
#include "workbench/shared/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The frame that a window manager puts round a window is known only once it is shown: until
// then, that of a window already framed, or a title bar's worth.
QMargins FrameGuess() {
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other->isVisible() && other->frameGeometry() != other->geometry())
            return {other->geometry().left() - other->frameGeometry().left(), other->geometry().top() - other->frameGeometry().top(),
                    other->frameGeometry().right() - other->geometry().right(),
                    other->frameGeometry().bottom() - other->geometry().bottom()};
    return {4, 30, 4, 4};
}

// With no screen at all the room is 65536 each way, so that in practice nothing is limited.
QRect Room(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

// Once the window is framed: smaller if the frame does not fit, then inside the screen.
void Settle(QWidget* window) {
    const QRect room = Room(window);
    QRect frame = window->frameGeometry();
    const QSize extra = frame.size() - window->size();
    // The minimum size wins over the room: a window that cannot shrink far enough stays too large,
    // and only its position is put right.
    const QSize most = (room.size() - extra).expandedTo(window->minimumSize());
    if (window->width() > most.width() || window->height() > most.height()) {
        window->resize(window->size().boundedTo(most));
        frame = window->frameGeometry();
    }
    // The 1 is added because QRect::right() is the last pixel inside. In a room from 0 to 639, a
    // frame 400 wide at 300 moves to 240. The left edge is applied last, so a frame wider than the
    // room starts at its left.
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top()) window->move(x, y);
}

class SettleWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The window is also the timers' context, so neither runs once it is destroyed. The
            // second pass catches a frame that comes later than the first.
            auto* window = static_cast<QWidget*>(watched);
            // The window manager frames the window a moment after it is mapped.
            QTimer::singleShot(0, window, [window] { Settle(window); });
            QTimer::singleShot(300, window, [window] { Settle(window); });
        }
        return false;
    }
};

}  // namespace

// Call it before the window is shown, as the filter waits for the Show event. In a room of 640 ×
// 512 with the guess of 4, 30, 4 and 4, at most 632 × 478 is left, so a wish for 800 × 400 becomes
// 632 × 400. The filter is the window's child and goes with it.
void FitToScreen(QWidget* window, QSize wanted) {
    const QMargins frame = FrameGuess();
    const QRect room = Room(window);
    const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    window->resize(wanted.boundedTo(most).expandedTo(window->minimumSizeHint().boundedTo(most)));
    window->installEventFilter(new SettleWhenShown(window));
}

void PlaceBeside(QWidget* window, const QWidget* other) {
    constexpr int kNarrowest = 360;
    const QRect room = Room(window), beside = other->frameGeometry();
    const QMargins frame = FrameGuess();
    const int right = room.right() - beside.right(), left = beside.left() - room.left();
    const int space = std::max(right, left) - frame.left() - frame.right();
    // Less than this beside the other window, after the frame, and both size and place stay as
    // they were.
    if (space < kNarrowest) return;
    const int width = std::min(window->width(), space);
    window->resize(width, window->height());
    const int x = right >= left ? beside.right() + 1 + frame.left() : beside.left() - width - frame.right();
    window->move(x, std::max(room.top() + frame.top(), beside.top() + frame.top()));
}

void ResizeWithinScreen(QWidget* window, QSize wanted) {
    const QRect room = Room(window);
    const QMargins guess = FrameGuess();
    // A visible window has a real frame to measure; a hidden one has only the guess.
    const QSize extra = window->isVisible() ? window->frameGeometry().size() - window->size()
                                            : QSize(guess.left() + guess.right(), guess.top() + guess.bottom());
    window->resize(wanted.boundedTo(room.size() - extra));
    Settle(window);
}
