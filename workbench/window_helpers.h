#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;

// A menu item with its shortcut, shown in the menu, that runs `run`.
QAction* AddAction(QMenu* menu, const QString& caption, const QKeySequence& keys, std::function<void()> run);

// A sheet, answers or proof file, whole; past 16 MiB no such file is real. On a fault, nothing,
// and `error` says what.
std::optional<std::string> ReadText(const QString& path, QString* error);
