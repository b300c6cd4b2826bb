#pragma once

#include <QDir>
#include <QString>

namespace recovery {

// Where unsaved work is kept aside: $XDG_STATE_HOME/logic-tester/recovery (~/.local/state/… by
// default). Inline, so that the main window can look there at its start without loading the
// module of the windows that keep work.
inline QString Folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + "/.local/state";
    return state + "/logic-tester/recovery";
}

// Whether anything may be kept there, without reading a file.
inline bool AnyKept() {
    QDir folder(Folder());
    return folder.exists() && !folder.entryList({"*.json"}, QDir::Files).isEmpty();
}

}  // namespace recovery
