#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "workbench/shared/recovery_folder.h"

class QWidget;

// Unsaved work kept aside in the user's state folder, so that a crash loses at most a few
// seconds of it. Each window with work keeps one file there, named by the process, and removes
// it once the work is saved or given up; what a dead process left is offered at the next start.
namespace recovery {

// One piece of kept work: a practice window's answers or a proof window's text.
struct Piece {
    QString path;    // the kept file itself
    QString kind;    // "practice" or "proof"
    QString origin;  // the file the work belongs to: the sheet, or the proof's own file; may be empty
    QByteArray text;
};

// What processes that are no longer running left behind.
QList<Piece> Orphans();
// Asks, when there are orphans, whether to restore them; restored work opens in new windows,
// marked unsaved. The pieces are removed once restored or discarded, kept when the user defers.
void Offer(QWidget* parent);

}  // namespace recovery
