#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// The right to write a chapter's kept answers: one program, one window, at a time. Two windows
// on one chapter would each save their whole state over the other's answers.
// A QObject, so that a window may own it and let it go when it is deleted.
class ChapterLock : public QObject {
public:
    // The lock beside the kept answers; nothing, with why in words, when another window of this
    // or another logic-tester holds it.
    static std::unique_ptr<ChapterLock> Take(const QString& kept_answers, const QString& chapter, QString* why);

private:
    explicit ChapterLock(const QString& path) : file_(path) {}
    QLockFile file_;
};
