/*
 * Builds menu items and reads whole files up to a size limit, reporting a failure through `error`,
 * which is left untouched on success.
 */
#include "workbench/window_helpers.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace {
constexpr qint64 kMaxFileBytes = 16 << 20;
}  // namespace

QAction* AddAction(QMenu* menu, const QString& caption, const QKeySequence& keys, std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, action, run);
    return action;
}

std::optional<std::string> ReadText(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": cannot be read: " + file.errorString();
        return std::nullopt;
    }
    // Asking for one byte past the limit tells a file of exactly 16 MiB, which is accepted, from a
    // larger one, without loading the rest.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        *error = path + ": larger than 16 MiB, too large to be read";
        return std::nullopt;
    }
    return bytes.toStdString();
}
