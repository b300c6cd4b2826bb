// A student's work is never lost: saves are whole or leave the old file, unsaved work is asked
// about before it goes, and what a crash interrupts is kept aside and offered back.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <random>

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/box_answerer.h"
#include "workbench/course/course_folders.h"
#include "workbench/practice/practice_window.h"
#include "workbench/proof/proof_window.h"
#include "workbench/recovery.h"
#include "workbench/shared/recovery_keeper.h"

namespace {

// Drives real practice and proof windows through failed saves, closing questions and simulated
// crashes, then judges them by the bytes on disk, the window's modified flag and the questions
// asked. The fixture starts each test with cleared settings, an empty recovery folder and a
// two-exercise sheet in a temporary folder, and closes the windows afterwards. Message boxes are
// answered by a BoxAnswerer set up before the action that raises them; its Seen list tells what
// was asked. A crash is imitated by putting the pid of a finished process into a recovery file's
// name, because work kept by a running process is not offered.
const char* kSheet = "title: Week 3\n1.1 table: A -> B\n1.2 table: A & B\n";

// A file that cannot be opened reads as "(missing)", so a comparison against it fails with a
// telling value and cannot pass for an empty file.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Replaces whatever the file held; the bytes are flushed when the QFile goes out of scope at the
// return. The ASSERT leaves only this helper, so the calling test still runs on after a failure
// here.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes past `bytes` fail as on a full disk (EFBIG, with its signal ignored), even for root.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard one keeps its old value, so the destructor may
    // raise the limit again without privileges. The signal is ignored first, as its default action
    // would end the whole test process at the first write that is too long. The limit holds for
    // every file the process writes meanwhile.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old handler returns, so no write can meet the signal in
    // between.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int);
};

class KeepingWork : public testing::Test {
protected:
    void SetUp() override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "practice").clear();
        // Pieces left by an earlier test would otherwise be counted and offered in this one.
        QDir(recovery::Folder()).removeRecursively();
        ASSERT_TRUE(folder.isValid());
        WriteFile(folder.filePath("week3.sheet"), kSheet);
    }
    void TearDown() override {
        // Windows a test leaves unsaved ask before they close; without an answer the box would
        // wait for a user.
        BoxAnswerer discard(QMessageBox::Discard);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<PracticeWindow*>(w) || dynamic_cast<ProofWindow*>(w)) w->close();
        // Deferred deletions wait for the event loop, which does not run between tests, so they
        // are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PracticeWindow* OpenPractice() {
        auto* window = new PracticeWindow;
        window->show();
        // EXPECT, not ASSERT, because gtest's ASSERT macros only compile in functions that return
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(window->OpenSheet(folder.filePath("week3.sheet")));
        return window;
    }
    // Writes T down the first formula column, as a student does.
    void TypeCells(PracticeWindow* window) {
        auto* table = window->findChild<QTableView*>("table");
        table->setFocus();
        // Columns 0 and 1 are the given letters A and B, so 2 is the first one to fill in.
        table->setCurrentIndex(table->model()->index(0, 2));
        // The cursor moves down after each key: T goes to row 0 and F to row 1, the right values
        // of A -> B for T,T and T,F.
        QTest::keyClicks(table, "TF");
    }
    std::vector<std::string> Findings(PracticeWindow* window) {
        std::vector<std::string> lines;
        auto* list = window->findChild<QListWidget*>("findings");
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    QTemporaryDir folder;
};

TEST_F(KeepingWork, AFailedSaveLeavesTheOldFileAndTheWorkUnsaved) {
    QString answers = folder.filePath("me.answers"), proof = folder.filePath("me.proof");
    QByteArray old_answers = "{\"sheet\": \"week3.sheet\", \"answers\": []}\n", old_proof = "proof: A |- A\nA :PR\n";
    WriteFile(answers, old_answers);
    WriteFile(proof, old_proof);

    PracticeWindow* practice = OpenPractice();
    TypeCells(practice);
    ASSERT_TRUE(practice->isWindowModified());
    auto* proof_window = new ProofWindow;
    proof_window->show();
    // The proof alone is 20 bytes and would fit under the limit of 100 set below; the spaces take
    // it far past.
    proof_window->SetText(QString("proof: A |- A\nA :PR\n") + QString(" ").repeated(20000));
    ASSERT_TRUE(proof_window->isWindowModified());
    {
        // The limit ends with this block, so the saves repeated further down have room again.
        FileSizeLimit full(100);
        EXPECT_FALSE(practice->SaveAnswers(answers));
        EXPECT_FALSE(proof_window->Save(proof));
    }
    EXPECT_EQ(Bytes(answers), old_answers);
    EXPECT_EQ(Bytes(proof), old_proof);
    EXPECT_TRUE(practice->isWindowModified());
    EXPECT_TRUE(proof_window->isWindowModified());
    std::vector<std::string> findings = Findings(practice);
    ASSERT_FALSE(findings.empty());
    // "File too large" is the system's own text for EFBIG, so the finding must pass on the real
    // cause of the failure.
    EXPECT_EQ(findings[0], (answers + ": cannot be written: File too large").toStdString());
    EXPECT_EQ(proof_window->findChild<QLabel*>("summary")->text(), "Not saved: " + proof + ": cannot be written: File too large");
    // The patterns need something after the suffix: a temporary file such as me.answers.abc would
    // match, me.answers itself does not.
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.answers.*", "*.proof.*"}, QDir::Files).isEmpty()) << "nothing left beside";

    // With room again the same saves go through and the windows are saved.
    EXPECT_TRUE(practice->SaveAnswers(answers));
    EXPECT_TRUE(proof_window->Save(proof));
    EXPECT_FALSE(practice->isWindowModified());
    EXPECT_FALSE(proof_window->isWindowModified());
    // The old file ended right after the second line, so the four spaces prove that the new text
    // was written.
    EXPECT_TRUE(Bytes(proof).startsWith("proof: A |- A\nA :PR\n    "));
}

TEST_F(KeepingWork, UnsavedAnswersAreAskedAboutBeforeAnythingReplacesThem) {
    PracticeWindow* practice = OpenPractice();
    TypeCells(practice);
    struct Way {
        const char* name;
        QKeySequence keys;
    };
    const Way ways[] = {{"Open sheet", QKeySequence::Open},
                        {"Open answers", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                        {"New exercise", QKeySequence::New},
                        {"Close", QKeySequence(Qt::CTRL | Qt::Key_W)},
                        {"Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    // Cancel must leave the window open and unsaved, which is why one window can serve all five
    // rounds.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        BoxAnswerer cancel(QMessageBox::Cancel);
        QApplication::setActiveWindow(practice);
        QTest::keySequence(practice, way.keys);
        QTest::qWait(20);
        // Exactly one question: none would mean the work could go unasked, two that the user is
        // asked twice. The ASSERT also guards the index below.
        ASSERT_EQ(cancel.Seen().size(), 1u);
        EXPECT_EQ(cancel.Seen()[0], "Your answers are not saved. Save them first?");
        EXPECT_TRUE(practice->isVisible());
        EXPECT_TRUE(practice->isWindowModified());
    }
    // Discard lets Close go; nothing is asked of a window with nothing unsaved.
    QPointer<PracticeWindow> closed = practice;
    {
        BoxAnswerer discard(QMessageBox::Discard);
        practice->close();
        EXPECT_EQ(discard.Seen().size(), 1u);
    }
    // Closing only schedules the deletion. Once it is carried out here, the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

TEST_F(KeepingWork, AStandaloneProofAsksBeforeOpenAsBeforeClose) {
    auto* window = new ProofWindow;
    window->show();
    QApplication::setActiveWindow(window);
    // Typing makes the proof unsaved. This window was made directly, not by a practice window, so
    // it has to ask about its text itself.
    QTest::keyClicks(window->findChild<QPlainTextEdit*>("proof"), "A :R 1");
    BoxAnswerer cancel(QMessageBox::Cancel);
    QTest::keySequence(window, QKeySequence::Open);
    QTest::qWait(20);
    ASSERT_EQ(cancel.Seen().size(), 1u);
    EXPECT_EQ(cancel.Seen()[0], "The proof is not saved. Save it first?");
    EXPECT_TRUE(window->isWindowModified());
}

// What a window keeps aside is offered back, once its process is gone, in windows of its own.
TEST_F(KeepingWork, WorkKeptAsideIsRestoredAfterACrash) {
    PracticeWindow* practice = OpenPractice();
    TypeCells(practice);
    practice->Check();  // a check keeps the work aside at once
    auto* proof = new ProofWindow;
    proof->show();
    proof->SetText("proof: A |- A\nA :PR\n| B :AS\n");
    // The proof is not checked here, so only the delayed keeping can write its file; the 300 ms
    // are a margin over that delay.
    QTest::qWait(RecoveryKeeper::kDelayMs + 300);  // and a moment after a change
    QStringList kept = QDir(recovery::Folder()).entryList({"*.json"}, QDir::Files);
    ASSERT_EQ(kept.size(), 2) << kept.join(" ").toStdString();
    EXPECT_TRUE(recovery::Orphans().isEmpty()) << "this process is alive: nothing is offered";

    // As if the process had been killed: the files carry a pid that no process has.
    QProcess gone;
    gone.start("true");
    gone.waitForStarted();
    // The pid has to be read before waitForFinished, since QProcess gives 0 once the program has
    // ended. The wait also reaps the child, so that the pid no longer names a process.
    qint64 dead = gone.processId();
    gone.waitForFinished();
    ASSERT_GT(dead, 0);
    for (const QString& name : kept) {
        // A name has three parts, kind, pid and number, and only the middle one is changed: with
        // 731 as the dead pid, practice-500-1.json becomes practice-731-1.json. The last part
        // carries the extension along.
        QStringList parts = name.split('-');
        QDir(recovery::Folder()).rename(name, parts[0] + "-" + QString::number(dead) + "-" + parts[2]);
    }
    ASSERT_EQ(recovery::Orphans().size(), 2);
    {
        BoxAnswerer restore(QString("&Restore"));
        recovery::Offer(nullptr);
        // Two pieces are waiting, yet they are offered in a single question.
        ASSERT_EQ(restore.Seen().size(), 1u);
        EXPECT_NE(restore.Seen()[0].find("answers to week3.sheet"), std::string::npos) << restore.Seen()[0];
    }
    PracticeWindow* restored = nullptr;
    ProofWindow* restored_proof = nullptr;
    // The first two windows are still open, so the restored ones are told apart by being neither
    // of them.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = dynamic_cast<PracticeWindow*>(w); p && p != practice) restored = p;
        if (auto* p = dynamic_cast<ProofWindow*>(w); p && p != proof) restored_proof = p;
    }
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored_proof, nullptr);
    // Restored work is in no file the student chose, so it must still count as unsaved.
    EXPECT_TRUE(restored->isWindowModified());
    EXPECT_EQ(restored_proof->Text().toStdString(), "proof: A |- A\nA :PR\n| B :AS\n");
    EXPECT_TRUE(restored_proof->isWindowModified());
    // The restored answers are the typed ones: saved, they hold the two cells.
    QString path = folder.filePath("back.answers");
    ASSERT_TRUE(restored->SaveAnswers(path));
    // Each row lists A, B and the formula: T,T gives the typed T, and T,F the typed F. The rows
    // after these two are left unchecked.
    EXPECT_TRUE(Bytes(path).contains(R"("rows":[["T","T","T"],["T","F","F"])")) << Bytes(path).toStdString();
    // Saved or given up, nothing is kept.
    EXPECT_TRUE(recovery::Orphans().isEmpty());
}

// A course chapter's work kept aside goes back into the course when it is newer than what the
// course kept; older, it is already there and is not offered.
TEST_F(KeepingWork, ACoursesWorkKeptAsideIsRestoredIntoTheCourse) {
    // Must come before the course's paths are asked for, as the place of its kept answers follows
    // from this variable.
    qputenv("XDG_DATA_HOME", folder.filePath("data").toUtf8());
    QString sheet = CourseFolder() + "/01-connectives.sheet", kept = KeptAnswersOf(sheet);
    // Stops the test if the redirection did not work, before the writes below could replace a real
    // user's course answers.
    ASSERT_EQ(kept, folder.filePath("data") + "/logic-tester/course/01-connectives.answers");
    QProcess gone;
    gone.start("true");
    gone.waitForStarted();
    qint64 dead = gone.processId();
    gone.waitForFinished();
    const char* answers = R"({"sheet": "01-connectives.sheet", "answers": [{"id": "1.1", "columns": ["A", "~A"], "rows": [["T", "F"], ["F", "T"]], "verdict": "contingent"}]})";
    auto leave_piece = [&] {
        QDir().mkpath(recovery::Folder());
        // The origin is the sheet's path, which ties the piece to its course chapter.
        QJsonObject piece{{"kind", "practice"}, {"origin", sheet}, {"text", answers}};
        WriteFile(recovery::Folder() + QString("/practice-%1-1.json").arg(dead), QJsonDocument(piece).toJson());
    };
    QDir().mkpath(QFileInfo(kept).absolutePath());
    WriteFile(kept, R"({"sheet": "01-connectives.sheet", "answers": []})");
    // Sets the two modification times apart, so that the piece is clearly the newer file.
    QTest::qWait(20);
    leave_piece();  // newer than the course's file
    ASSERT_EQ(recovery::Orphans().size(), 1);
    {
        BoxAnswerer restore(QString("&Restore"));
        recovery::Offer(nullptr);
    }
    // The piece has spaces inside its rows and the expected text has none: the answers were read
    // and written anew, not copied as bytes.
    EXPECT_TRUE(Bytes(kept).contains(R"("rows":[["T","F"],["F","T"]])")) << Bytes(kept).toStdString();
    EXPECT_TRUE(recovery::Orphans().isEmpty());
    // Closes the restored window before the course's file is replaced under it. The framework's
    // own call later finds no such window left.
    TearDown();
    QTest::qWait(20);
    WriteFile(kept, R"({"sheet": "01-connectives.sheet", "answers": []})");  // the course kept later work
    {
        QFile course(kept);
        ASSERT_TRUE(course.open(QIODevice::ReadWrite));
        // Five seconds ahead keeps the course's file newer than the piece left next, without a
        // wait. Qt sets a file's time only while the file is open.
        course.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    leave_piece();
    EXPECT_TRUE(recovery::Orphans().isEmpty());
    // The variable would outlast this test, while the temporary folder it points into is removed.
    qunsetenv("XDG_DATA_HOME");
}

// Answers kept for a sheet that is gone stay kept: restoring them cannot lose them.
TEST_F(KeepingWork, KeptAnswersWhoseSheetIsGoneStayKept) {
    QDir().mkpath(recovery::Folder());
    QProcess gone;  // a pid no process has now
    gone.start("true");
    gone.waitForStarted();
    qint64 dead = gone.processId();
    gone.waitForFinished();
    QString kept = recovery::Folder() + QString("/practice-%1-1.json").arg(dead);
    // The answers are JSON inside a JSON string, hence the escaped quotes.
    WriteFile(kept, R"({"kind": "practice", "origin": "/no/such/week9.sheet", "text": "{\"sheet\": \"w\", \"answers\": []}"})");
    {
        BoxAnswerer restore(QString("&Restore"));
        recovery::Offer(nullptr);
        ASSERT_EQ(restore.Seen().size(), 1u);
    }
    // Restore was chosen, but with no sheet to put the answers on, the kept file is their only
    // copy.
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(KeepingWork, AnswersGradeAgainstTheOpenSheetAndNeverOpenOneUnasked) {
    QString other = folder.filePath("other.answers");
    // The id and the columns fit exercise 1.1 of the open sheet, so the answers can be graded
    // although they name another sheet.
    WriteFile(other, R"({"sheet": "../../../etc/passwd", "answers": [{"id": "1.1", "columns": ["A", "B", "A -> B"],
        "rows": [["T","T","T"],["T","F","F"],["F","T","T"],["F","F","T"]], "verdict": "contingent"}]})");
    PracticeWindow* practice = OpenPractice();
    EXPECT_TRUE(practice->OpenAnswers(other));
    EXPECT_TRUE(practice->windowTitle().startsWith("Week 3"));
    std::vector<std::string> findings = Findings(practice);
    ASSERT_FALSE(findings.empty());
    EXPECT_NE(findings[0].find("they are read against the sheet that is open, week3.sheet"), std::string::npos) << findings[0];
    QStringList recent = QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "practice").value("recent").toStringList();
    // The list holds just the sheet opened at the start; the path named in the answers has not
    // entered it.
    EXPECT_EQ(recent, QStringList{QFileInfo(folder.filePath("week3.sheet")).absoluteFilePath()});

    // With no sheet open, the one named is opened only when the user says yes.
    auto* fresh = new PracticeWindow;
    fresh->show();
    {
        BoxAnswerer no(QMessageBox::No);
        EXPECT_FALSE(fresh->OpenAnswers(other));
        ASSERT_EQ(no.Seen().size(), 1u);
        // The question shows the path, so the user can see what a yes would open.
        EXPECT_NE(no.Seen()[0].find("/etc/passwd"), std::string::npos);
    }
    // The title of a window without a sheet; [*] is Qt's place for the unsaved mark.
    EXPECT_EQ(fresh->windowTitle().toStdString(), "Practice[*]");
}

TEST_F(KeepingWork, ARandomExercisesAnswersOpenInALaterSession) {
    QString path = folder.filePath("random.answers");
    // The sheet named here is no file. The exercise is made again from the recipe under "random",
    // and no BoxAnswerer stands by, so opening must not ask for a sheet.
    WriteFile(path, R"({"sheet": "random exercise 77", "random": {"kind": "argument", "letters": 3,
        "connectives": ["not", "and", "imp"], "number": 77}, "answers": []})");
    auto* window = new PracticeWindow;
    window->show();
    ASSERT_TRUE(window->OpenAnswers(path));
    EXPECT_EQ(window->windowTitle().toStdString(), "Random exercise 77[*] \u2014 Practice");
    auto* list = window->findChild<QListWidget*>("exercises");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text().toStdString(), "1  argument  \u2014 not started");
    // Saved again, the recipe goes with it.
    QString again = folder.filePath("again.answers");
    ASSERT_TRUE(window->SaveAnswers(again));
    EXPECT_TRUE(Bytes(again).contains(R"("random": {"kind":"argument","letters":3,"connectives":["not","and","imp"],"number":77})"))
        << Bytes(again).toStdString();
}

// Random edits and saves, some on a "full disk": the file on disk is always the last save that
// went through, whole, and reads back as what the window held then; a failed save leaves the
// window unsaved and its work kept aside; a check keeps unsaved work aside at once.
TEST_F(KeepingWork, RandomEditsAndSavesNeverLeaveAPartFile) {
    // A fixed seed gives the same rounds in every run, and the trace below names the round that
    // failed.
    std::mt19937 random(24);
    PracticeWindow* practice = OpenPractice();
    auto* table = practice->findChild<QTableView*>("table");
    QString path = folder.filePath("random.answers");
    // Stands in the file until a save succeeds, so even a failed first save is seen to leave the
    // old bytes alone.
    QByteArray on_disk = "(none)";
    WriteFile(path, on_disk);
    auto cells = [](QTableView* view) {
        QStringList all;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                QString shown = view->model()->index(r, c).data().toString().left(1);  // the value, not a check's mark
                // The test for empty is needed because contains is true for an empty string. "T"
                // with a check's mark was cut to "T" above; a blank cell becomes an empty string.
                all << (QString("TF").contains(shown) && !shown.isEmpty() ? shown : QString());
            }
        return all;
    };
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        // Of five equal chances, two type a value, one checks and two save.
        switch (random() % 5) {
            case 0:
            case 1: {
                table->setFocus();
                // One of the four rows of a table with two letters, in its first formula column.
                table->setCurrentIndex(table->model()->index(int(random() % 4), 2 + int(random() % 1)));
                const char* keys[] = {"t", "f", "1", "0"};
                QTest::keyClicks(table, keys[random() % 4]);
                break;
            }
            case 2: practice->Check(); break;
            case 3:
            case 4: {
                bool full = random() % 2;
                // A failed save must not make a clean window look unsaved, so the state before it
                // is needed below.
                bool unsaved_before = practice->isWindowModified();
                bool saved;
                {
                    // The optional lets the limit exist only in the "full" rounds, and the block
                    // lifts it before the file is read back.
                    std::optional<FileSizeLimit> limit;
                    // Relies on every answers file here being longer than 40 bytes; a shorter one
                    // would be saved and break the next check.
                    if (full) limit.emplace(40);
                    saved = practice->SaveAnswers(path);
                }
                EXPECT_EQ(saved, !full);
                // Unsaved work stays unsaved after a failure, clean work stays clean, and a
                // successful save always leaves the window clean.
                EXPECT_EQ(practice->isWindowModified(), full && unsaved_before);
                if (saved) {
                    // From here on these bytes are what each later round must find, until another
                    // save succeeds.
                    on_disk = Bytes(path);
                    auto* again = new PracticeWindow;
                    {
                        // The new window has no sheet open, so it asks before opening the one the
                        // answers name.
                        BoxAnswerer yes(QMessageBox::Yes);
                        ASSERT_TRUE(again->OpenAnswers(path));
                    }
                    // Both windows go to the same exercise, or the tables compared would not be of
                    // the same formula.
                    again->SelectExercise(0);
                    practice->SelectExercise(0);
                    EXPECT_EQ(cells(again->findChild<QTableView*>("table")), cells(table));
                    delete again;
                }
                break;
            }
        }
        // Checked after every round, so an edit or a check that touched the saved file would be
        // caught as well.
        EXPECT_EQ(Bytes(path), on_disk);
        EXPECT_TRUE(QDir(folder.path()).entryList({"random.answers.*"}, QDir::Files).isEmpty());
    }
}

}  // namespace
