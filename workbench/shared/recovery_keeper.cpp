/*
 * Writes a modified window's work to one JSON file after a delay and removes that file once the
 * window is unmodified. Changed() starts the timer, which leads to KeepNow(); the event filter
 * leads to Forget(). Both stop the timer first, so no delayed write follows them.
 */
#include "workbench/shared/recovery_keeper.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <unistd.h>

#include "workbench/shared/recovery_folder.h"
#include "workbench/shared/window_helpers.h"

namespace {
// Together with the pid, tells apart the files of several windows in one process.
int next_keeper = 0;
}  // namespace

RecoveryKeeper::RecoveryKeeper(const QString& kind, std::function<QString()> origin, std::function<QByteArray()> text,
                               QWidget* window)
    : QObject(window), window_(window), kind_(kind), origin_(std::move(origin)), text_(std::move(text)) {
    path_ = recovery::Folder() + QString("/%1-%2-%3.json").arg(kind).arg(::getpid()).arg(++next_keeper);
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { KeepNow(); });
    window_->installEventFilter(this);
}

bool RecoveryKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::ModifiedChange && !window_->isWindowModified()) Forget();
    // Only watches: the window still gets the event.
    return false;
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::Changed() {
    // A running timer is not restarted, so steady typing cannot put off the write.
    if (!timer_.isActive()) timer_.start();
}

void RecoveryKeeper::KeepNow() {
    timer_.stop();
    if (!window_->isWindowModified()) return Forget();  // saved, or never changed
    QJsonObject object{{"kind", kind_}, {"origin", origin_()}, {"text", QString::fromUtf8(text_())}};
    QDir().mkpath(recovery::Folder());
    QString error;
    // A failure here is not the user's to act on: the work is still in the window.
    SaveWhole(path_, QJsonDocument(object).toJson(QJsonDocument::Compact), &error);
}

void RecoveryKeeper::Forget() {
    timer_.stop();
    QFile::remove(path_);
}
