/*
 * Finds work that ended processes left in the recovery folder and brings it back into windows.
 * Orphans() scans the kept files, passes over those of a running process, deletes those with
 * nothing to restore and returns the rest as pieces. Offer() asks once about the whole list, then
 * handles the pieces one by one. A piece's file is deleted last, after a window has taken the work
 * or the user has discarded it, so a practice sheet that can't be locked or reopened keeps its
 * file.
 */
#include "workbench/recovery.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>

#include <csignal>
#include <unistd.h>

#include "workbench/course/chapter_lock.h"
#include "workbench/course/course_folders.h"
#include "workbench/practice/practice_window.h"
#include "workbench/proof/proof_window.h"
#include "workbench/tree/tree_window.h"
#include "workbench/shared/window_helpers.h"

namespace recovery {

namespace {

// The process that kept a file: its name is KIND-PID-N.json.
bool KeptByLiveProcess(const QString& name) {
    // "proof-1234-2.json" splits into "proof", "1234" and "2", so the process is 1234. A name with
    // more or fewer parts, or whose middle part is not a positive number, belongs to no live
    // process, and Orphans() goes on to look inside the file.
    QStringList parts = QFileInfo(name).completeBaseName().split('-');
    bool number = false;
    qint64 pid = parts.size() == 3 ? parts[1].toLongLong(&number) : 0;
    if (!number || pid <= 0) return false;
    // Signal 0 is not delivered; kill() just reports whether the process could be signalled. This
    // process's own files count as live, so its open windows are not offered their own work.
    return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0;
}

}  // namespace

QList<Piece> Orphans() {
    QList<Piece> pieces;
    QDir folder(Folder());
    for (const QFileInfo& info : folder.entryInfoList({"*.json"}, QDir::Files, QDir::Name)) {
        if (KeptByLiveProcess(info.fileName())) continue;
        QString error;
        std::optional<std::string> bytes = ReadText(info.filePath(), &error);
        // Bytes that don't parse give an empty object, whose kind is empty, so the test below
        // catches them too.
        QJsonObject object = bytes ? QJsonDocument::fromJson(QByteArray::fromStdString(*bytes)).object() : QJsonObject();
        QString kind = object.value("kind").toString();
        if (kind != "practice" && kind != "proof" && kind != "tree") {
            QFile::remove(info.filePath());  // not ours, or cut short: nothing to restore
            continue;
        }
        QString origin = object.value("origin").toString();
        // A course keeps its own work within a moment of each change: kept work older than the
        // course's file is already in it, and restoring it would put older answers back.
        QFileInfo course(kind == "practice" ? KeptAnswersOf(origin) : QString());
        // Equal times count as already saved in the course, so a tie keeps the course's answers.
        if (course.exists() && course.lastModified() >= info.lastModified()) {
            QFile::remove(info.filePath());
            continue;
        }
        pieces.push_back({info.filePath(), kind, origin, object.value("text").toString().toUtf8()});
    }
    return pieces;
}

void Offer(QWidget* parent) {
    QList<Piece> pieces = Orphans();
    if (pieces.isEmpty()) return;
    QStringList names;
    for (const Piece& p : pieces)
        names << (p.kind == "practice" ? "answers to " : p.kind == "tree" ? "a truth tree " : "a proof ") +
                     (p.origin.isEmpty() ? QString("not yet saved") : QFileInfo(p.origin).fileName());
    QMessageBox box(QMessageBox::Question, "Restore unsaved work",
                    "logic-tester ended without saving this work:\n\n" + names.join("\n") + "\n\nRestore it?",
                    QMessageBox::NoButton, parent);
    QPushButton* restore = box.addButton("&Restore", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("&Discard", QMessageBox::DestructiveRole);
    box.addButton("&Later", QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.exec();
    // Later, or closing the box, returns before the loop, so the kept files stay and are offered
    // again.
    if (box.clickedButton() != restore && box.clickedButton() != discard) return;
    for (const Piece& p : pieces) {
        if (box.clickedButton() == restore) {
            if (p.kind == "practice" && !KeptAnswersOf(p.origin).isEmpty()) {
                // A course's work goes back into the course, where it is kept as it was before.
                QString kept = KeptAnswersOf(p.origin), why;
                // The lock is taken before a window exists, so a course that can't be locked costs
                // nothing but the message, and its piece stays on disk.
                std::unique_ptr<ChapterLock> lock = ChapterLock::Take(kept, QFileInfo(p.origin).completeBaseName(), &why);
                if (!lock) {
                    QMessageBox::warning(parent, "Restore unsaved work", why + " The unsaved work stays kept for the next start.");
                    continue;
                }
                auto* window = new PracticeWindow;
                window->show();
                // Leaving here skips the removal at the loop's end and lets the unique_ptr drop
                // the lock.
                if (!window->Restore(p.text, p.origin)) continue;
                window->KeepIn(kept, {});
                window->SaveAnswers(kept);
                // The window becomes the lock's owner, so the lock lasts as long as the window and
                // not just to the end of this block.
                lock.release()->setParent(window);
            } else if (p.kind == "practice") {
                auto* window = new PracticeWindow;
                window->show();
                // Kept until its sheet can be opened again: the window says what stopped it.
                if (!window->Restore(p.text, p.origin)) continue;
            } else if (p.kind == "tree") {
                auto* window = new TreeWindow;
                window->Restore(QString::fromUtf8(p.text), p.origin);
                window->show();
            } else {
                auto* window = new ProofWindow;
                window->Restore(QString::fromUtf8(p.text), p.origin);
                window->show();
            }
        }
        // Reached after a discard or a completed restore; the failing practice paths have already
        // gone on to the next piece.
        QFile::remove(p.path);
    }
}

}  // namespace recovery
