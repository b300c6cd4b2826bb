#pragma once

#include <QByteArray>
#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// A menu item with its shortcut, shown in the menu, that runs `run`.
QAction* AddAction(QMenu* menu, const QString& caption, const QKeySequence& keys, std::function<void()> run);

// Writes `bytes` to `path` whole or not at all: beside it first, flushed, then put in its place,
// so a full disk or a crash leaves the old file as it was. On a fault, false, and `error` names
// the file and the system's reason.
bool SaveWhole(const QString& path, const QByteArray& bytes, QString* error);

// A sheet, answers or proof file, whole; on a fault, nothing, and `error` names the file and why.
std::optional<std::string> ReadText(const QString& path, QString* error);

// A box of help beside `parent`, which stays usable while it is open; `mono` for texts laid
// out in columns.
void ShowHelpBox(QWidget* parent, const QString& title, const QString& text, bool mono);

// Where a save dialog offers to write `name`: in the folder the user last saved to, else in
// `near` (the folder of the file the work came from), else in the user's documents; never
// merely where the program happened to be started.
QString SuggestedSavePath(const QString& name, const QString& near = {});
// Remembers the folder of a file just saved, for the next save dialog of any window.
void RememberSaveFolder(const QString& path);

// Escape closes `window` when `nothing_unsaved` says so; otherwise it stays open and its status
// bar says `why_not`, so that a stray Escape after a menu never costs the student their place.
void CloseOnEscapeWhenSaved(QMainWindow* window, std::function<bool()> nothing_unsaved, const QString& why_not);
