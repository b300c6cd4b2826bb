/*
 * Opens the modal boxes behind the Dialogs interface. Messages and errors share ShowBox, which
 * builds a dialog on the stack, fits it to its text, centres it and blocks in exec() until the
 * user closes it; the error differs by its stop icon. The About box is left to QMessageBox.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

namespace {

void ShowBox(const std::string& caption, const std::string& text, bool stopIcon) {
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(caption));
    box.setAccessibleName(QString::fromStdString(caption));
    box.setAccessibleDescription(QString::fromStdString(text));

    const QRect screen = box.screen()->availableGeometry();
    // Made without a parent, like the widgets below; adding them to the box's layout hands them to
    // the box, which deletes them with itself.
    auto* row = new QHBoxLayout;
    if (stopIcon) {
        auto* icon = new QLabel;
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
    }
    auto* message = new QLabel(QString::fromStdString(text));
    // Errors can quote what the user typed, and a label left to detect the format could render
    // "<b>" as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // One line where it fits; wrapped only past half the screen's width.
    const int lineWidth = message->fontMetrics().horizontalAdvance(message->text()) + 1;
    // A wrapping label may ask for less width than its line needs, hence the minimum. With 1920
    // pixels available, a lineWidth of 300 stays 300, while 2000 is held to 960 and wraps.
    message->setMinimumWidth(std::min(lineWidth, screen.width() / 2));
    message->setMaximumWidth(screen.width() / 2);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(message, 1);

    // One OK button; Enter presses it as the default, Escape closes the box the same way.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setIcon(QIcon());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* column = new QVBoxLayout(&box);
    column->addLayout(row);
    column->addWidget(buttons);
    // Ties the box to its layout's preferred size, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Must come before the move, which centres by the box's final size.
    box.adjustSize();
    box.move(screen.center() - box.rect().center());
    box.exec();
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& caption, const std::string& text) { ShowBox(caption, text, false); }

void QtDialogs::ShowError(const std::string& caption, const std::string& text) { ShowBox(caption, text, true); }

void QtDialogs::ShowAbout(const std::string& caption, const std::string& text) {
    QMessageBox::about(QApplication::activeWindow(), QString::fromStdString(caption), QString::fromStdString(text));
}

}  // namespace platform
