/*
 * Works out the course's two folders afresh at each call, creating nothing on disk.
 */
#include "workbench/course/course_folders.h"

#include <QCoreApplication>
#include <QDir>

QString CourseFolder() {
    for (const QString& folder : {QCoreApplication::applicationDirPath() + "/../share/logic-tester/course", QString(LOGIC_TESTER_SOURCE_COURSE)})
        if (!QDir(folder).entryList({"*.sheet"}, QDir::Files).isEmpty()) return QDir::cleanPath(folder);
    return {};
}

QString ProgressFolder() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME is ignored, as the XDG specification asks.
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + "/.local/share";
    return data + "/logic-tester/course";
}
