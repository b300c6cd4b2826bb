#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "practice/sheet.h"
#include "workbench/course/chapter_lock.h"

class PracticeWindow;
class QLabel;
class QProgressBar;
class QTreeWidget;

// The course: its chapters in order, each exercise marked not started, tried or right by the
// student's kept answers, a progress bar for each chapter and for the whole. Enter opens an
// exercise in a practice window, where it was left; the work is kept as it is done.
class CourseWindow : public QMainWindow {
public:
    explicit CourseWindow(QWidget* parent = nullptr);

    // Reads every chapter's answers again and shows where the student stands.
    void Refresh();
    // Opens a chapter in a practice window at one of its exercises.
    PracticeWindow* OpenExercise(int chapter, int exercise);
    // Forgets every answer to the course, asking first; true when it was done.
    bool Reset(bool ask);
    // Writes one answers file a chapter into `folder`, to hand in; the files written, and in
    // `left_out` each chapter with answers that was not written, with why.
    QStringList ExportProgress(const QString& folder, QStringList* left_out = nullptr);
    QTreeWidget* Chapters() const { return tree_; }
    QProgressBar* Overall() const { return overall_; }

private:
    struct Chapter {
        QString file, title;
        std::string text;
        std::unique_ptr<practice::Sheet> sheet;
    };
    QString KeptAnswers(const Chapter& chapter) const;
    // Where the student last worked: the chapter, and in each chapter the exercise.
    void RememberPlace(int chapter, int exercise);
    int LastChapter() const;
    int LastExercise(int chapter) const;
    // Why a chapter's kept answers cannot all be read, in words; empty when they can.
    QString KeptFault(const Chapter& chapter) const;
    void BuildMenus();

    std::vector<Chapter> chapters_;
    QTreeWidget* tree_;
    QProgressBar* overall_;
    QLabel* summary_;
    QPointer<PracticeWindow> practice_;
    std::unique_ptr<ChapterLock> lock_;   // the chapter open in practice_
    const QObject* lock_owner_ = nullptr;
};
