/*
 * Opens real modal boxes, reads what they show while they are up, and closes them with a key.
 * Showing a box blocks the caller, so a timer set going beforehand does the reading from inside
 * the box's own event loop and leaves its findings in a plain record for the tests to check. A
 * QApplication must exist before these tests run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "platform/dialogs.h"

namespace {

// What the open box showed, read while it was open; then the given key closes it.
struct Seen {
    bool opened = false;
    QString caption;
    QStringList texts;
    int pictures = 0;
    int buttons = 0;
    QRect geometry;
    int widestText = 0;
    int textLines = 0;
};

Seen ShowAndClose(bool error, const std::string& text, Qt::Key key) {
    Seen seen;
    // Looks for the box until it is up, then reads it and presses the key.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        // Stopped before anything is read: the pictures are counted up and the texts appended, so
        // a second pass would double them.
        poll.stop();
        seen.opened = true;
        seen.caption = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) ++seen.pictures;
            if (!label->text().isEmpty()) {
                seen.texts << label->text();
                seen.widestText = std::max(seen.widestText, label->width());
                // Whole lines by integer division: a label 34 pixels high with a line spacing of
                // 17 gives 2. With several text labels the last one decides.
                seen.textLines = label->height() / label->fontMetrics().lineSpacing();
            }
        }
        seen.buttons = int(box->findChildren<QPushButton*>().size());
        // The frame is included, so the centre checked later is that of the whole window, title
        // bar and all.
        seen.geometry = box->frameGeometry();
        QTest::keyClick(box, key);
    });
    // An interval of 0 fires whenever the event loop is free, but nothing fires until the box
    // below starts its loop. Started after the show call, the timer would come too late to close
    // the box.
    poll.start(0);
    platform::QtDialogs dialogs;
    if (error)
        dialogs.ShowError("logic-tester", text);
    else
        dialogs.ShowMessage("logic-tester", text);
    return seen;  // reached only once the box has closed
}

TEST(Boxes, PlainMessageHasNoIconOneButtonAndClosesOnEnterOrEscape) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const Seen seen = ShowAndClose(false, "Arguement of the function Neg can be only 0 or 1!", key);
        // ASSERT, since the other fields hold only their defaults when no box was read.
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.caption, "logic-tester");
        EXPECT_EQ(seen.texts, QStringList{"Arguement of the function Neg can be only 0 or 1!"});
        EXPECT_EQ(seen.pictures, 0);
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_EQ(seen.textLines, 1) << "a short message is not wrapped";
    }
}

TEST(Boxes, ErrorReportShowsTheStopIcon) {
    const Seen seen = ShowAndClose(true, "Range check error.", Qt::Key_Return);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.caption, "logic-tester");
    EXPECT_EQ(seen.texts, QStringList{"Range check error."});
    EXPECT_EQ(seen.pictures, 1);
    EXPECT_EQ(seen.buttons, 1);
}

TEST(Boxes, AreCentredOnTheScreenAndWrapLongTextsAtHalfItsWidth) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string longText;
    // 660 characters in all, meant to need several lines.
    for (int i = 0; i < 60; ++i) longText += "many words ";
    const Seen seen = ShowAndClose(false, longText, Qt::Key_Escape);
    ASSERT_TRUE(seen.opened);
    EXPECT_LE(seen.widestText, screen.width() / 2);
    // Lines break between words, so the label may fall a little short of the limit: on a screen
    // 800 pixels wide, 360 to 400 is accepted.
    EXPECT_GE(seen.widestText, screen.width() / 2 - 40) << "wrapped narrower than half the screen";
    EXPECT_GT(seen.textLines, 1);
    // Two pixels of slack, because halving odd widths and heights rounds.
    EXPECT_LE(std::abs(seen.geometry.center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(seen.geometry.center().y() - screen.center().y()), 2);
}

}  // namespace
