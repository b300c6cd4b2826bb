#pragma once

#include <QMainWindow>

class FirstOrderAnswer;

#include <functional>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/answers_file.h"
#include "practice/sheet.h"
#include "workbench/practice/practice_model.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableView;
class QPushButton;
class ProofWindow;
class TreeWindow;
class QTimer;
class RecoveryKeeper;
class QUndoStack;
struct WorkState;

// Practice: a sheet's exercises, each a table the student fills in by keys, a verdict chosen
// by buttons, rows marked, and a check that shows every finding in place and in words.
class PracticeWindow : public QMainWindow {
public:
    explicit PracticeWindow(QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // Each returns whether it worked; a fault is shown in the window, not in a dialog.
    bool OpenSheet(const QString& path);
    void LoadSheet(const std::string& text, const QString& name);
    bool SaveAnswers(const QString& path);
    bool OpenAnswers(const QString& path);
    // Work kept aside by a session that ended unsaved: its answers text and the sheet it names.
    // False when they cannot be laid over their sheet (the sheet is gone), and the window says why.
    bool Restore(const QByteArray& answers, const QString& sheet_path);
    // Asks, when the answers are unsaved, whether to save them first; false when the user
    // cancels (or the save fails), so the work stays.
    bool MayReplaceWork();
    void SelectExercise(int index);
    void Check();
    // Fills the true table in, in another colour; asks first when `ask`.
    void ShowAnswer(bool ask);
    void NewExercise();
    // A proof exercise's proof, in a proof window that keeps its text here as it is typed.
    ProofWindow* WriteProof();
    // A tree exercise's tree, in a tree window that keeps its text here as it is typed.
    TreeWindow* WriteTree();
    // A course's chapter: the answers are saved to `path` as the student works, and closing
    // keeps them without asking. `on_kept` is told after each save.
    void KeepIn(const QString& path, std::function<void()> on_kept);
    // The exercise shown, from 0; -1 with none.
    int CurrentExercise() const { return current_; }
    // The most time between a change and its keeping, however fast the keys come.
    static constexpr int kKeepDelayMs = 300;
    // Practice → Course…: opens the course, whose window lives in a room above this one. Set by
    // the rooms above when they start, never by a static initializer, whose order is not known.
    static std::function<void()>& OpenCourse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The answers changed: unsaved, and kept aside for recovery a moment later.
    void Touched();
    // The current exercise's work as it stands, to be undone to; after an edit, Edited
    // records it with that state, so Ctrl+Z brings it back.
    WorkState Snapshot() const;
    void Edited(const QString& what, WorkState before);
    void Apply(const WorkState& state);
    bool SaveAnswersWithDialog();
    // Asks the student's name, kept in the settings and written into the answers files.
    void AskStudentName();
    // A teacher's check of the open sheet, its findings listed as --check-sheet gives them.
    void CheckTheSheet();
    // The answers as a file holds them; `absolute` names the sheet by its whole path.
    practice::AnswersFile Answers(const QString& relative_to, bool absolute) const;
    // Lays answers read from a file over the open sheet; the faults, one line each.
    QStringList ApplyAnswers(const practice::AnswersFile& file);
    QString SheetOf(const practice::AnswersFile& file, const QString& folder) const;
    void BuildMenus();
    void ShowExercise();
    // The cell where typing is expected: the first empty one the student fills.
    QModelIndex FirstEmptyCell() const;
    void FocusWork();
    void BuildVerdictButtons();
    void ShowGrade();
    // Each exercise's state in the list (not started, tried, right), `every` one or the
    // current, and the sheet's total.
    void ShowStates(bool every);
    void ShowMessages(const QString& summary, const QStringList& lines);
    void RememberSheet(const QString& path);
    void FillRecent();
    ExerciseWork* Current() const;

    std::unique_ptr<practice::Sheet> sheet_;
    std::vector<std::unique_ptr<ExerciseWork>> work_;
    QString sheet_path_, sheet_name_;
    QString student_;  // the name the answers carry: the settings', or that of the answers opened
    QString keep_path_;  // where a course chapter's answers are kept as the student works
    std::function<void()> on_kept_;
    QTimer* keep_timer_ = nullptr;
    std::optional<practice::RandomRecipe> random_;  // how the open random exercise was made
    RecoveryKeeper* keeper_;
    int current_ = -1;
    PracticeModel* model_;
    QListWidget* exercises_;
    QLabel* title_;
    QLabel* total_;
    QLabel* exercise_text_;
    QLabel* instructions_;
    QTableView* table_;
    QGroupBox* verdict_box_;
    QButtonGroup* verdict_group_;
    QLabel* summary_;
    QListWidget* findings_;
    QMenu* recent_;
    QLabel* table_label_;
    QPushButton* write_proof_;
    QWidget* symbolize_box_;  // the key and the formula field of a symbolize exercise
    FirstOrderAnswer* first_order_box_;  // a first-order exercise's interpretation or values
    QLabel* key_;
    QLineEdit* formula_field_;
    std::vector<QPushButton*> symbol_buttons_;  // the connectives' buttons of a symbolization
    QPointer<ProofWindow> proof_window_;
    QPointer<TreeWindow> tree_window_;
    // Closes the proof or tree window of the exercise before, which then writes nothing here.
    void CloseWritingWindows();
    // What a proof or tree window calls after each change: the current exercise's text kept.
    std::function<void(const QString&)> KeepWritten();
    // What a check in the exercise's proof or tree window does: the exercise is checked here.
    std::function<void()> CheckWritten();
    QUndoStack* undo_;
};
