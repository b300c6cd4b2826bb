#include "workbench/course/course_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString CourseFolder() {
    for (const QString& folder : {QCoreApplication::applicationDirPath() + "/../share/logic-tester/course", QString(LOGIC_TESTER_SOURCE_COURSE)})
        if (!QDir(folder).entryList({"*.sheet"}, QDir::Files).isEmpty()) return QDir::cleanPath(folder);
    return {};
}

QString KeptAnswersOf(const QString& sheet) {
    QFileInfo info(sheet);
    QString course = CourseFolder();
    if (course.isEmpty() || QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(QDir(course).absolutePath())) return {};
    return ProgressFolder() + "/" + info.completeBaseName() + ".answers";
}

QString DamagedNameFor(const QString& kept) {
    QString base = kept.endsWith(".answers") ? kept.left(kept.size() - 8) : kept;
    QString name = base + ".damaged.answers";
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QString(".damaged-%1.answers").arg(n);
    return name;
}

QString ProgressFolder() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + "/.local/share";
    return data + "/logic-tester/course";
}
