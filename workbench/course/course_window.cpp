/*
 * Shows the course as a tree of chapters and their exercises, and opens a practice window on the
 * one chosen. The constructor reads the sheets once; everything about progress is read anew from
 * the answers files by Refresh, which runs at the start, from the practice window's callback, when
 * that window is destroyed and after a reset. Tree rows, stored item data and `chapters_` share
 * the same indices, so their order must stay in step. At most one chapter is held open from here,
 * under a ChapterLock that is let go when its window is gone.
 */
#include "workbench/course/course_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "practice/answers_file.h"
#include "practice/grade_report.h"
#include "workbench/course/course_folders.h"
#include "workbench/practice/practice_window.h"
#include "workbench/shared/result_label.h"
#include "workbench/shared/screen_fit.h"
#include "workbench/shared/window_helpers.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The format's %v and %m are filled in by Qt from the value and maximum, so Refresh only sets
// numbers.
QProgressBar* Bar(const QString& name) {
    auto* bar = new QProgressBar;
    bar->setAccessibleName(name);
    bar->setFormat("%v of %m right");
    return bar;
}

}  // namespace

CourseWindow::CourseWindow(QWidget* parent)
    : QMainWindow(parent), tree_(new QTreeWidget), overall_(Bar("The whole course")), summary_(new ResultLabel("Course")) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Course - logic-tester");
    tree_->setObjectName("chapters");
    tree_->setAccessibleName("Chapters and exercises");
    tree_->setColumnCount(3);
    tree_->setHeaderLabels({"Exercise", "State", "Progress"});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    summary_->setObjectName("summary");
    summary_->setWordWrap(true);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* heading = new QLabel("&Chapters: Enter opens an exercise where you left it; your work is kept as you go.");
    heading->setBuddy(tree_);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(tree_, 1);
    layout->addWidget(overall_);
    layout->addWidget(summary_);
    setCentralWidget(central);
    BuildMenus();

    QString folder = CourseFolder();
    // Sorting by file name fixes the order of the chapters, and with it the indices used from here
    // on.
    for (const QString& name : QDir(folder).entryList({"*.sheet"}, QDir::Files, QDir::Name)) {
        QString error;
        std::optional<std::string> text = ReadText(folder + "/" + name, &error);
        // A sheet that cannot be read is passed over, so the indices count only the chapters that
        // loaded.
        if (!text) continue;
        Chapter chapter{folder + "/" + name, {}, *text, std::make_unique<practice::Sheet>(practice::ReadSheet(*text))};
        chapter.title = chapter.sheet->title.empty() ? QFileInfo(name).completeBaseName() : Q(chapter.sheet->title);
        chapters_.push_back(std::move(chapter));
    }
    for (std::size_t c = 0; c < chapters_.size(); ++c) {
        auto* item = new QTreeWidgetItem(tree_, {chapters_[c].title});
        item->setData(0, Qt::UserRole, int(c));
        // Each row carries its chapter index in UserRole and its exercise index in the role after
        // it; -1 marks a chapter's own row.
        item->setData(0, Qt::UserRole + 1, -1);
        for (std::size_t e = 0; e < chapters_[c].sheet->exercises.size(); ++e) {
            const practice::Exercise& exercise = chapters_[c].sheet->exercises[e];
            auto* child = new QTreeWidgetItem(item, {Q(practice::LineOf(exercise, chapters_[c].sheet->values, logic::Symbols::Logic))});
            child->setData(0, Qt::UserRole, int(c));
            child->setData(0, Qt::UserRole + 1, int(e));
        }
        // Refresh casts this cell's widget back to a QProgressBar, so nothing else may be put in
        // column 2 of a chapter's row.
        tree_->setItemWidget(item, 2, Bar(chapters_[c].title));
    }
    // Refresh leaves the summary alone when there are no chapters, so this message survives the
    // call below.
    if (chapters_.empty()) summary_->setText("No course is installed: its sheets are looked for in share/logic-tester/course.");
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        int chapter = item->data(0, Qt::UserRole).toInt(), exercise = item->data(0, Qt::UserRole + 1).toInt();
        // A chapter opens at the exercise last worked on in it.
        OpenExercise(chapter, exercise >= 0 ? exercise : LastExercise(chapter));
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    Refresh();
    // The course opens on the chapter last worked in.
    if (tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(std::min(LastChapter(), tree_->topLevelItemCount() - 1)));
    tree_->setFocus();
    FitToScreen(this, {760, 640});
}

void CourseWindow::BuildMenus() {
    QMenu* course = menuBar()->addMenu("C&ourse");
    AddAction(course, "&Open the exercise", QKeySequence(), [this] {
        // Sends the tree's own signal, so the menu and the Enter key take the same path; with no
        // current row nothing happens.
        if (QTreeWidgetItem* item = tree_->currentItem()) emit tree_->itemActivated(item, 0);
    });
    AddAction(course, "&Export progress\u2026", QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        QString folder = QFileDialog::getExistingDirectory(this, "Export progress: a folder for one answers file a chapter",
                                                           SuggestedSavePath("", {}));
        if (folder.isEmpty()) return;
        QStringList left_out;
        QStringList written = ExportProgress(folder, &left_out);
        QStringList names;
        for (const QString& path : written) names << QFileInfo(path).fileName();
        QString said = written.isEmpty() ? QString("No answers file was written to %1.").arg(folder)
                                         : QString("Written to %1: %2.").arg(folder, names.join(", "));
        // What was left out is said in the summary and again in a warning box, as a missing file
        // could otherwise go unnoticed.
        if (!left_out.isEmpty()) said += " Left out: " + left_out.join("; ") + ".";
        summary_->setText(said);
        if (!left_out.isEmpty()) QMessageBox::warning(this, "Export progress", said);
    });
    AddAction(course, "&Reset progress\u2026", QKeySequence(), [this] { Reset(true); });
    course->addSeparator();
    AddAction(course, "&Close", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    AddAction(course, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });
}

QString CourseWindow::KeptAnswers(const Chapter& chapter) const { return ProgressFileOf(chapter.file); }

namespace {

// Where the student last worked, kept beside the answers so that Reset progress forgets it too.
QString PlaceFile() { return ProgressFolder() + "/place.ini"; }
// QSettings cannot be copied; returning it by value works because the object is built directly in
// the caller.
QSettings Place() { return QSettings(PlaceFile(), QSettings::IniFormat); }
QString NameOf(const QString& sheet) { return QFileInfo(sheet).completeBaseName(); }

}  // namespace

// Stores the chapter by name and one exercise index for each chapter: exercise 3 of 01.sheet gives
// chapter=01 and exercise/01=3. A negative exercise leaves the earlier place as it was.
void CourseWindow::RememberPlace(int chapter, int exercise) {
    if (chapter < 0 || chapter >= int(chapters_.size()) || exercise < 0) return;
    QSettings place = Place();
    place.setValue("chapter", NameOf(chapters_[chapter].file));
    place.setValue("exercise/" + NameOf(chapters_[chapter].file), exercise);
}

// Looks the stored name up among the loaded chapters, so an added sheet does not shift the place;
// an unknown or missing name gives the first chapter.
int CourseWindow::LastChapter() const {
    QString name = Place().value("chapter").toString();
    for (int c = 0; c < int(chapters_.size()); ++c)
        if (NameOf(chapters_[c].file) == name) return c;
    return 0;
}

int CourseWindow::LastExercise(int chapter) const {
    if (chapter < 0 || chapter >= int(chapters_.size())) return 0;
    int exercise = Place().value("exercise/" + NameOf(chapters_[chapter].file), 0).toInt();
    // The stored index may come from a longer edition of the sheet; one past the end falls back to
    // the first exercise.
    return exercise >= 0 && exercise < int(chapters_[chapter].sheet->exercises.size()) ? exercise : 0;
}

// Tells why the kept answers cannot be used in full, or returns an empty string when they can or
// when there are none. Reading the file is not enough: it is also graded against the sheet, since
// an answer may be well formed and still be refused there.
QString CourseWindow::KeptFault(const Chapter& chapter) const {
    QString error;
    if (!QFileInfo::exists(KeptAnswers(chapter))) return {};
    std::optional<std::string> text = ReadText(KeptAnswers(chapter), &error);
    if (!text) return error;
    try {
        practice::AnswersFile answers = practice::ReadAnswers(*text);
        std::vector<std::string> warnings;
        practice::StudentGrade grade = practice::GradeAnswers(*chapter.sheet, answers, "", warnings);
        for (const practice::ExerciseGrade& g : grade.exercises)
            if (!g.refused.empty()) return Q(g.refused);
    } catch (const practice::AnswersError& e) {
        return (e.line() ? QString("line %1, column %2: ").arg(e.line()).arg(e.column()) : QString()) + Q(e.what());
    }
    return {};
}

// Recounts everything from the files on disk, not from an open practice window, so only kept work
// shows. It never changes an answers file.
void CourseWindow::Refresh() {
    int right_in_course = 0, in_course = 0;
    for (int c = 0; c < tree_->topLevelItemCount(); ++c) {
        Chapter& chapter = chapters_[c];
        QTreeWidgetItem* item = tree_->topLevelItem(c);
        practice::AnswersFile answers;
        QString error;
        bool damaged = false;
        // A chapter not yet started has no file; its answers stay empty and grade as not started.
        if (std::optional<std::string> text = ReadText(KeptAnswers(chapter), &error)) try {
                answers = practice::ReadAnswers(*text);
            } catch (const std::exception&) {
                // Said here and mended when the chapter is opened: the file stays as it is.
                damaged = true;
            }
        std::vector<std::string> warnings;
        practice::StudentGrade grade;
        try {
            grade = practice::GradeAnswers(*chapter.sheet, answers, "", warnings);
        } catch (const std::exception&) {
            // Answers that were read but cannot be graded count as none given, so one chapter
            // cannot stop the recount of the others.
            grade = practice::GradeAnswers(*chapter.sheet, {}, "", warnings);
        }
        int right = 0;
        for (int e = 0; e < item->childCount() && e < int(grade.exercises.size()); ++e) {
            const practice::ExerciseGrade& g = grade.exercises[e];
            // Only the full score counts as right: 2 points of 3 is "tried" and adds nothing to
            // the bar.
            bool done = g.answered && g.score == g.max;
            right += done;
            item->child(e)->setText(1, done ? "right" : g.answered ? "tried" : "not started");
        }
        auto* bar = static_cast<QProgressBar*>(tree_->itemWidget(item, 2));
        bar->setRange(0, item->childCount());
        bar->setValue(right);
        // The bar is drawn over its cell; the cell's own text is what a screen reader reads there.
        item->setText(2, QString("%1 of %2 right").arg(right).arg(item->childCount()));
        item->setData(2, Qt::AccessibleTextRole, QString("progress: %1 of %2 right").arg(right).arg(item->childCount()));
        item->setText(1, damaged ? QString("its kept answers cannot be read; open the chapter to set them aside")
                                 : QString("%1 of %2 right").arg(right).arg(item->childCount()));
        right_in_course += right;
        in_course += item->childCount();
    }
    // QProgressBar shows a busy animation for a range of 0 to 0, hence a maximum of at least 1
    // when the course has no exercises.
    overall_->setRange(0, std::max(1, in_course));
    overall_->setValue(right_in_course);
    if (!chapters_.empty())
        summary_->setText(QString("The course: %1 of %2 exercises right, in %3 chapters.").arg(right_in_course).arg(in_course).arg(chapters_.size()));
}

// Replaces the open practice window with one on this chapter. Returns null, with no new window,
// when the index is out of range, the old window refuses to close, the chapter is locked
// elsewhere, or damaged answers cannot be moved aside.
PracticeWindow* CourseWindow::OpenExercise(int chapter, int exercise) {
    if (chapter < 0 || chapter >= int(chapters_.size())) return nullptr;
    if (practice_ && !practice_->close()) return nullptr;  // its work is kept first
    // The closed window may be destroyed only later. Its lock is let go now, or reopening the same
    // chapter would run into it; clearing the owner keeps the late signal from touching the next
    // lock.
    lock_.reset();
    lock_owner_ = nullptr;
    const Chapter& c = chapters_[chapter];
    QString kept = KeptAnswers(c), why;
    // Taken before the kept answers are looked at, as they may be renamed below. Until it moves
    // into `lock_`, each early return releases it.
    std::unique_ptr<ChapterLock> lock = ChapterLock::Take(kept, c.title, &why);
    if (!lock) {
        summary_->setText(why);
        QMessageBox::warning(this, "Course", why);
        return nullptr;
    }
    // Kept answers that cannot all be read are moved aside, never written over: what can be
    // read opens, and is kept anew.
    QString open_from = kept, aside;
    if (QString fault = KeptFault(c); !fault.isEmpty()) {
        aside = DamagedNameFor(kept);
        // QFile::rename does not replace an existing file, so an earlier damaged copy cannot be
        // lost.
        if (!QFile::rename(kept, aside)) {
            why = c.title + ": its kept answers cannot be read (" + fault + ") nor set aside; nothing is written over them.";
            summary_->setText(why);
            QMessageBox::warning(this, "Course", why);
            return nullptr;
        }
        open_from = aside;
        why = c.title + ": the kept answers could not all be read (" + fault + "). They are kept as " + aside +
              "; what could be read is open, and kept anew.";
    }
    auto* window = new PracticeWindow;
    // The chapter's sheet first: the kept answers are then read against it, whatever it names.
    window->OpenSheet(c.file);
    if (QFileInfo::exists(open_from)) window->OpenAnswers(open_from);
    // Keeping goes to `kept` even when the answers came from the file set aside, which stays as it
    // was.
    window->KeepIn(kept, [this, chapter, window] {
        RememberPlace(chapter, window->CurrentExercise());
        Refresh();
    });
    window->SelectExercise(exercise);
    window->show();
    window->activateWindow();
    practice_ = window;
    lock_ = std::move(lock);
    lock_owner_ = window;
    // The pointer is only compared, never used as a window: by the time of this signal the derived
    // parts are already destroyed.
    connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        if (gone == lock_owner_) {
            lock_.reset();
            lock_owner_ = nullptr;
        }
        Refresh();
    });
    if (!aside.isEmpty()) {
        // The rename left no kept file, so what could be read is saved at once instead of waiting
        // for the student's next change.
        window->SaveAnswers(kept);
        summary_->setText(why);
        QMessageBox::warning(window, "Course", why);
    }
    return window;
}

// Returns false only when the user declines; with `ask` false it goes ahead without a question.
bool CourseWindow::Reset(bool ask) {
    if (ask && QMessageBox::question(this, "Reset progress", "Forget every answer you gave in the course? This cannot be undone.",
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The window is closed before the files are removed; one still open could write its answers
    // back. Its modified mark is cleared first, as this work is to be forgotten.
    if (practice_) {
        practice_->setWindowModified(false);
        practice_->close();
    }
    // A chapter without kept answers is no error here. Copies set aside as damaged have other
    // names and remain.
    for (const Chapter& chapter : chapters_) QFile::remove(KeptAnswers(chapter));
    QFile::remove(PlaceFile());
    Refresh();
    return true;
}

// Writes a copy of each started chapter's answers into `folder` and returns the paths written. One
// chapter's failure does not stop the rest: it goes into `left_out` with its reason, if the caller
// passed a list. The kept files themselves are not changed.
QStringList CourseWindow::ExportProgress(const QString& folder, QStringList* left_out) {
    QStringList written, out;
    for (const Chapter& chapter : chapters_) {
        if (!QFileInfo::exists(KeptAnswers(chapter))) continue;  // not started: nothing to hand in
        QString error;
        std::optional<std::string> text = ReadText(KeptAnswers(chapter), &error);
        if (!text) {
            out << chapter.title + " (its kept answers cannot be read: " + error + ")";
            continue;
        }
        try {
            practice::AnswersFile answers = practice::ReadAnswers(*text);
            answers.sheet = QFileInfo(chapter.file).fileName().toStdString();  // beside the sheet a teacher grades with
            QString base = QFileInfo(chapter.file).completeBaseName();
            // A slash in the student's name would be taken for a folder: for 01.sheet, "A/B" gives
            // "01 - A-B.answers", and no name gives "01.answers".
            QString name = answers.student.empty() ? base : base + " - " + Q(answers.student).replace('/', '-');
            QString path = folder + "/" + name + ".answers";
            if (SaveWhole(path, QByteArray::fromStdString(practice::WriteAnswers(answers)), &error)) written << path;
            else out << chapter.title + " (" + error + ")";
        } catch (const practice::AnswersError& e) {
            out << chapter.title + " (its kept answers cannot be read: " + Q(e.what()) + "; open the chapter to set them aside)";
        }
    }
    if (left_out) *left_out = out;
    return written;
}
