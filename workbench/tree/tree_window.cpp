/*
 * Ties the typed tree to its check, its findings and its drawing. An edit restarts a short timer;
 * when it fires, the text is checked, on another thread if it is long, and ShowReport spreads the
 * result in report_ over the margin, the findings list and the drawing. Choosing a finding or a
 * drawn branch moves the cursor in the text, and each cursor move shows the finding of its line.
 * With on_edit set, an owner keeps the text: edits and checks then make no recovery copy, and
 * closing asks nothing.
 */
#include "workbench/tree/tree_window.h"

#include <algorithm>

#include <QApplication>
#include <QStatusBar>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "models/first_order_tree_check.h"
#include "trees/first_order_tree_text.h"
#include "trees/tree_findings.h"
#include "trees/tree_hint.h"
#include "trees/tree_syntax.h"
#include "workbench/shared/field_shortcuts.h"
#include "workbench/shared/symbol_buttons.h"
#include "workbench/shared/recovery_keeper.h"
#include "workbench/shared/result_label.h"
#include "workbench/shared/screen_fit.h"
#include "workbench/shared/window_helpers.h"
#include "workbench/tree/tree_drawing.h"
#include "workbench/tree/tree_editor.h"

namespace {

// The question, then its trunk: the two premises and the denied conclusion in rows 1 to 3. The
// last line break leaves an empty line for the cursor, where Split would write row 4.
const char* kStarter = "tree: P -> Q, Q |= P\n1  P -> Q  :SM\n2  Q       :SM\n3  ~P      :SM\n";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The buddy takes the focus when the caption's Alt letter is pressed, so "&Text" leads to the
// editor.
QLabel* Heading(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QPushButton* Button(const QString& caption, const QString& tip, std::function<void()> run) {
    auto* button = new QPushButton(caption);
    button->setToolTip(tip);
    QObject::connect(button, &QPushButton::clicked, button, run);
    return button;
}

}  // namespace

TreeWindow::TreeWindow(QWidget* parent)
    : QMainWindow(parent),
      editor_(new TreeEditor),
      drawing_(new TreeDrawing),
      summary_(new ResultLabel("Tree")),
      line_finding_(new ResultLabel("This line")),
      hint_(new ResultLabel("Hint")),
      findings_(new QListWidget),
      recheck_(new QTimer(this)),
      document_(this, {"tree", "Truth tree", "my.tree", "Truth trees (*.tree)"}, [this] { return Text(); },
                [this](const QString& said) { summary_->setText(said); }) {
    // Closing deletes the window, so it has to be created with new, and pointers to it are dead
    // after an accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Truth tree[*] - logic-tester");
    LetShortcutsThroughFields(this);
    editor_->setObjectName("tree");
    editor_->setAccessibleName("Tree");
    drawing_->setObjectName("drawing");
    findings_->setObjectName("findings");
    findings_->setAccessibleName("Findings");
    summary_->setObjectName("summary");
    line_finding_->setObjectName("line finding");
    hint_->setObjectName("hint");
    for (QLabel* label : {summary_, line_finding_, hint_}) label->setWordWrap(true);
    findings_->setWordWrap(true);
    recheck_->setSingleShot(true);
    // start() on a running timer begins the wait again, so the check comes 150 ms after the last
    // change and not after each key.
    recheck_->setInterval(150);

    auto* left = new QWidget;
    auto* left_layout = new QVBoxLayout(left);
    QLabel* text_heading = Heading("&Text: the question, then one node a line, ROW BRANCH FORMULA :RULE ROW", editor_);
    text_heading->setWordWrap(true);  // the text gives way to the drawing on a small screen
    left_layout->addWidget(text_heading);
    left_layout->addWidget(editor_, 1);
    // The connectives, the quantifiers and identity, for first-order work as well.
    left_layout->addLayout(SymbolButtons([this](const QString& symbol) {
        editor_->insertPlainText(symbol);
        editor_->setFocus();
    }, nullptr, false, true));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button("&Split", "The two nodes of a split below this line (Ctrl+B)", [this] { editor_->Split(); }));
    buttons->addWidget(Button("Hi&nt", "One step to try next (Ctrl+H)", [this] { ShowHint(); }));
    buttons->addWidget(Button("Chec&k", "Check every line now (F5)", [this] { CheckAsked(); }));
    buttons->addStretch();
    left_layout->addLayout(buttons);
    left_layout->addWidget(line_finding_);
    left_layout->addWidget(summary_);
    left_layout->addWidget(hint_);

    auto* scroll = new QScrollArea;
    scroll->setWidget(drawing_);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the drawing itself, which shows its focus
    // The drawing sets its own size through adjustSize after a new tree or a zoom; the scroll area
    // must leave that size alone.
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* right = new QWidget;
    auto* right_layout = new QVBoxLayout(right);
    right_layout->addWidget(Heading("&Drawn tree", drawing_));
    right_layout->addWidget(scroll, 3);
    right_layout->addWidget(Heading("F&indings", findings_));
    right_layout->addWidget(findings_, 1);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({1000, 1000});  // half each, whatever the scale
    setCentralWidget(splitter);
    BuildMenus();
    FitToScreen(this, {1100, 650});

    // Has to be set before SetText below: the textChanged handler and Check both use keeper_,
    // which has no starting value.
    keeper_ = new RecoveryKeeper("tree", [this] { return document_.Path(); }, [this] { return Text().toUtf8(); }, this);
    // Texts loaded by the program come through here too, so New and this constructor clear the
    // modified flag after SetText, not before. The hint is dropped because it was worked out for
    // the text before the change.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        setWindowModified(true);
        hint_->clear();
        recheck_->start();
        if (on_edit) on_edit(Text());
        else keeper_->Changed();
    });
    connect(recheck_, &QTimer::timeout, this, [this] { CheckSoon(); });
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { ShowLineFinding(); });
    connect(findings_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        int line = item->data(Qt::UserRole).toInt();
        // An item with a negative line has no place in the text to go to.
        if (line < 0) return;
        editor_->setTextCursor(QTextCursor(editor_->document()->findBlockByNumber(line)));
        editor_->setFocus();
    });
    // Report lines count from 1 and text blocks from 0, hence the - 1 below. Later nodes replace
    // earlier ones, and only an equal path counts: for "L", a node on "LR" is passed over. A path
    // without a node leaves the cursor where it is.
    drawing_->on_branch = [this](const std::string& path) {
        // The branch's last line of the text, where the student goes on.
        int last = -1;
        for (const trees::TreeNode& node : report_.tree.nodes)
            if (node.path == path) last = int(node.line) - 1;
        if (last >= 0) editor_->setTextCursor(QTextCursor(editor_->document()->findBlockByNumber(last)));
    };
    SetText(kStarter);
    setWindowModified(false);
}

TreeWindow::~TreeWindow() = default;

void TreeWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    // Asking comes before anything is touched, so a cancel leaves the text and its file as they
    // were.
    AddAction(file, "&New", QKeySequence::New, [this] {
        if (!MayReplaceText()) return;
        document_.KeptAt({});
        setWindowTitle("Truth tree[*] - logic-tester");
        SetText("tree: ");
        setWindowModified(false);
    });
    AddAction(file, "&Open\u2026", QKeySequence::Open, [this] {
        if (!MayReplaceText()) return;
        QString path = QFileDialog::getOpenFileName(this, "Open tree", {}, "Truth trees (*.tree);;All files (*)");
        if (!path.isEmpty()) Open(path);
    });
    AddAction(file, "&Save", QKeySequence::Save, [this] { document_.SaveHere(); });
    AddAction(file, "Save &as\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { document_.SaveAs(); });
    AddAction(file, "&Export LaTeX\u2026", QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        // Only the last suffix is dropped: "week.2.tree" suggests "week.2.tex".
        QString name = document_.Path().isEmpty() ? "tree.tex" : QFileInfo(document_.Path()).completeBaseName() + ".tex";
        QString path = QFileDialog::getSaveFileName(this, "Export LaTeX", SuggestedSavePath(name, Folder()), "LaTeX (*.tex)");
        if (path.isEmpty()) return;
        RememberSaveFolder(path);
        ExportLatex(path);
    });
    file->addSeparator();
    AddAction(file, "&Close", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    // Qt sends each window a close event and stops at the first that refuses, so a cancelled
    // question in closeEvent also stops the quitting.
    AddAction(file, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });
    QMenu* tree = menuBar()->addMenu("T&ree");  // Alt+T is the text
    AddAction(tree, "&Split the branch", QKeySequence(Qt::CTRL | Qt::Key_B), [this] { editor_->Split(); });
    AddAction(tree, "&Check", QKeySequence(Qt::Key_F5), [this] { CheckAsked(); });
    AddAction(tree, "&Hint", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { ShowHint(); });
    AddAction(tree, "Go to the &findings", QKeySequence(Qt::Key_F6), [this] { findings_->setFocus(); });
    AddAction(tree, "Go to the &text", QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { editor_->setFocus(); });
    AddAction(tree, "Go to the &drawing", QKeySequence(Qt::Key_F7), [this] { drawing_->setFocus(); });
    QMenu* view = menuBar()->addMenu("&View");
    QAction* zoom_in = AddAction(view, "Zoom &in", QKeySequence::ZoomIn, [this] { drawing_->SetZoom(++zoom_); });
    // On many keyboards + needs Shift, so Ctrl with the = key zooms in as well.
    zoom_in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    AddAction(view, "Zoom &out", QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { drawing_->SetZoom(--zoom_); });
    AddAction(view, "Normal si&ze", QKeySequence(Qt::CTRL | Qt::Key_0), [this] { drawing_->SetZoom(zoom_ = 0); });
    QMenu* help = menuBar()->addMenu("&Help");
    AddAction(help, "&Tree syntax", QKeySequence(Qt::Key_F1), [this] {
        ShowHelpBox(this, "Tree syntax - logic-tester", Q(std::string(trees::TreeSyntaxSummary())), true);
    });
    // A text kept through on_edit counts as saved here, whatever the modified flag says.
    CloseOnEscapeWhenSaved(this, [this] { return on_edit || !isWindowModified(); },
                           "The tree is not saved: Ctrl+S saves it, Ctrl+W closes it (asking first).");
}

// setPlainText starts the recheck timer through textChanged; Check stops it again, so the text is
// not checked twice and report_ is up to date on return.
void TreeWindow::SetText(const QString& text) {
    editor_->setPlainText(text);
    editor_->moveCursor(QTextCursor::End);
    Check();
}

QString TreeWindow::Text() const { return editor_->toPlainText(); }







QString TreeWindow::Folder() const { return document_.Folder(); }

// A failed read returns before the editor's text or the kept path is replaced here.
bool TreeWindow::Open(const QString& path) {
    std::optional<QString> text = document_.Read(path);
    if (!text) return false;
    SetText(*text);
    document_.KeptAt(path);
    return true;
}

bool TreeWindow::Save(const QString& path) { return document_.Save(path); }

// The order matters. SetText runs a check that hands summary_ on to be filled, so the message is
// set last. KeepNow follows KeptAt, so the path function given to the keeper already returns the
// restored path.
void TreeWindow::Restore(const QString& text, const QString& path) {
    SetText(text);
    if (!path.isEmpty()) document_.KeptAt(path);
    setWindowModified(true);
    keeper_->KeepNow();
    summary_->setText("Your unsaved tree is restored; save it (Ctrl+S) to keep it.");
}

bool TreeWindow::MayReplaceText() {
    // A text that a practice sheet keeps is saved with the sheet's answers, which ask for it.
    return on_edit || document_.MayReplace();
}

// Checks first, so that report_ belongs to the present text and not to an earlier one. Findings do
// not stop the export: a tree with wrong lines is written too, and false means only that the file
// could not be saved.
bool TreeWindow::ExportLatex(const QString& path) {
    Check();
    QString error;
    std::string name = QFileInfo(document_.Path().isEmpty() ? "tree" : document_.Path()).fileName().toStdString();
    if (!SaveWhole(path, QByteArray::fromStdString(trees::WriteTreeLatex({&report_.tree}, {name})), &error)) {
        summary_->setText("Not exported: " + error);
        return false;
    }
    return true;
}

// Check runs first, so an on_check that reads Report() finds the result for the present text.
void TreeWindow::CheckAsked() {
    Check();
    if (on_check) on_check();  // an exercise's check is the exercise's, in its practice window too
}

// Works on the window's thread whatever the length, so callers can use report_ as soon as it
// returns. Stopping the timer spares a second check of the same text.
void TreeWindow::Check() {
    recheck_->stop();
    background_.Supersede();  // a check still running elsewhere is now out of date
    if (!on_edit) keeper_->KeepNow();
    report_ = Checked(Text().toUtf8());
    ShowReport();
}

// Uses its argument and no widget or member, which is what lets CheckSoon run it on another
// thread. `text` is a view into `bytes`, so the bytes must live until it returns.
trees::TreeFileReport TreeWindow::Checked(const QByteArray& bytes) {
    trees::TreeFileReport report;
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    report.tree = trees::ReadTree(text);
    // The assignment is also the test: a result means a first-order tree, which returns from here
    // with report.check unset. ShowReport and ShowHint go by first_order to tell the two kinds
    // apart.
    if ((report.first_order = models::CheckFirstOrderTree(text))) {
        // Drawn from its lines as written, each ∀ node with the name it takes.
        std::optional<models::WrittenTree> written = models::ReadWrittenFirstOrderTree(text);
        // When the lines cannot be read as a written tree, an empty one stands in, so nothing left
        // from ReadTree is drawn or numbered.
        report.tree = written ? trees::TreeTextOf(*written) : trees::TreeText{};
        return report;
    }
    // An unknown rule set adds a problem with its line, while a text without a question adds none
    // here. Both leave report.check unset, which its readers have to allow for.
    const trees::TreeRuleSet* rules = trees::ShippedTreeSet(report.tree.rules);
    if (!rules)
        report.problems.push_back(std::to_string(report.tree.rules_line) + ": no shipped tree rule set is called \"" + report.tree.rules +
                                  "\": basic");
    else if (report.tree.question)
        report.check = trees::CheckTree(report.tree, *rules);
    return report;
}

void TreeWindow::CheckSoon() {
    // characterCount includes the closing paragraph mark, so a text of 65,535 characters already
    // reaches 65,536 and goes to the other thread.
    if (editor_->document()->characterCount() < kLargeText) return Check();
    // A long tree is checked on a thread of its own, so typing never waits for it; the newest
    // text's check is the one shown.
    recheck_->stop();
    if (!on_edit) keeper_->KeepNow();
    // The bytes are copied here, on the window's thread, because the worker must not touch the
    // editor. Until the second function runs, report_ and the marks still belong to an earlier
    // text.
    background_.Start<trees::TreeFileReport>(
        this, [bytes = Text().toUtf8()] { return Checked(bytes); },
        [this](trees::TreeFileReport& report) {
            report_ = std::move(report);
            ShowReport();
        });
}

void TreeWindow::ShowReport() {
    std::map<int, int> rows;
    for (const trees::TreeNode& node : report_.tree.nodes)
        if (node.row > 0) rows[int(node.line) - 1] = int(node.row);
    editor_->SetNumbers(rows);
    // Kept in a member because ShowLineFinding reads it at each cursor move; it has to be renewed
    // before the call at the end.
    findings_shown_ = trees::TreeFindings(report_);
    editor_->ShowFindings(findings_shown_, findings_, summary_);
    std::map<std::size_t, bool> wrong;
    if (report_.check)
        for (std::size_t i = 0; i < report_.check->nodes.size(); ++i)
            if (report_.check->nodes[i].status != trees::NodeStatus::Ok) wrong[i] = true;
    std::set<std::string> wrong_ends;
    // The first-order check names faults by text line, while the drawing wants node indexes and
    // branch paths, so the lines are matched to both.
    if (report_.first_order) {
        std::set<std::size_t> wrong_lines;
        for (const auto& f : report_.first_order->lines)
            if (!f.ok) wrong_lines.insert(f.line);
        for (std::size_t i = 0; i < report_.tree.nodes.size(); ++i)
            if (wrong_lines.count(report_.tree.nodes[i].line)) wrong[i] = true;
        for (const trees::TreeMark& mark : report_.tree.marks)
            if (wrong_lines.count(mark.line)) wrong_ends.insert(mark.path);
    }
    // A tree of 2000 nodes is still drawn and one of 2001 gets the note; the margin and the
    // findings list are filled either way.
    if (report_.tree.nodes.size() > kMostDrawn)
        drawing_->ShowNote(QString("The tree has %1 nodes; the drawing shows trees of up to %2.").arg(report_.tree.nodes.size()).arg(kMostDrawn));
    else
        drawing_->Show(report_.tree, std::move(wrong), [this, &wrong_ends] {
            // Adds the ends whose closed or open mark is not right: a wrong × on "LR" adds "LR".
            // Marks of another kind redden no end here.
            std::set<std::string> ends = wrong_ends;
            if (report_.check)
                for (const trees::MarkFinding& m : report_.check->marks)
                    if (!m.right && (m.kind == trees::MarkFinding::Kind::Closed || m.kind == trees::MarkFinding::Kind::Open)) ends.insert(m.path);
            return ends;
        }());
    ShowLineFinding();
}

void TreeWindow::ShowHint() {
    Check();
    // The first-order check brings its own hint, so no rule set is looked up for it.
    if (report_.first_order) {
        const std::string& hint = report_.first_order->hint;
        hint_->setText("Hint: " + (hint.empty() ? QString("the tree is complete.") : Q(hint)));
        return;
    }
    const trees::TreeRuleSet* rules = trees::ShippedTreeSet(report_.tree.rules);
    // TreeHint needs both the rule set and the check, and an unknown set or a text without a
    // question leaves at least one of them out.
    if (!report_.check || !rules) {
        hint_->setText("Hint: put right what keeps the tree from being read first.");
        return;
    }
    // The line to mend named as the margin names it: a row on its branch, not the text's line.
    QString hint = Q(trees::TreeHint(report_.tree, *rules, *report_.check, true));
    hint_->setText("Hint: " + (hint.isEmpty() ? QString("the tree is complete.") : hint));
}

void TreeWindow::ShowLineFinding() {
    const QTextBlock block = editor_->textCursor().block();
    QString text = Q(trees::TreeLineFinding(report_.tree, findings_shown_, block.blockNumber(), block.text().toStdString()));
    line_finding_->setText(text);
    // Moving within a line, or a recheck with the same finding, stops here, so the screen reader
    // is not told the same thing twice.
    if (editor_->accessibleDescription() == text) return;
    editor_->setAccessibleDescription(text);
    if (on_announce) on_announce(text);
}

void TreeWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns, and must
    // not move the cursor. The zero timer waits until the event loop runs again, and with editor_
    // as its context it is dropped if the editor is gone by then.
    if (!event->spontaneous() && !shown_) QTimer::singleShot(0, editor_, [this] { editor_->moveCursor(QTextCursor::End); });
    shown_ = true;
}


// Ignoring the event keeps the window open and so undeleted.
void TreeWindow::closeEvent(QCloseEvent* event) {
    if (!MayReplaceText()) {
        event->ignore();
        return;
    }
    event->accept();
}
