#pragma once
// Answers the Qt message boxes that a window opens while this lives, as a user would click.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class BoxAnswerer {
public:
    // `button`: the standard button to click, or a text among the box's own buttons ("&Restore").
    explicit BoxAnswerer(QMessageBox::StandardButton button) : button_(button) { Start(); }
    explicit BoxAnswerer(const QString& text) : text_(text) { Start(); }
    ~BoxAnswerer() { timer_.stop(); }
    // The texts of the boxes answered, in order.
    const std::vector<std::string>& Seen() const { return seen_; }

private:
    void Start() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool()) return;
            box->setProperty("answered", true);
            seen_.push_back(box->text().toStdString());
            QAbstractButton* button = text_.isEmpty() ? box->button(button_) : nullptr;
            for (QAbstractButton* b : box->buttons())
                if (!text_.isEmpty() && b->text() == text_) button = b;
            if (button) button->click();
            else box->reject();
        });
        timer_.start();
    }
    QMessageBox::StandardButton button_ = QMessageBox::NoButton;
    QString text_;
    QTimer timer_;
    std::vector<std::string> seen_;
};
