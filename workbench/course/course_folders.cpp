/*
 * Works out paths only: nothing here creates a folder or writes a file, so callers must do that
 * themselves.
 */
#include "workbench/course/course_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString CourseFolder() {
    // The first folder that holds a sheet wins, so an installed course hides the source one.
    for (const QString& folder : {QCoreApplication::applicationDirPath() + "/../share/logic-tester/course", QString(LOGIC_TESTER_SOURCE_COURSE)})
        if (!QDir(folder).entryList({"*.sheet"}, QDir::Files).isEmpty()) return QDir::cleanPath(folder);
    return {};
}

QString ProgressFileOf(const QString& chapter) { return ProgressFolder() + "/" + QFileInfo(chapter).completeBaseName() + ".answers"; }

QString KeptAnswersOf(const QString& sheet) {
    QString course = CourseFolder();
    // Both sides are made absolute and cleaned, so a relative path or one with ".." still matches.
    if (course.isEmpty() || QDir::cleanPath(QFileInfo(sheet).absolutePath()) != QDir::cleanPath(QDir(course).absolutePath())) return {};
    return ProgressFileOf(sheet);
}

QString DamagedNameFor(const QString& kept) {
    // Eight is the length of ".answers": 01.answers gives 01.damaged.answers, then
    // 01.damaged-2.answers.
    QString base = kept.endsWith(".answers") ? kept.left(kept.size() - 8) : kept;
    QString name = base + ".damaged.answers";
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QString(".damaged-%1.answers").arg(n);
    return name;
}

QString ProgressFolder() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as if it were unset.
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + "/.local/share";
    return data + "/logic-tester/course";
}
