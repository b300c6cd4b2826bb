/*
 * Runs the window in which a student works through an exercise sheet, from reading the sheet to
 * grading and saving the answers. LoadSheet turns each exercise into an ExerciseWork, and current_
 * picks the one ShowExercise puts on screen with the widgets its kind needs. Edits handled here
 * change that work, drop its grade and call Touched; those of cells and verdicts also become undo
 * steps, in the order Snapshot, change, Edited. Check stores a new grade and ShowGrade turns it
 * into words. The menu actions that replace the work ask MayReplaceWork first.
 */
#include "workbench/practice/practice_window.h"

#include <QApplication>
#include <QUndoStack>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

#include "logic/verdict.h"
#include "practice/answers_file.h"
#include "practice/first_order_grading.h"
#include "practice/grade_report.h"
#include "practice/variant.h"
#include "practice/proof_grading.h"
#include "practice/tree_grading.h"
#include "practice/sheet_check.h"
#include "practice/symbolize_grading.h"
#include "practice/true_answer.h"
#include "workbench/shared/field_shortcuts.h"
#include "workbench/practice/first_order_answer.h"
#include "workbench/practice/practice_undo.h"
#include "workbench/proof/proof_window.h"
#include "workbench/tree/tree_window.h"
#include "workbench/shared/recovery_keeper.h"
#include "workbench/shared/result_label.h"
#include "workbench/shared/screen_fit.h"
#include "workbench/shared/symbol_buttons.h"
#include "workbench/shared/window_helpers.h"

namespace {

// RememberSheet drops paths from the end of the list past this number.
constexpr int kRecentSheets = 8;
constexpr int kMostFaults = 20;  // past these, a file's faults are counted, not each listed

// The settings file is the user's own and is opened anew at each call. QSettings cannot be copied;
// returning it works because the object is built directly in the caller's variable.
QSettings Store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "practice"); }

// The number of the choice also serves as the button's id in verdict_group_, and the & in the
// caption marks the letter that picks it with Alt.
struct ChoiceButton {
    practice::Choice choice;
    const char* caption;
};

// The verdicts a kind can be answered with, in the order their buttons stand. Kinds answered by
// other means give an empty list, for which no button is made. A partial exercise must keep at
// least one, because BuildVerdictButtons takes the first button of the group without a test.
std::vector<ChoiceButton> ChoicesOf(practice::ExerciseKind kind) {
    using practice::Choice;
    switch (kind) {
        case practice::ExerciseKind::Table:
            return {{Choice::Tautology, "&Tautology"}, {Choice::Contradiction, "C&ontradiction"}, {Choice::Contingent, "Conti&ngent"}};
        case practice::ExerciseKind::Argument: return {{Choice::Valid, "&Valid"}, {Choice::Invalid, "&Invalid"}};
        case practice::ExerciseKind::Equivalent:
            return {{Choice::Equivalent, "E&quivalent"}, {Choice::NotEquivalent, "&Not equivalent"}};
        case practice::ExerciseKind::Consistent:
            return {{Choice::Consistent, "C&onsistent"}, {Choice::Inconsistent, "&Inconsistent"}};
        case practice::ExerciseKind::Partial: return {{Choice::None, "&No row has this value"}};
        case practice::ExerciseKind::Proof:
        case practice::ExerciseKind::Tree:
        case practice::ExerciseKind::Symbolize:
        case practice::ExerciseKind::Model:
        case practice::ExerciseKind::Truth: return {};
    }
    return {};
}

// The flag says whether the student fills in the letters' columns too, and it changes the text of
// a table exercise only. The first-order forms of an argument, pair or set share their kind with
// the propositional ones, so ShowExercise must choose FirstOrderInstructions for them itself.
const char* InstructionsFor(practice::ExerciseKind kind, bool letters) {
    switch (kind) {
        case practice::ExerciseKind::Table:
            return letters ? "Fill in every column, the letters' too (T or F, 1 or 0; Backspace clears), then choose the verdict. F5 checks."
                           : "Fill in each column (T or F, 1 or 0; Backspace clears), then choose the verdict. F5 checks.";
        case practice::ExerciseKind::Argument:
            return "Fill in the table, choose valid or invalid, and mark every counterexample row (Space). F5 checks.";
        case practice::ExerciseKind::Equivalent:
            return "Fill in the table, say whether the formulas are equivalent, and mark every row where they differ (Space). F5 checks.";
        case practice::ExerciseKind::Consistent:
            return "Fill in the table, say whether the formulas are consistent, and mark every row where all are true (Space). F5 checks.";
        case practice::ExerciseKind::Partial:
            return "Give the letters values on one row so that the formula has the value asked, or say that no row has it. F5 checks.";
        case practice::ExerciseKind::Proof:
            return "Prove the argument by natural deduction: Write the proof (Alt+W) opens it in a proof window, which checks each "
                   "line as you type. F5 grades it here.";
        case practice::ExerciseKind::Tree:
            return "Grow the truth tree: Write the tree (Alt+W) opens it in a tree window, which checks each node as you type "
                   "and draws the tree. F5 grades it here.";
        case practice::ExerciseKind::Symbolize:
            return "Put the sentence into logic with the letters of the key, and type the formula. F5 checks what it says.";
        case practice::ExerciseKind::Model:
            return "Give an interpretation in which every sentence is true: the number of things, each name's thing, and what each "
                   "predicate is true of. F5 checks it.";
        case practice::ExerciseKind::Truth:
            return "Say of each sentence whether it is true in the interpretation given. F5 checks.";
    }
    return "";
}

// A first-order argument, pair or set has no table: a verdict and the interpretation it needs.
const char* FirstOrderInstructions() {
    return "Choose the verdict; where it is invalid, not equivalent or consistent, build an interpretation that shows it. F5 checks.";
}

}  // namespace

// Builds the widgets once; later exercises only show, hide and fill them. ShowExercise comes last
// because it needs the widgets to exist, and with no sheet loaded it puts the window in its empty
// state.
PracticeWindow::PracticeWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Practice[*]");
    LetShortcutsThroughFields(this);
    setAttribute(Qt::WA_DeleteOnClose);
    model_ = new PracticeModel(this);
    undo_ = new QUndoStack(this);
    student_ = Store().value("student").toString();
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    auto* list_side = new QVBoxLayout;
    auto* list_label = new QLabel("E&xercises", central);
    exercises_ = new QListWidget(central);
    exercises_->setObjectName("exercises");
    exercises_->setAccessibleName("Exercises");
    exercises_->setMaximumWidth(220);
    list_label->setBuddy(exercises_);
    total_ = new ResultLabel("Total", central);
    total_->setObjectName("total");
    list_side->addWidget(list_label);
    list_side->addWidget(exercises_);
    list_side->addWidget(total_);
    layout->addLayout(list_side);
    auto* work = new QVBoxLayout;
    title_ = new ResultLabel("Sheet", central);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    exercise_text_ = new ResultLabel("Exercise", central);
    exercise_text_->setObjectName("exercise");
    exercise_text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    instructions_ = new ResultLabel("What to do", central);
    instructions_->setWordWrap(true);
    auto* table_label = new QLabel("Ta&ble", central);
    table_label_ = table_label;
    write_proof_ = new QPushButton("&Write the proof\u2026", central);
    write_proof_->setObjectName("write proof");
    table_ = new QTableView(central);
    table_->setObjectName("table");
    table_->setModel(model_);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table never opens an editor. Keys pressed in it reach eventFilter first, which writes
    // the values through the model.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->installEventFilter(this);
    table_->setTabKeyNavigation(false);  // the arrows move inside the table; Tab leaves it
    table_->setAccessibleName("Table");
    table_label->setBuddy(table_);
    // A symbolize exercise: the key, and a field for the formula with the connectives' buttons.
    symbolize_box_ = new QWidget(central);
    auto* symbolize_layout = new QGridLayout(symbolize_box_);
    symbolize_layout->setContentsMargins(0, 0, 0, 0);
    key_ = new ResultLabel("Key", symbolize_box_);
    key_->setObjectName("key");
    key_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formula_field_ = new QLineEdit(symbolize_box_);
    formula_field_->setObjectName("formula");
    formula_field_->setAccessibleName("Your formula");
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    formula_field_->setFont(mono);
    auto* formula_label = new QLabel("Your &formula:", symbolize_box_);
    formula_label->setBuddy(formula_field_);
    symbolize_layout->addWidget(new QLabel("Key:", symbolize_box_), 0, 0, Qt::AlignTop);
    symbolize_layout->addWidget(key_, 0, 1);
    symbolize_layout->addLayout(SymbolButtons([this](const QString& symbol) { formula_field_->insert(symbol); }, &symbol_buttons_, false, true), 1, 1);
    symbolize_layout->addWidget(formula_label, 2, 0);
    symbolize_layout->addWidget(formula_field_, 2, 1);
    // textEdited comes from the user's editing and not from setText, so ShowExercise and
    // ShowAnswer can fill the field without that being taken for an edit.
    connect(formula_field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        ExerciseWork* w = Current();
        if (!w || !w->is_symbolize()) return;
        w->formula = text.toStdString();
        w->grade.reset();
        Touched();
        ShowGrade();
    });
    first_order_box_ = new FirstOrderAnswer(central);
    first_order_box_->hide();  // shown for first-order exercises only
    // The same box serves all first-order exercises, so this callback and the next look up the
    // current exercise when they are called instead of holding on to one.
    first_order_box_->on_model = [this](const std::string& model) {
        if (ExerciseWork* w = Current(); w && w->is_first_order()) {
            w->model = model;
            w->grade.reset();
            Touched();
            ShowGrade();
        }
    };
    first_order_box_->on_values = [this](const std::vector<std::string>& values) {
        if (ExerciseWork* w = Current(); w && w->is_first_order()) {
            w->values = values;
            w->grade.reset();
            Touched();
            ShowGrade();
        }
    };
    verdict_box_ = new QGroupBox("Verdict", central);
    verdict_box_->setLayout(new QHBoxLayout);
    verdict_group_ = new QButtonGroup(this);
    auto* buttons = new QHBoxLayout;
    auto* check = new QPushButton("&Check (F5)", central);
    check->setObjectName("check");
    auto* answer = new QPushButton("Show &answer\u2026", central);
    buttons->addWidget(check);
    buttons->addWidget(answer);
    buttons->addStretch();
    summary_ = new ResultLabel("Score", central);
    summary_->setObjectName("summary");
    summary_->setWordWrap(true);
    summary_->setFont(bold);
    auto* findings_label = new QLabel("&Findings", central);
    findings_ = new QListWidget(central);
    findings_->setObjectName("findings");
    findings_->setAccessibleName("Findings");
    findings_->setWordWrap(true);
    findings_label->setBuddy(findings_);
    // The order here fixes the places in the layout: the title is 0 and the table is 5, which is
    // the place setStretch(5, 3) means. A widget added above the table shifts that number.
    for (QWidget* w : std::initializer_list<QWidget*>{title_, exercise_text_, instructions_, symbolize_box_, table_label, table_,
                                                     verdict_box_, first_order_box_})
        work->addWidget(w);
    work->addWidget(write_proof_, 0, Qt::AlignLeft);
    work->addLayout(buttons);
    work->addWidget(summary_);
    work->addWidget(findings_label);
    work->addWidget(findings_);
    work->setStretch(5, 3);
    work->setStretchFactor(findings_, 1);
    // The findings, not the lines above them, take the height a hidden table leaves.
    for (QWidget* w : std::initializer_list<QWidget*>{summary_, findings_label, instructions_, exercise_text_, title_})
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    work->setStretch(10, 1);
    layout->addLayout(work, 1);
    setCentralWidget(central);
    connect(check, &QPushButton::clicked, this, [this] { Check(); });
    connect(write_proof_, &QPushButton::clicked, this, [this] {
        if (Current() && Current()->is_tree()) WriteTree();
        else WriteProof();
    });
    connect(answer, &QPushButton::clicked, this, [this] { ShowAnswer(true); });
    connect(exercises_, &QListWidget::currentRowChanged, this, [this](int row) { SelectExercise(row); });
    // The ids are Choice values, given in BuildVerdictButtons, so an id converts straight back; a
    // negative one clears the verdict. The snapshot is taken before the change, because Edited can
    // only record the state after it.
    connect(verdict_group_, &QButtonGroup::idClicked, this, [this](int id) {
        ExerciseWork* w = Current();
        if (!w) return;
        WorkState before = Snapshot();
        auto choice = static_cast<practice::Choice>(id);
        w->student.verdict = id < 0 ? std::nullopt : std::optional(choice);
        w->grade.reset();
        Edited("verdict", std::move(before));
        model_->Refresh();
        ShowGrade();
    });
    // Both functions are called when the keeper needs them, so they read the sheet and the answers
    // of that moment. The copy names its sheet by the absolute path, since a relative one would
    // need a folder to start from.
    keeper_ = new RecoveryKeeper(
        "practice", [this] { return sheet_path_; },
        [this] { return QByteArray::fromStdString(practice::WriteAnswers(Answers({}, true))); }, this);
    BuildMenus();
    // QMainWindow makes its status bar at the first call. Made here, it is already in the layout
    // when the window is sized.
    statusBar();
    FitToScreen(this, {900, 640});
    ShowExercise();
}

// The table's model and view outlive the exercises they show, until the widgets go; so does an
// open proof window, which must not write into them as it goes.
namespace {

// A proof or tree window no longer tells this window of its edits and checks.
template <typename Window>
void Unlink(const QPointer<Window>& window) {
    // Null when no such window was opened or when it has been destroyed since, as a QPointer
    // clears itself then.
    if (!window) return;
    window->on_edit = nullptr;
    window->on_check = nullptr;
}

}  // namespace

PracticeWindow::~PracticeWindow() {
    // The members, work_ among them, are destroyed before the base class deletes the child
    // widgets. The model has to let go of them here, or a late question from the view would read
    // freed memory.
    model_->SetWork(nullptr, nullptr);
    Unlink(proof_window_);
    Unlink(tree_window_);
}

// The actions that replace the sheet or the answers ask MayReplaceWork before they show a dialog
// of their own, so a refusal ends them at once.
void PracticeWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&Practice");
    AddAction(file, "&Open sheet\u2026", QKeySequence::Open, [this] {
        if (!MayReplaceWork()) return;
        QString path = QFileDialog::getOpenFileName(this, "Open sheet", {}, "Exercise sheets (*.sheet);;All files (*)");
        if (!path.isEmpty()) OpenSheet(path);
    });
    recent_ = file->addMenu("Open &recent");
    FillRecent();
    AddAction(file, "&New exercise\u2026", QKeySequence::New, [this] {
        if (MayReplaceWork()) NewExercise();
    });
    file->addSeparator();
    AddAction(file, "Open &answers\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] {
        if (!MayReplaceWork()) return;
        QString path = QFileDialog::getOpenFileName(this, "Open answers", {}, "Answers (*.answers);;All files (*)");
        if (!path.isEmpty()) OpenAnswers(path);
    });
    AddAction(file, "&Save answers\u2026", QKeySequence::Save, [this] { SaveAnswersWithDialog(); });
    AddAction(file, "Your na&me\u2026", QKeySequence(), [this] { AskStudentName(); });
    AddAction(file, "Co&urse\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [] {
        if (OpenCourse()) OpenCourse()();
    });
    AddAction(file, "Chec&k the sheet", QKeySequence(), [this] { CheckTheSheet(); });
    file->addSeparator();
    AddAction(file, "&Close", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    AddAction(file, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });
    QMenu* exercise = menuBar()->addMenu("&Exercise");
    // Undo and redo of cells, marks, verdicts and shown answers, across the sheet's exercises.
    QAction* undo = undo_->createUndoAction(exercise, "&Undo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_->createRedoAction(exercise, "&Redo");
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    exercise->addAction(undo);
    exercise->addAction(redo);
    exercise->addSeparator();
    AddAction(exercise, "&Check", QKeySequence(Qt::Key_F5), [this] { Check(); });
    AddAction(exercise, "Show &answer\u2026", QKeySequence(), [this] { ShowAnswer(true); });
    // The same order as for a verdict: Snapshot, change, Edited. With no current cell the row is
    // -1, which ToggleMark ignores.
    AddAction(exercise, "&Mark or unmark the row", QKeySequence(), [this] {
        WorkState before = Snapshot();
        model_->ToggleMark(table_->currentIndex().row());
        Edited("mark", std::move(before));
        ShowGrade();
    });
    AddAction(exercise, "&Next exercise", QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] {
        // Moving the list's row is enough, because its currentRowChanged signal calls
        // SelectExercise. At the last exercise nothing moves, but the focus still goes to the
        // work.
        if (current_ + 1 < exercises_->count()) exercises_->setCurrentRow(current_ + 1);
        FocusWork();
    });
    AddAction(exercise, "&Previous exercise", QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] {
        if (current_ > 0) exercises_->setCurrentRow(current_ - 1);
        FocusWork();
    });
}

// Rebuilds the submenu from the settings, so it has to be called after they change. An entry shows
// the file name alone and keeps the full path for opening; with no paths the submenu is disabled.
void PracticeWindow::FillRecent() {
    recent_->clear();
    QStringList paths = Store().value("recent").toStringList();
    for (const QString& path : paths) {
        QAction* action = recent_->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] {
            if (MayReplaceWork()) OpenSheet(path);
        });
    }
    recent_->setEnabled(!paths.isEmpty());
}

// Moves a path to the front of the stored list. It is made absolute first, so a file reached once
// by a relative and once by an absolute path gets one entry. With 8 paths stored, a new one pushes
// out the last, while opening the third again only reorders the list.
void PracticeWindow::RememberSheet(const QString& path) {
    QSettings store = Store();
    QStringList paths = store.value("recent").toStringList();
    QString absolute = QFileInfo(path).absoluteFilePath();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > kRecentSheets) paths.removeLast();
    store.setValue("recent", paths);
    // FillRecent reads the settings through an object of its own; QSettings objects of one process
    // see each other's changes at once.
    FillRecent();
}

// A file that cannot be read leaves the open sheet as it is. One that can be read is loaded even
// when some of its lines were not understood; ShowGrade lists those.
bool PracticeWindow::OpenSheet(const QString& path) {
    QString error;
    std::optional<std::string> text = ReadText(path, &error);
    if (!text) {
        ShowMessages("The sheet cannot be opened.", {error});
        return false;
    }
    LoadSheet(*text, QFileInfo(path).fileName());
    // Set after LoadSheet, which clears the path for the sake of sheets that come from no file.
    sheet_path_ = QFileInfo(path).absoluteFilePath();
    // A file with no exercise in it (a student's trick, or a wrong file) is not worth recalling.
    if (!sheet_->exercises.empty()) RememberSheet(path);
    return true;
}

// Replaces everything tied to the old sheet without asking about unsaved answers; that is the
// caller's task. It also clears sheet_path_ and random_, so a caller that has a path or a recipe
// sets it after this returns.
void PracticeWindow::LoadSheet(const std::string& text, const QString& name) {
    // This comes first, while work_ still holds the old exercises, because a proof or tree window
    // writes into them by position.
    CloseWritingWindows();
    sheet_ = std::make_unique<practice::Sheet>(practice::ReadSheet(text));
    sheet_name_ = name;
    sheet_path_.clear();
    random_.reset();
    work_.clear();
    // Undo steps name an exercise by its position, which would mean a different exercise in the
    // new sheet.
    undo_->clear();
    for (const practice::Exercise& e : sheet_->exercises) work_.push_back(std::make_unique<ExerciseWork>(e, *sheet_));
    current_ = -1;
    model_->SetWork(nullptr, nullptr);
    // Signals are held back so that emptying and refilling the list does not call SelectExercise
    // while the rows have no text yet.
    exercises_->blockSignals(true);
    exercises_->clear();
    for (std::size_t i = 0; i < sheet_->exercises.size(); ++i) exercises_->addItem(QString());
    ShowStates(true);
    exercises_->blockSignals(false);
    setWindowTitle((sheet_->title.empty() ? name : QString::fromStdString(sheet_->title)) + "[*] \u2014 Practice");
    setWindowModified(false);
    // With signals on again, choosing row 0 shows the first exercise by way of SelectExercise. A
    // sheet without exercises sends no such signal, so the window is brought up to date directly.
    if (!work_.empty()) exercises_->setCurrentRow(0);
    else ShowExercise();
    FocusWork();
}

QModelIndex PracticeWindow::FirstEmptyCell() const {
    // Down each column in turn, as a table is filled on paper; the first cell when all are filled.
    for (int c = 0; c < model_->columnCount(); ++c)
        for (int r = 0; r < model_->rowCount(); ++r) {
            // If columns 0 and 1 are given letters and column 2 is filled in rows 0 and 1, the
            // search stops at row 2 of column 2. The mark column is not fillable and is passed
            // over.
            QModelIndex at = model_->index(r, c);
            if (model_->IsFillable(at) && at.data().toString().isEmpty()) return at;
        }
    // Nothing is empty, so the top of the first fillable column is taken. When no column is
    // fillable the result is the corner cell, which is an invalid index if the model has no rows.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (model_->IsFillable(model_->index(0, c))) return model_->index(0, c);
    return model_->index(0, 0);
}

// isVisibleTo tells whether a widget would be seen once this window is shown, so the choice also
// works before the window first appears, when isVisible is false for all of them. If none of the
// three is in use, the focus stays where it is.
void PracticeWindow::FocusWork() {
    // Typing goes where the work is: the table, the formula, or the button that opens a proof.
    if (table_->isVisibleTo(this)) table_->setFocus();
    else if (formula_field_->isVisibleTo(this)) formula_field_->setFocus();
    else if (write_proof_->isVisibleTo(this)) write_proof_->setFocus();
}

// Null when no exercise is chosen, so callers test the result. The pointer is good until LoadSheet
// empties work_, which is why callbacks ask for it again at each call and do not keep it.
ExerciseWork* PracticeWindow::Current() const {
    return current_ >= 0 && current_ < static_cast<int>(work_.size()) ? work_[current_].get() : nullptr;
}

// An index outside the sheet is ignored, which covers the -1 a list reports when no row is
// current.
void PracticeWindow::SelectExercise(int index) {
    if (index < 0 || index >= static_cast<int>(work_.size())) return;
    current_ = index;
    // This emits currentRowChanged, which calls SelectExercise again with the same index. The
    // inner call finds the two rows equal and goes no further, and it needs current_ to be set
    // already.
    if (exercises_->currentRow() != index) exercises_->setCurrentRow(index);
    ShowExercise();
}

// Puts the current exercise, or the empty state when there is none, into widgets that all
// exercises share. They are filled from ExerciseWork at each call, so the work must be up to date
// before. ShowGrade at the end rewrites the summary and the findings, so a message that should
// stay has to be shown after this returns.
void PracticeWindow::ShowExercise() {
    ExerciseWork* w = Current();
    title_->setText(sheet_ ? QString::fromStdString(sheet_->title.empty() ? sheet_name_.toStdString() : sheet_->title)
                           : "No sheet open");
    bool proof = w && w->is_written(), symbolize = w && w->is_symbolize(), first_order = w && w->is_first_order();
    // Only a table exercise is lent to the model. The others have no cells in their student table,
    // and with a null work the model reports no rows or columns.
    model_->SetWork(proof || symbolize || first_order ? nullptr : w, sheet_.get());
    table_->setVisible(!proof && !symbolize && !first_order);
    table_label_->setVisible(!proof && !symbolize && !first_order);
    first_order_box_->setVisible(first_order);
    if (first_order) first_order_box_->Show(w->table.exercise(), w->model, w->values);
    write_proof_->setVisible(proof);
    write_proof_->setText(w && w->is_tree() ? "&Write the tree\u2026" : "&Write the proof\u2026");
    symbolize_box_->setVisible(symbolize);
    if (symbolize) {
        QString key;
        const practice::SymbolKey& letters = *w->table.exercise().symbolize->key;
        for (const std::string& letter : letters.order)  // as the sheet gives them
            key += (key.isEmpty() ? "" : "\n") + QString::fromStdString(letter + ": " + letters.at(letter));
        key_->setText(key);
        formula_field_->setText(QString::fromStdString(w->formula));
        // Only the connectives the exercise allows have a button.
        const std::vector<logic::Op>& allowed = w->table.exercise().symbolize->options.connectives;
        QStringList symbols;
        for (logic::Op op : allowed) symbols << QString::fromStdString(std::string(logic::SymbolAlone(op, logic::Symbols::Logic)));
        // ∀, ∃ and = for a first-order key only, and always there.
        const bool first_order = letters.first_order();
        // An empty list of connectives allows all of them; otherwise a button stays when its
        // caption is the symbol of an allowed one. With two allowed connectives, just those two
        // buttons remain beside the quantifiers and the equals sign, which depend on the key
        // alone. Hiding a button does not stop its symbol from being typed.
        for (QPushButton* button : symbol_buttons_) {
            const bool quantifier = button->text() == "\u2200" || button->text() == "\u2203" || button->text() == "=";
            button->setVisible(quantifier ? first_order : allowed.empty() || symbols.contains(button->text()));
        }
    }
    if (!w) {
        exercise_text_->setText(sheet_ ? "The sheet has no exercise that could be read." : "");
        instructions_->setText("Open a sheet (Ctrl+O) or start a new exercise (Ctrl+N).");
    } else {
        exercise_text_->setText(QString::fromStdString(practice::LineOf(w->table.exercise(), sheet_->values, logic::Symbols::Logic)));
        const std::string& intro = w->table.exercise().intro;
        std::string rules = w->is_symbolize() ? practice::RulesOf(w->table.exercise().symbolize->options) : std::string();
        instructions_->setText((intro.empty() ? QString() : QString::fromStdString(intro) + "\n") +
                               (w->is_first_order() && w->table.exercise().kind != practice::ExerciseKind::Model &&
                                        w->table.exercise().kind != practice::ExerciseKind::Truth
                                    ? FirstOrderInstructions()
                                    : InstructionsFor(w->table.exercise().kind, sheet_->student_assignments)) +
                               (rules.empty() ? QString() : "\n" + QString::fromStdString(rules)));
        // This moves the cursor at each call, so Apply, which wants it unmoved, has to put it back
        // afterwards.
        table_->setCurrentIndex(FirstEmptyCell());
    }
    BuildVerdictButtons();
    ShowGrade();
}

// The buttons are made anew for each exercise, since the verdicts depend on its kind. The group
// itself stays, and with it the idClicked connection made in the constructor.
void PracticeWindow::BuildVerdictButtons() {
    // The loop runs over the list that buttons() returns by value, so taking buttons out of the
    // group does not disturb it. Deleting a button also takes it out of the box's layout.
    for (QAbstractButton* b : verdict_group_->buttons()) {
        verdict_group_->removeButton(b);
        delete b;
    }
    ExerciseWork* w = Current();
    verdict_box_->setVisible(w != nullptr && !w->is_written() && !w->is_symbolize());
    if (!w || w->is_written() || w->is_symbolize()) return;
    bool partial = w->table.exercise().kind == practice::ExerciseKind::Partial;
    verdict_box_->setTitle(partial ? "Or" : "Verdict");
    for (const ChoiceButton& c : ChoicesOf(w->table.exercise().kind)) {
        QAbstractButton* button = partial ? static_cast<QAbstractButton*>(new QCheckBox(c.caption, verdict_box_))
                                          : new QRadioButton(c.caption, verdict_box_);
        verdict_group_->addButton(button, static_cast<int>(c.choice));
        verdict_box_->layout()->addWidget(button);
        button->setChecked(w->student.verdict == c.choice);
    }
    // In an exclusive group a click cannot uncheck the checked button, so the group is made
    // exclusive only for the radio buttons.
    verdict_group_->setExclusive(!partial);
    if (partial) {
        // A box that can be cleared again: no verdict, the row counts.
        QAbstractButton* none = verdict_group_->buttons().front();
        disconnect(none, nullptr, this, nullptr);
        // Connected after setChecked above has put the stored verdict in the box, so remaking the
        // box is not taken for an edit.
        connect(none, &QAbstractButton::toggled, this, [this](bool on) {
            if (ExerciseWork* w = Current()) {
                WorkState before = Snapshot();
                w->student.verdict = on ? std::optional(practice::Choice::None) : std::nullopt;
                w->grade.reset();
                Edited("verdict", std::move(before));
                model_->Refresh();
                ShowGrade();
            }
        });
    }
}

// Grades the current exercise by its kind and leaves the grade in its work until an edit resets
// it. FinishGrade has to follow each kind of grading, since the graders are not told whether the
// answer was shown. A check changes no answer, so it does not mark the window as changed.
void PracticeWindow::Check() {
    ExerciseWork* w = Current();
    if (!w) return;
    keeper_->KeepNow();
    if (keep_timer_ && isWindowModified()) keep_timer_->start(0);  // a check is a moment to keep
    if (w->is_written()) {
        w->grade = w->is_tree() ? practice::GradeTree(w->table.exercise(), &w->written)
                                : practice::GradeProof(w->table.exercise(), *sheet_, &w->written);
        practice::FinishGrade(w->table.exercise(), w->answer_shown, *w->grade);
        ShowGrade();
        return;
    }
    if (w->is_symbolize()) {
        w->grade = practice::GradeSymbolize(w->table.exercise(), &w->formula);
    } else if (w->is_first_order()) {
        const practice::Answer answer = w->FirstOrderAnswer();
        w->grade = practice::GradeFirstOrder(w->table.exercise(), &answer);
    } else {
        w->grade = practice::Grade(w->table, w->student, *sheet_);
        // Only a table exercise shows its findings inside the table, so only here does the model
        // have to redraw.
        model_->Refresh();
    }
    practice::FinishGrade(w->table.exercise(), w->answer_shown, *w->grade);
    ShowGrade();
}

namespace {

// Whether the last check, with nothing changed since, gave full marks.
bool IsRight(const ExerciseWork& w) { return w.grade && w.grade->answered && w.grade->score == w.grade->max; }

// Where the student stands in an exercise: by the last check when nothing has changed since.
QString StateOf(const ExerciseWork& w, const practice::Sheet& sheet) {
    if (IsRight(w)) return "right";
    bool tried = w.is_written()       ? !w.written.empty()
                 : w.is_symbolize()   ? !w.formula.empty()
                 : w.is_first_order() ? !w.model.empty() || w.student.verdict ||
                                            std::any_of(w.values.begin(), w.values.end(), [](const std::string& v) { return !v.empty(); })
                                      : practice::IsAnswered(w.table, w.student, sheet);
    return tried ? "tried" : "not started";
}

}  // namespace

// Rewriting the current row is enough after an edit there; loading a sheet or answers touches the
// others too and needs the flag. The total is added up over all exercises in both cases.
void PracticeWindow::ShowStates(bool every) {
    if (!sheet_) {
        total_->clear();
        return;
    }
    auto show = [&](int i) {
        if (QListWidgetItem* item = exercises_->item(i)) {
            const practice::Exercise& e = work_[i]->table.exercise();
            item->setText(QString::fromStdString(e.id + "  " + std::string(practice::NameOf(e.kind))) + "  \u2014 " +
                          StateOf(*work_[i], *sheet_));
        }
    };
    if (every)
        for (int i = 0; i < static_cast<int>(work_.size()); ++i) show(i);
    else if (current_ >= 0 && current_ < static_cast<int>(work_.size()))
        show(current_);
    int score = 0, most = 0, right = 0;
    for (const auto& w : work_) {
        // A checked exercise counts with its grade's maximum, an unchecked one with the points the
        // sheet gives it, or with its kind's own maximum when the sheet gives none. The total
        // therefore covers the whole sheet from the start: of two exercises worth 4 and 6, with
        // the first graded 3 of 4 and the second unchecked, it says 3 of 10.
        most += w->grade ? w->grade->max
                         : w->table.exercise().points > 0 ? w->table.exercise().points
                         : w->is_proof()     ? practice::kProofPoints
                         : w->is_tree()      ? practice::kTreePoints
                         : w->is_symbolize() ? practice::kSymbolizePoints
                         : w->is_first_order() ? practice::GradeFirstOrder(w->table.exercise(), nullptr).max
                                             : practice::Unanswered(w->table).max;
        if (w->grade) score += w->grade->score;
        right += IsRight(*w);
    }
    total_->setText(QString("Total at the last checks: %1 of %2; %3 of %4 exercises right")
                        .arg(score).arg(most).arg(right).arg(work_.size()));
}

// Turns the current grade into one summary line and a list. The order of the tests matters: an
// answer that was shown outranks the rest, then come proofs and trees, unanswered exercises,
// first-order and symbolize ones, and what falls through is a table. The sheet's own problems go
// at the end of each list, so they stay in view whatever the grade.
void PracticeWindow::ShowGrade() {
    ShowStates(false);
    ExerciseWork* w = Current();
    QStringList lines, problems;
    if (sheet_)
        for (const auto* list : {&sheet_->problems, &sheet_->warnings})
            for (const practice::SheetProblem& p : *list)
                problems << QString("Sheet line %1, column %2: %3").arg(p.line).arg(p.column).arg(QString::fromStdString(p.message));
    // No grade means never checked or changed since the last check, and then only the sheet's
    // problems are left to list.
    if (!w || !w->grade) {
        lines = problems;
        QString summary = !sheet_ ? "No sheet open."
                          : sheet_->problems.empty()
                              ? (w ? "Not checked yet." : "")
                              : QString("%1 line%2 of the sheet %3 not understood; the other exercises are loaded.")
                                    .arg(sheet_->problems.size())
                                    .arg(sheet_->problems.size() == 1 ? "" : "s")
                                    .arg(sheet_->problems.size() == 1 ? "is" : "are");
        ShowMessages(summary, lines);
        return;
    }
    const practice::ExerciseGrade& g = *w->grade;
    if (g.shown) {
        ShowMessages(QString("Score 0 of %1: the answer was shown, so it earns no point.").arg(g.max),
                     QStringList{"The answer shown is filled in; try the next exercise on your own."} + problems);
        return;
    }
    // This stands before the test for unanswered exercises, because a proof or tree has its own
    // words for nothing being written yet.
    if (g.proof || g.tree) {
        QString what = g.tree ? "tree" : "proof";
        QString summary = QString("Score %1 of %2: ").arg(g.score).arg(g.max) +
                          (!g.answered ? "no " + what + " written yet."
                           : g.complete ? "the " + what + " is complete" + (g.tree ? ": " + QString::fromStdString(g.tree_verdict) : QString()) + "."
                                        : "the " + what + " is not complete.");
        for (const std::string& line : practice::DescribeFindings(g, logic::Symbols::Logic)) lines << QString::fromStdString(line);
        ShowMessages(summary, lines + problems);
        return;
    }
    if (!g.answered) {
        ShowMessages(QString("Score 0 of %1: not answered yet.").arg(g.max), problems);
        return;
    }
    if (g.first_order) {
        QString summary = QString("Score %1 of %2%3").arg(g.score).arg(g.max).arg(g.complete ? ": right." : ".");
        for (const std::string& line : practice::DescribeFindings(g, logic::Symbols::Logic)) lines << QString::fromStdString(line);
        ShowMessages(summary, lines + problems);
        return;
    }
    if (g.symbolized) {
        QString summary = QString("Score %1 of %2: %3.").arg(g.score).arg(g.max).arg(QString::fromStdString(std::string(practice::WordsFor(g.symbolized->finding))));
        for (const std::string& line : practice::DescribeFindings(g, logic::Symbols::Logic)) lines << QString::fromStdString(line);
        ShowMessages(summary, lines + problems);
        return;
    }
    // Asking the map for a finding that did not occur adds it with a count of 0, so the numbers
    // need no test. One mistake, none carried over and two blanks read as "1 mistake, 0 carried
    // over, 2 blanks".
    std::map<practice::CellFinding, int> counts;
    for (const practice::CellGrade& c : g.cells) ++counts[c.finding];
    const int mistakes = counts[practice::CellFinding::Mistake], blanks = counts[practice::CellFinding::Blank];
    const int repeated = counts[practice::CellFinding::Repeated];
    QString summary = QString("Score %1 of %2").arg(g.score).arg(g.max);
    if (w->table.exercise().kind != practice::ExerciseKind::Partial)
        summary += QString(": %1 mistake%2, %3 carried over, %4 blank%5")
                       .arg(mistakes).arg(mistakes == 1 ? "" : "s").arg(counts[practice::CellFinding::CarriedOver]).arg(blanks)
                       .arg(blanks == 1 ? "" : "s") +
                   (repeated ? QString(", %1 cell%2 of rows written twice").arg(repeated).arg(repeated == 1 ? "" : "s") : QString());
    const char* verdict = g.verdict == practice::VerdictFinding::Right             ? "; verdict right."
                          : g.verdict == practice::VerdictFinding::Wrong           ? "; verdict wrong."
                          : g.verdict == practice::VerdictFinding::FollowsOwnTable ? "; the verdict follows your own table."
                                                                                   : "; no verdict yet.";
    summary += verdict;
    for (const std::string& line : practice::DescribeFindings(g, logic::Symbols::Logic)) lines << QString::fromStdString(line);
    ShowMessages(summary, lines + problems);
}

// Grades, errors and notices share this one place and the latest call wins, so a notice has to
// come after a ShowGrade or ShowExercise in the same action.
void PracticeWindow::ShowMessages(const QString& summary, const QStringList& lines) {
    summary_->setText(summary);
    findings_->clear();
    findings_->addItems(lines);
}

// Proofs and trees return before anything is changed. A table's answer becomes an undo step, while
// a formula or a first-order answer is filled in without one. answer_shown is no part of a
// WorkState, so undoing brings back the student's cells but leaves the exercise counted as shown.
void PracticeWindow::ShowAnswer(bool ask) {
    ExerciseWork* w = Current();
    if (!w) return;
    if (w->is_proof()) {
        ShowMessages("A proof has many right answers, so none is shown.", {"In the proof window, Hint (Ctrl+H) suggests a next step."});
        return;
    }
    if (w->is_tree()) {
        ShowMessages("A tree can be grown in many orders, so none is shown.", {"In the tree window, Hint (Ctrl+H) suggests a next step."});
        return;
    }
    // No by default: the answer replaces the student's own work.
    if (ask && QMessageBox::question(this, "Show answer", "Fill in the true answer? What you wrote in this exercise is replaced.",
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The answer is the program's from now on: it is kept as shown and earns nothing.
    w->answer_shown = true;
    if (w->is_symbolize()) {
        // Several formulas can be accepted; the first of them is the one shown.
        w->formula = w->table.exercise().symbolize->accepted.front();
        formula_field_->setText(QString::fromStdString(w->formula));
        w->grade.reset();
        Touched();
        ShowGrade();
        return;
    }
    if (w->is_first_order()) {
        std::optional<practice::Answer> truth = practice::TrueFirstOrderAnswer(w->table.exercise());
        if (!truth) {
            w->answer_shown = false;
            ShowMessages("The program finds no answer to show for this exercise.", {});
            return;
        }
        w->model = truth->model.value_or("");
        w->values = truth->values.value_or(std::vector<std::string>{});
        w->student.verdict = truth->verdict;
        w->grade.reset();
        Touched();
        // ShowGrade alone would not do here: the interpretation, the values and the verdict button
        // have to be filled again from the work.
        ShowExercise();
        return;
    }
    WorkState before = Snapshot();
    // The true table is held apart until the blue marks are set, because they come from comparing
    // it with the student's cells, which are overwritten after that.
    practice::StudentTable truth = practice::TrueTable(w->table, *sheet_, w->student);
    // What the answer changed is shown in blue: a partial row's every value, a table's cells
    // that were not already right.
    if (w->table.exercise().kind == practice::ExerciseKind::Partial)
        for (std::size_t v = 0; v < w->table.variables(); ++v) w->shown[0][v] = true;
    else
        for (std::size_t r = 0; r < truth.cells.size(); ++r)
            for (std::size_t c = 0; c < truth.cells[r].size(); ++c) w->shown[r][c] = w->student.cells[r][c] != truth.cells[r][c];
    w->student = std::move(truth);
    w->grade.reset();
    Edited("shown answer", std::move(before));
    model_->Refresh();
    // The verdict has changed without a click, so the buttons are remade to show it.
    BuildVerdictButtons();
    ShowGrade();
    statusBar()->showMessage("The answer is filled in, in blue.", 5000);
}

// A saved file names its sheet relative to its own folder, so the two can be moved together: with
// the sheet one folder up, the name is "../week3.sheet", which SheetOf turns back into a path. The
// recovery copy asks for the absolute path instead. A sheet that comes from no file goes by
// sheet_name_, and a random one also carries its recipe, from which it can be made again.
practice::AnswersFile PracticeWindow::Answers(const QString& relative_to, bool absolute) const {
    practice::AnswersFile file;
    if (sheet_path_.isEmpty()) file.sheet = sheet_name_.toStdString();
    else file.sheet = (absolute ? sheet_path_ : QDir(relative_to).relativeFilePath(sheet_path_)).toStdString();
    file.random = random_;
    file.student = student_.toStdString();
    for (const auto& w : work_) {
        // First-order, symbolize, proof and tree exercises are left out while their fields are
        // empty; a table exercise is written even when it is blank.
        if (w->is_first_order()) {
            practice::Answer answer = w->FirstOrderAnswer();
            if (answer.verdict || answer.model || (answer.values && !answer.values->empty())) file.answers.push_back(std::move(answer));
        } else if (w->is_symbolize()) {
            if (w->formula.empty()) continue;
            practice::Answer answer;
            answer.id = w->table.exercise().id;
            answer.formula = w->formula;
            answer.shown = w->answer_shown;
            file.answers.push_back(std::move(answer));
        } else if (!w->is_written()) {
            file.answers.push_back(practice::ToAnswer(w->table, w->student, sheet_->values));
            file.answers.back().shown = w->answer_shown;
        } else if (!w->written.empty()) {
            practice::Answer answer;
            answer.id = w->table.exercise().id;
            (w->is_tree() ? answer.tree : answer.proof) = w->written;
            file.answers.push_back(std::move(answer));
        }
    }
    return file;
}

// Returns false when no sheet is open or the file cannot be written. The window then stays marked
// as changed, so closing it still asks.
bool PracticeWindow::SaveAnswers(const QString& path) {
    if (!sheet_) return false;
    practice::AnswersFile file = Answers(QFileInfo(path).absolutePath(), false);
    QString error;
    if (!SaveWhole(path, QByteArray::fromStdString(practice::WriteAnswers(file)), &error)) {
        ShowMessages("The answers were not saved.", {error});
        return false;
    }
    setWindowModified(false);
    statusBar()->showMessage("Answers saved to " + path, 5000);
    return true;
}

// Cancelling the file dialog returns false like a failed save, and MayReplaceWork takes either as
// a reason not to go on.
bool PracticeWindow::SaveAnswersWithDialog() {
    if (!sheet_) return false;
    if (student_.isEmpty()) AskStudentName();
    // "week3 - Ana Novak.answers": each student's file has a name of its own.
    QString base = sheet_path_.isEmpty() ? "my" : QFileInfo(sheet_path_).completeBaseName();
    // A slash would be read as a folder in the path, so a student called "A/B" gets a file with
    // "A-B" in its name.
    QString name = student_.isEmpty() ? base : base + " - " + QString(student_).replace('/', '-');
    QString near = sheet_path_.isEmpty() ? QString() : QFileInfo(sheet_path_).absolutePath();
    QString path = QFileDialog::getSaveFileName(this, "Save answers", SuggestedSavePath(name + ".answers", near), "Answers (*.answers)");
    if (path.isEmpty()) return false;
    RememberSaveFolder(path);
    return SaveAnswers(path);
}

// Lists what reading the sheet found, then what CheckSheet adds to it. The current grade leaves
// the screen but stays in its work, so the next ShowGrade brings it back.
void PracticeWindow::CheckTheSheet() {
    if (!sheet_) {
        ShowMessages("No sheet open.", {});
        return;
    }
    // What a teacher should know before students see the sheet: what --check-sheet says.
    QStringList lines;
    for (const auto* list : {&sheet_->problems, &sheet_->warnings})
        for (const practice::SheetProblem& p : *list)
            lines << QString("Sheet line %1, column %2: %3").arg(p.line).arg(p.column).arg(QString::fromStdString(p.message));
    for (const practice::SheetProblem& p : practice::CheckSheet(*sheet_))
        lines << QString("Sheet line %1: %2").arg(p.line).arg(QString::fromStdString(p.message));
    ShowMessages(lines.isEmpty() ? "The sheet has no findings." : QString("The sheet has %1 finding%2.").arg(lines.size()).arg(lines.size() == 1 ? "" : "s"),
                 lines);
}

// simplified() trims the ends and turns each inner run of spaces into one. Cancel keeps the old
// name, while OK on an empty field clears it. The name goes into the settings at once, not with
// the next save, so windows opened later start with it.
void PracticeWindow::AskStudentName() {
    bool given = false;
    QString name = QInputDialog::getText(this, "Your name", "Your name, as your answers files carry it to your teacher:",
                                         QLineEdit::Normal, student_, &given).simplified();
    if (!given) return;
    student_ = name;
    Store().setValue("student", name);
    if (sheet_) Touched();  // the answers now carry another name
}

// One hook shared by all practice windows, made at the first call and handed out by reference so
// that other code can assign it. While it is empty, the Course action does nothing.
std::function<void()>& PracticeWindow::OpenCourse() {
    static std::function<void()> hook;
    return hook;
}

// To be called after a change to what would be saved. keep_timer_ exists only once KeepIn has been
// called; without it, the change is followed by the mark in the title and the recovery keeper
// alone.
void PracticeWindow::Touched() {
    setWindowModified(true);
    keeper_->Changed();
    // Started by the first unsaved change and not put off by the next: steady typing is kept too.
    if (keep_timer_ && !keep_timer_->isActive()) keep_timer_->start();
}

// Makes the window save to this path by itself, and changes MayReplaceWork too, which then saves
// here instead of asking. A second call swaps the path and the callback but keeps the timer, whose
// handler reads both members when it fires.
void PracticeWindow::KeepIn(const QString& path, std::function<void()> on_kept) {
    keep_path_ = path;
    on_kept_ = std::move(on_kept);
    if (!keep_timer_) {
        keep_timer_ = new QTimer(this);
        keep_timer_->setSingleShot(true);
        keep_timer_->setInterval(kKeepDelayMs);  // a burst of keys is saved once
        connect(keep_timer_, &QTimer::timeout, this, [this] {
            // The callback runs only after a save that succeeded. A failed one leaves the window
            // marked as changed, so the next edit or check tries again.
            if (isWindowModified() && SaveAnswers(keep_path_) && on_kept_) on_kept_();
        });
    }
}

// The state is a full copy, so later edits cannot reach into it. With no exercise chosen it
// carries the number -1, for which Edited records no step.
WorkState PracticeWindow::Snapshot() const {
    const ExerciseWork* w = Current();
    return w ? WorkState{current_, w->student, w->shown} : WorkState{};
}

// The state before must be a Snapshot taken ahead of the change; the one after is taken here.
// QUndoStack calls redo as soon as a command is pushed, and WorkEdit lets that first call pass,
// since the change is already made. The stack owns the command from then on.
void PracticeWindow::Edited(const QString& what, WorkState before) {
    Touched();
    if (before.exercise < 0) return;
    undo_->push(new WorkEdit(what, std::move(before), Snapshot(), [this](const WorkState& state) { Apply(state); }));
}

// Lays a state back for undo and redo, in the exercise it belongs to, and shows that exercise even
// if another was open. It counts as an edit of its own: the grade goes and the window is marked as
// changed, also when the result equals what was last saved.
void PracticeWindow::Apply(const WorkState& state) {
    if (state.exercise < 0 || state.exercise >= static_cast<int>(work_.size())) return;
    // Remembered because ShowExercise moves the cursor to the first empty cell. It is put back
    // only within the same exercise, as a row and column of one table may not exist in another.
    const QModelIndex at = table_->currentIndex();
    const bool same = state.exercise == current_;
    ExerciseWork* w = work_[state.exercise].get();
    w->student = state.student;
    w->shown = state.shown;
    w->grade.reset();
    Touched();
    if (!same) SelectExercise(state.exercise);
    else ShowExercise();
    if (same && at.isValid()) table_->setCurrentIndex(model_->index(at.row(), at.column()));
    table_->setFocus();
}

// True lets the caller go on and replace or close the work; on false it has to stop and leave
// everything as it is.
bool PracticeWindow::MayReplaceWork() {
    if (!isWindowModified()) return true;
    if (!keep_path_.isEmpty()) {  // a course's work is kept where the course keeps it
        // The answers are saved right here, so a save still waiting on the timer is no longer
        // needed. If this one fails, the caller is refused and the work stays open.
        if (keep_timer_) keep_timer_->stop();
        bool kept = SaveAnswers(keep_path_);
        if (kept && on_kept_) on_kept_();
        return kept;
    }
    auto answer = QMessageBox::question(this, "Practice", "Your answers are not saved. Save them first?",
                                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // Choosing Save and then cancelling the file dialog, or a save that fails, counts as Cancel,
    // so the answers are not given up by accident.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !SaveAnswersWithDialog())) return false;
    setWindowModified(false);
    return true;
}

// The question comes first, so a refusal leaves an open proof or tree window alone as well.
// Accepting the event destroys this window, because it is set to be deleted on close.
void PracticeWindow::closeEvent(QCloseEvent* event) {
    if (!MayReplaceWork()) {
        event->ignore();
        return;
    }
    CloseWritingWindows();
    event->accept();
}

// A relative name starts from the answers file's folder, and an absolute one stays as it is.
// cleanPath works out the dots, so the result can be compared as text with sheet_path_:
// "../week3.sheet" from "/a/work" gives "/a/week3.sheet".
QString PracticeWindow::SheetOf(const practice::AnswersFile& file, const QString& folder) const {
    return QDir::cleanPath(QDir(folder).absoluteFilePath(QString::fromStdString(file.sheet)));
}

// Matches answers to exercises by id and overwrites those it finds; an exercise the file does not
// mention keeps its work. The faults are returned for the caller to show. Only the list is brought
// up to date here, so the caller has to follow with ShowExercise.
QStringList PracticeWindow::ApplyAnswers(const practice::AnswersFile& file) {
    // Answers opened are saved again under the name they carry, a teacher's opening a student's too.
    if (!file.student.empty()) student_ = QString::fromStdString(file.student);
    QStringList faults;
    for (const practice::Answer& answer : file.answers) {
        auto it = std::find_if(work_.begin(), work_.end(), [&](const auto& w) { return w->table.exercise().id == answer.id; });
        if (it == work_.end()) {
            // With unknown ids alone, the first 20 are listed, the 21st adds the line about more,
            // and after that the list is past the limit and stays as it is. The id is cut short so
            // that a long one cannot fill the message.
            if (faults.size() < kMostFaults)
                faults << QString::fromStdString("an answer to \"" + answer.id.substr(0, 40) + "\", which is no exercise of the sheet");
            else if (faults.size() == kMostFaults)
                faults << "and more answers that fit no exercise of the sheet";
            continue;
        }
        (*it)->answer_shown = answer.shown;
        if ((*it)->is_written()) {
            (*it)->written = ((*it)->is_tree() ? answer.tree : answer.proof).value_or("");
            (*it)->grade.reset();
            continue;
        }
        if ((*it)->is_symbolize()) {
            (*it)->formula = answer.formula.value_or("");
            (*it)->grade.reset();
            continue;
        }
        if ((*it)->is_first_order()) {
            (*it)->model = answer.model.value_or("");
            (*it)->values = answer.values.value_or(std::vector<std::string>{});
            (*it)->student.verdict = answer.verdict;
            (*it)->grade.reset();
            continue;
        }
        // When FromAnswer throws, the assignment does not happen and the exercise keeps the table
        // and grade it had. On success the blue marks are cleared, as they belonged to the cells
        // just replaced.
        try {
            (*it)->student = practice::FromAnswer((*it)->table, *sheet_, answer);
            (*it)->grade.reset();
            for (auto& row : (*it)->shown) std::fill(row.begin(), row.end(), false);
        } catch (const practice::AnswerFault& e) {
            if (faults.size() <= kMostFaults) faults << QString::fromStdString(e.what());
        }
    }
    ShowStates(true);
    return faults;
}

// Brings up the sheet the answers need, then lays them in. False does not always mean that nothing
// happened: when only some answers have faults, the others are in place.
bool PracticeWindow::OpenAnswers(const QString& path) {
    QString error;
    std::optional<std::string> text = ReadText(path, &error);
    practice::AnswersFile file;
    try {
        if (!text) throw practice::AnswersError(0, 0, error.toStdString());
        file = practice::ReadAnswers(*text);
    } catch (const practice::AnswersError& e) {
        QString where = e.line() ? QString("line %1, column %2: ").arg(e.line()).arg(e.column()) : QString();
        ShowMessages("The answers cannot be opened.", {where + QString::fromStdString(e.what())});
        return false;
    }
    // The sheet a file names is a hint, not an order: the open sheet is the one graded against.
    QStringList notes;
    if (file.random) {
        // If the exercise of this very recipe is already open, it is kept; otherwise the recipe is
        // used to make it, in place of whatever sheet is open.
        if (!sheet_ || random_ != file.random) {
            std::optional<std::string> sheet = practice::RandomSheet(*file.random);
            if (!sheet) {
                ShowMessages("The answers cannot be opened.", {"they name a random exercise that cannot be made again"});
                return false;
            }
            LoadSheet(*sheet, QString("random exercise %1").arg(file.random->number));
            // LoadSheet has just reset the recipe, so it is set again after it.
            random_ = file.random;
        }
    } else if (sheet_) {
        QString named = SheetOf(file, QFileInfo(path).absolutePath());
        // A sheet that comes from no file has no path to compare, so its name decides.
        bool same = sheet_path_.isEmpty() ? QString::fromStdString(file.sheet) == sheet_name_ : named == sheet_path_;
        if (!same)
            notes << "These answers name the sheet \"" + QString::fromStdString(file.sheet).left(200) +
                         "\"; they are read against the sheet that is open, " + sheet_name_ + ".";
    } else {
        QString named = SheetOf(file, QFileInfo(path).absolutePath());
        if (QMessageBox::question(this, "Open answers",
                                  "These answers are to the sheet\n" + named + "\nOpen that sheet?") != QMessageBox::Yes)
            return false;
        if (!OpenSheet(named)) return false;
    }
    QStringList faults = ApplyAnswers(file);
    setWindowModified(false);
    // ShowExercise ends by writing the grade's text, so the faults and notes are shown after it.
    ShowExercise();
    if (!faults.isEmpty()) ShowMessages("Some answers could not be read; the others are in place.", notes + faults);
    else if (!notes.isEmpty()) ShowMessages("The answers are open.", notes);
    return faults.isEmpty();
}

// The sheet's path comes from the caller, not from the name inside the answers. False means that
// the answers or their sheet could not be brought back, and then nothing is laid in.
bool PracticeWindow::Restore(const QByteArray& answers, const QString& sheet_path) {
    practice::AnswersFile file;
    try {
        file = practice::ReadAnswers(std::string_view(answers.constData(), std::size_t(answers.size())));
    } catch (const practice::AnswersError&) {
        ShowMessages("The kept answers could not be read.", {});
        return false;
    }
    if (file.random) {
        std::optional<std::string> sheet = practice::RandomSheet(*file.random);
        if (!sheet) return false;
        LoadSheet(*sheet, QString("random exercise %1").arg(file.random->number));
        random_ = file.random;
    } else if (!OpenSheet(sheet_path)) {
        return false;
    }
    QStringList faults = ApplyAnswers(file);
    ShowExercise();
    // LoadSheet has cleared the mark, but these answers are not in a file the student saved, so
    // the window is marked as changed again. KeepNow then renews the recovery copy without waiting
    // for the next edit.
    Touched();
    keeper_->KeepNow();
    ShowMessages("Your unsaved answers are restored; save them (Ctrl+S) to keep them.", faults);
    return true;
}

// Asks what to generate and opens the result as a sheet of its own. Cancel returns before anything
// is replaced. Unsaved answers are not asked about here; the menu action does that before calling.
void PracticeWindow::NewExercise() {
    QDialog dialog(this);
    dialog.setWindowTitle("New exercise");
    auto* form = new QFormLayout(&dialog);
    auto* kind = new QComboBox(&dialog);
    for (auto k : {practice::ExerciseKind::Table, practice::ExerciseKind::Argument, practice::ExerciseKind::Equivalent,
                   practice::ExerciseKind::Consistent, practice::ExerciseKind::Partial, practice::ExerciseKind::Proof, practice::ExerciseKind::Tree})
        kind->addItem(QString::fromUtf8(practice::NameOf(k).data()), static_cast<int>(k));
    auto* letters = new QSpinBox(&dialog);
    letters->setRange(2, 5);
    letters->setValue(3);
    auto* connectives = new QWidget(&dialog);
    auto* boxes = new QHBoxLayout(connectives);
    boxes->setContentsMargins(0, 0, 0, 0);
    struct Connective {
        logic::Op op;
        const char *symbol, *name;
    };
    const Connective ops[] = {{logic::Op::Not, "¬", "not"},      {logic::Op::And, "∧", "and"},
                              {logic::Op::Or, "∨", "or"},        {logic::Op::Imp, "→", "implication"},
                              {logic::Op::Eqv, "↔", "equivalence"}, {logic::Op::Xor, "⊕", "exclusive or"},
                              {logic::Op::Nand, "↑", "nand"},    {logic::Op::Nor, "↓", "nor"}};
    // The boxes belong to the dialog, so these pointers are good only while it exists; the choices
    // are read from them before this method returns.
    std::vector<std::pair<QCheckBox*, logic::Op>> checks;
    for (const auto& [op, symbol, name] : ops) {
        auto* box = new QCheckBox(symbol, connectives);
        box->setAccessibleName(name);
        box->setChecked(op == logic::Op::Not || op == logic::Op::And || op == logic::Op::Or || op == logic::Op::Imp ||
                        op == logic::Op::Eqv);
        boxes->addWidget(box);
        checks.emplace_back(box, op);
    }
    // bounded() leaves out its upper limit, so the number offered lies between 1 and 999999.
    auto* number = new QLineEdit(QString::number(QRandomGenerator::global()->bounded(1, 1000000)), &dialog);
    form->addRow("&Kind:", kind);
    form->addRow("&Letters:", letters);
    form->addRow("C&onnectives:", connectives);
    form->addRow("&Number:", number);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(ok);
    connect(ok, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(ok, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<logic::Op> chosen;
    for (const auto& [box, op] : checks)
        if (box->isChecked()) chosen.push_back(op);
    bool read = false;
    std::uint64_t n = number->text().toULongLong(&read);
    // Text that is not a whole number, such as an empty field, gives exercise 0 and no error.
    if (!read) n = 0;
    // The kind travels as the item's data, so the order of the entries in the box can change
    // without changing what they mean.
    auto chosen_kind = static_cast<practice::ExerciseKind>(kind->currentData().toInt());
    LoadSheet(practice::RandomSheet(chosen_kind, letters->value(), chosen, n), QString("random exercise %1").arg(n));
    // The recipe holds what RandomSheet was given, with names in place of the enum values, so an
    // answers file can carry it and OpenAnswers and Restore can make the exercise again. LoadSheet
    // resets random_, which is why it is set last.
    practice::RandomRecipe recipe{std::string(practice::NameOf(chosen_kind)), letters->value(), {}, n};
    for (logic::Op op : chosen) recipe.connectives.emplace_back(practice::RecipeName(op));
    random_ = recipe;
}

namespace {

// A proof or tree window of its own that goes with the practice window: what is typed there is
// the current exercise's answer, kept in `written` as it is typed.
template <typename Window>
Window* OpenWritingWindow(QWidget* owner, const QString& title, const std::string& text, std::function<void(const QString&)> on_edit,
                          std::function<void()> on_check) {
    auto* window = new Window(owner);
    window->setWindowFlag(Qt::Window);
    window->setWindowTitle(title);
    // The text goes in before on_edit is set, so filling the window is not reported as the
    // student's typing.
    window->SetText(QString::fromStdString(text));
    window->setWindowModified(false);
    window->on_edit = std::move(on_edit);
    window->on_check = std::move(on_check);
    window->show();
    window->activateWindow();
    return window;
}

}  // namespace

// The handler holds the exercise's position, not a pointer, so the text goes to the exercise the
// window was opened for, even while another is selected here, and a shorter work_ is caught by the
// range test.
std::function<void(const QString&)> PracticeWindow::KeepWritten() {
    int index = current_;
    return [this, index](const QString& text) {
        if (index >= static_cast<int>(work_.size())) return;
        // A report that brings no new text leaves the grade standing and the window unmarked.
        if (work_[index]->written == text.toStdString()) return;
        work_[index]->written = text.toStdString();
        work_[index]->grade.reset();
        Touched();
        if (index == current_) ShowGrade();
    };
}

// Check grades the current exercise, so the one this window was opened for has to be selected
// first; the student may have moved on in the list meanwhile.
std::function<void()> PracticeWindow::CheckWritten() {
    int index = current_;
    return [this, index] {
        if (index >= static_cast<int>(work_.size())) return;
        if (index != current_) SelectExercise(index);
        Check();
    };
}

// Returns null when the current exercise is no proof. Closing the windows first means that only
// one is open for writing at a time. An exercise with nothing written starts from a header, which
// is not stored as the student's text until an edit is reported, so just opening the window does
// not count as a try.
ProofWindow* PracticeWindow::WriteProof() {
    ExerciseWork* w = Current();
    if (!w || !w->is_proof()) return nullptr;
    CloseWritingWindows();
    std::string header = "proof: " + w->table.exercise().text + "\n";
    // The rules line goes above the proof line and is left out for "basic".
    if (sheet_->rules != "basic") header = "rules: " + sheet_->rules + "\n" + header;
    proof_window_ = OpenWritingWindow<ProofWindow>(this, QString::fromStdString(w->table.exercise().id) + " \u2014 Proof[*] - logic-tester",
                                                   w->written.empty() ? header : w->written, KeepWritten(), CheckWritten());
    return proof_window_;
}

// Works as WriteProof does, but starts from a tree line and never adds a rules line.
TreeWindow* PracticeWindow::WriteTree() {
    ExerciseWork* w = Current();
    if (!w || !w->is_tree()) return nullptr;
    CloseWritingWindows();
    tree_window_ = OpenWritingWindow<TreeWindow>(this, QString::fromStdString(w->table.exercise().id) + " \u2014 Truth tree[*] - logic-tester",
                                                 w->written.empty() ? "tree: " + w->table.exercise().text + "\n" : w->written, KeepWritten(),
                                                 CheckWritten());
    return tree_window_;
}

// An exercise's proof or tree is part of the answers, kept as it is typed: its window closes
// without asking, while it is still linked, and lets go of the exercise after.
void PracticeWindow::CloseWritingWindows() {
    // Closed before unlinking, so an edit the window still reports while closing reaches the
    // exercise.
    if (proof_window_) proof_window_->close();
    Unlink(proof_window_);
    if (tree_window_) tree_window_->close();
    Unlink(tree_window_);
}

// Takes the keys pressed in the table before the view sees them. True means the key is used up;
// false hands it on, so the arrows still move the cursor.
bool PracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_ || event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Combinations with Ctrl or Alt are left to the shortcuts. Shift passes for capital letters,
    // and the keypad's own flag for its digits.
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    QModelIndex at = table_->currentIndex();
    QString text = key->text().toUpper();
    // There are two ways to be empty here: no value at all means the key is not meant for a cell,
    // while a value that holds an empty Cell means that the cell is to be cleared.
    std::optional<practice::Cell> value;
    if (text == "T" || text == "1") value = practice::Cell(true);
    else if (text == "F" || text == "0") value = practice::Cell(false);
    else if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) value = practice::Cell();
    if (key->key() == Qt::Key_Space) {
        WorkState before = Snapshot();
        model_->ToggleMark(at.row());
        Edited("mark", std::move(before));
        ShowGrade();
        return true;
    }
    if (!value) return false;
    // The key is used up even when nothing is written, or the view would take a typed letter as a
    // search among its cells.
    if (!model_->IsFillable(at)) {
        statusBar()->showMessage(model_->IsMarkColumn(at.column()) ? "Space marks a row." : "The letters' columns are given.", 4000);
        return true;
    }
    WorkState before = Snapshot();
    model_->Write(at, *value);
    Edited("cell", std::move(before));
    ShowGrade();
    // Down the column as in a table on paper; along the one row of a partial exercise.
    if (!value->has_value()) return true;
    // In a table of 4 rows, a value written in row 2 moves the cursor to row 3; from the last row,
    // or the last column of a partial exercise, it does not move. There is a current exercise
    // here, because IsFillable is false without one.
    if (Current()->table.exercise().kind == practice::ExerciseKind::Partial) {
        if (at.column() + 1 < model_->columnCount()) table_->setCurrentIndex(model_->index(at.row(), at.column() + 1));
    } else if (at.row() + 1 < model_->rowCount()) {
        table_->setCurrentIndex(model_->index(at.row() + 1, at.column()));
    }
    return true;
}
