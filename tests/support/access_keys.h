#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <map>

// Every access key of a window's menus, labelled fields and buttons is its own; returns how
// many there are, so a test also sees that they were found at all.
inline size_t ExpectUniqueAccessKeys(QMainWindow* window) {
    std::map<QChar, QString> taken;
    auto take = [&](const QString& text) {
        int at = text.indexOf('&');
        if (at < 0 || at + 1 >= text.size()) return;
        QChar key = text.at(at + 1).toLower();
        EXPECT_FALSE(taken.contains(key)) << text.toStdString() << " and " << taken[key].toStdString();
        taken[key] = text;
    };
    for (QAction* menu : window->menuBar()->actions()) take(menu->text());
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy()) take(label->text());
    for (QPushButton* button : window->findChildren<QPushButton*>()) take(button->text());
    return taken.size();
}
