/*
 * Takes a lock file named after the kept answers, such as 01.answers.lock, and returns it as an
 * object that holds the claim while it lives; on failure it returns null and leaves a sentence for
 * the user in `why`.
 */
#include "workbench/course/chapter_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::unique_ptr<ChapterLock> ChapterLock::Take(const QString& kept_answers, const QString& chapter, QString* why) {
    // A lock file cannot be made in a missing folder; if this fails, tryLock reports it below.
    QDir().mkpath(QFileInfo(kept_answers).absolutePath());
    std::unique_ptr<ChapterLock> lock(new ChapterLock(kept_answers + ".lock"));
    // Held as long as the window is open: a lock left by a program that ended is taken over.
    lock->file_.setStaleLockTime(0);
    // Zero means no waiting for a holder to finish.
    if (lock->file_.tryLock(0)) return lock;
    qint64 pid = 0;
    QString host, application;
    lock->file_.getLockInfo(&pid, &host, &application);
    if (lock->file_.error() == QLockFile::LockFailedError) {
        bool here = pid == QCoreApplication::applicationPid();
        *why = chapter + " is open in " + (here ? QString("another window of this logic-tester") : QString("another logic-tester (process %1)").arg(pid)) +
               ": work on it there, or close it there first, so that neither overwrites the other's answers.";
    } else {
        *why = chapter + ": the answers cannot be kept in " + QFileInfo(kept_answers).absolutePath() + " (no permission to write there).";
    }
    return nullptr;
}
