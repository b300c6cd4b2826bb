/*
 * Runs the window in which a proof is written, checked and saved. Each change to the text starts a
 * short timer, whose end leads to CheckSoon; that reads and checks a short text at once and a long
 * one on another thread. Both ways leave their result in report_ and rule_set_ and end in
 * ShowReport, which refills the rules, step numbers and findings from them. Hint and export call
 * Check first, so they work from the text as it stands. When on_edit is set, the text's keeping
 * belongs to whoever set it: the recovery keeper is passed over and closing asks nothing.
 */
#include "workbench/proof/proof_window.h"

#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "proofs/proof_findings.h"
#include "proofs/proof_hint.h"
#include "proofs/proof_syntax.h"
#include "workbench/shared/field_shortcuts.h"
#include "workbench/shared/symbol_buttons.h"
#include "workbench/proof/proof_editor.h"
#include "workbench/shared/recovery_keeper.h"
#include "workbench/shared/result_label.h"
#include "workbench/shared/screen_fit.h"
#include "workbench/shared/window_helpers.h"

namespace {

// Two premises and no conclusion yet, so a new window opens on a text that shows the form of the
// header and of a step.
const char* kStarter = "proof: A -> B, B -> C |- A -> C\nA -> B :PR\nB -> C :PR\n";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The buddy makes the letter after & in `text` a shortcut that moves the focus to that widget.
QLabel* Heading(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// The button is also the connection's context object, so `run` can't be called once the button is
// gone.
QPushButton* Button(const QString& caption, const QString& tip, std::function<void()> run) {
    auto* button = new QPushButton(caption);
    button->setToolTip(tip);
    QObject::connect(button, &QPushButton::clicked, button, run);
    return button;
}

}  // namespace

ProofWindow::ProofWindow(QWidget* parent)
    : QMainWindow(parent),
      editor_(new ProofEditor),
      summary_(new ResultLabel("Proof")),
      line_finding_(new ResultLabel("This line")),
      hint_(new ResultLabel("Hint")),
      findings_(new QListWidget),
      rules_(new QListWidget),
      recheck_(new QTimer(this)),
      document_(this, {"proof", "Proof", "my.proof", "Proofs (*.proof)"}, [this] { return Text(); },
                [this](const QString& said) { summary_->setText(said); }) {
    // An accepted close deletes the window, so a pointer held elsewhere must be able to notice
    // that, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt shows [*] as an asterisk while the window is marked modified, and as nothing otherwise.
    setWindowTitle("Proof[*] - logic-tester");
    LetShortcutsThroughFields(this);
    editor_->setObjectName("proof");
    editor_->setAccessibleName("Proof");
    findings_->setObjectName("findings");
    findings_->setAccessibleName("Findings");
    rules_->setObjectName("rules");
    rules_->setAccessibleName("Rules of the set");
    summary_->setObjectName("summary");
    line_finding_->setObjectName("line finding");
    hint_->setObjectName("hint");
    for (QLabel* label : {summary_, line_finding_, hint_}) label->setWordWrap(true);
    findings_->setWordWrap(true);
    // Each start() begins the wait anew, so a burst of typing costs one check: keys at 0, 100 and
    // 200 ms give a single timeout at about 350 ms.
    recheck_->setSingleShot(true);
    recheck_->setInterval(150);

    auto* left = new QWidget;
    auto* left_layout = new QVBoxLayout(left);
    left_layout->addWidget(Heading("&Text: a header line, then one step a line, FORMULA :RULE CITATIONS", editor_));
    left_layout->addWidget(editor_, 1);
    // The connectives, the quantifiers and identity, for first-order work as well.
    left_layout->addLayout(SymbolButtons([this](const QString& symbol) {
        editor_->insertPlainText(symbol);
        // A click on a symbol's button takes the focus from the text; giving it back lets typing
        // go on after the symbol.
        editor_->setFocus();
    }, nullptr, false, true));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button("Open &subproof", "A new line one level deeper that assumes (Ctrl+])", [this] { editor_->OpenSubproof(); }));
    buttons->addWidget(Button("Close su&bproof", "A new line one level out (Ctrl+[)", [this] { editor_->CloseSubproof(); }));
    buttons->addWidget(Button("Hi&nt", "One step to try next (Ctrl+H)", [this] { ShowHint(); }));
    buttons->addWidget(Button("Chec&k", "Check every line now (F5)", [this] { CheckAsked(); }));
    buttons->addStretch();
    left_layout->addLayout(buttons);
    left_layout->addWidget(line_finding_);
    left_layout->addWidget(summary_);
    left_layout->addWidget(hint_);

    auto* right = new QWidget;
    auto* right_layout = new QVBoxLayout(right);
    right_layout->addWidget(Heading("F&indings", findings_));
    right_layout->addWidget(findings_, 1);
    right_layout->addWidget(Heading("&Rules of the set", rules_));
    right_layout->addWidget(rules_, 1);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
    BuildMenus();
    FitToScreen(this, {1000, 600});

    // Must exist before SetText below: that call sets off textChanged and runs Check, and both use
    // keeper_ while on_edit is unset. The path and the text are read through the callbacks, so
    // they are the current ones whenever it asks.
    keeper_ = new RecoveryKeeper("proof", [this] { return document_.Path(); }, [this] { return Text().toUtf8(); }, this);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        setWindowModified(true);
        // A hint answers the text it was asked for, so any edit takes it away.
        hint_->clear();
        recheck_->start();
        // A proof that a practice sheet keeps is kept aside with the sheet's answers.
        if (on_edit) on_edit(Text());
        else keeper_->Changed();
    });
    connect(recheck_, &QTimer::timeout, this, [this] { CheckSoon(); });
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { ShowLineFinding(); });
    connect(findings_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        int line = item->data(Qt::UserRole).toInt();
        // A negative number marks a row that belongs to no line, so there is nowhere to go.
        if (line < 0) return;
        QTextCursor cursor(editor_->document()->findBlockByNumber(line));
        editor_->setTextCursor(cursor);
        editor_->setFocus();
    });
    connect(rules_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        InsertRule(item->data(Qt::UserRole).toString());
    });
    SetText(kStarter);
    // Comes after SetText, whose textChanged has just marked the window modified; a starter text
    // nobody touched must not be asked about on closing.
    setWindowModified(false);
}

// A check still running finishes when its member goes, first of all, and its result is dropped.
ProofWindow::~ProofWindow() { background_.Supersede(); }

void ProofWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    AddAction(file, "&Open\u2026", QKeySequence::Open, [this] {
        // The question comes before the file dialog, so a cancel there leaves the text alone and
        // no file is asked for.
        if (!MayReplaceText()) return;
        QString path = QFileDialog::getOpenFileName(this, "Open proof", {}, "Proofs (*.proof);;All files (*)");
        if (!path.isEmpty()) Open(path);
    });
    AddAction(file, "&Save", QKeySequence::Save, [this] { document_.SaveHere(); });
    AddAction(file, "Save &as\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { document_.SaveAs(); });
    AddAction(file, "&Export LaTeX\u2026", QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        // Only the last suffix is replaced: "week.2.proof" suggests "week.2.tex".
        QString name = document_.Path().isEmpty() ? "proof.tex" : QFileInfo(document_.Path()).completeBaseName() + ".tex";
        QString path = QFileDialog::getSaveFileName(this, "Export LaTeX", SuggestedSavePath(name, Folder()), "LaTeX (*.tex)");
        if (path.isEmpty()) return;
        RememberSaveFolder(path);
        ExportLatex(path);
    });
    file->addSeparator();
    AddAction(file, "&Close", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    // Each window gets its own closeEvent, so one with unsaved work can still refuse.
    AddAction(file, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });
    QMenu* proof = menuBar()->addMenu("&Proof");
    AddAction(proof, "&Open a subproof", QKeySequence(Qt::CTRL | Qt::Key_BracketRight), [this] { editor_->OpenSubproof(); });
    AddAction(proof, "C&lose the subproof", QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), [this] { editor_->CloseSubproof(); });
    AddAction(proof, "&Check", QKeySequence(Qt::Key_F5), [this] { CheckAsked(); });
    AddAction(proof, "&Hint", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { ShowHint(); });
    AddAction(proof, "Go to the &findings", QKeySequence(Qt::Key_F6), [this] { findings_->setFocus(); });
    AddAction(proof, "Go to the &text", QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { editor_->setFocus(); });
    QMenu* help = menuBar()->addMenu("&Help");
    AddAction(help, "&Proof syntax", QKeySequence(Qt::Key_F1), [this] {
        ShowHelpBox(this, "Proof syntax - logic-tester", Q(std::string(proofs::ProofSyntaxSummary())), true);
    });
    // A text kept through on_edit counts as saved here even while the window is marked modified.
    CloseOnEscapeWhenSaved(this, [this] { return on_edit || !isWindowModified(); },
                           "The proof is not saved: Ctrl+S saves it, Ctrl+W closes it (asking first).");
}

// Replaces the whole text and with it the undo history. The change goes through textChanged like a
// typed one, so the window is marked modified and on_edit, if set, is told; a caller that wants
// another state sets it afterwards. The closing Check stops the timer that the change started.
void ProofWindow::SetText(const QString& text) {
    editor_->setPlainText(text);
    editor_->moveCursor(QTextCursor::End);  // ready to write the next step
    Check();
}

QString ProofWindow::Text() const { return editor_->toPlainText(); }







QString ProofWindow::Folder() const { return document_.Folder(); }

// Asks nothing about unsaved text; the menu does that before calling. When the read fails the old
// text stays. KeptAt follows SetText because loading the text marks the window modified.
bool ProofWindow::Open(const QString& path) {
    std::optional<QString> text = document_.Read(path);
    if (!text) return false;
    SetText(*text);
    document_.KeptAt(path);
    return true;
}

bool ProofWindow::Save(const QString& path) { return document_.Save(path); }

void ProofWindow::Restore(const QString& text, const QString& path) {
    SetText(text);
    if (!path.isEmpty()) document_.KeptAt(path);
    // The order matters: the mark is set after the path is taken, so the restored text counts as
    // unsaved; KeepNow then finds the new path; and the message goes last, since the check inside
    // SetText writes to summary_ too.
    setWindowModified(true);
    keeper_->KeepNow();
    summary_->setText("Your unsaved proof is restored; save it (Ctrl+S) to keep it.");
}

bool ProofWindow::MayReplaceText() {
    // A text that a practice sheet keeps is saved with the sheet's answers, which ask for it.
    return on_edit || document_.MayReplace();
}

bool ProofWindow::ExportLatex(const QString& path) {
    // A timer or a background check may still be pending, so report_ could describe an older text;
    // this brings it up to date before it is written out.
    Check();
    std::vector<proofs::ProofReport> reports(1);
    reports[0].file = QFileInfo(document_.Path().isEmpty() ? "proof" : document_.Path()).fileName().toStdString();
    reports[0].proof = report_.proof;
    reports[0].check = report_.check;
    QString error;
    if (!SaveWhole(path, QByteArray::fromStdString(proofs::WriteLatex(reports)), &error)) {
        summary_->setText("Not exported: " + error);
        return false;
    }
    return true;
}

// The button and F5 come here, the timer does not, so typing alone never sets off on_check.
void ProofWindow::CheckAsked() {
    Check();
    if (on_check) on_check();  // an exercise's check is the exercise's, in its practice window too
}

// Checks on the calling thread whatever the text's length, so on return report_ and rule_set_
// match the text. Hint and export rely on this.
void ProofWindow::Check() {
    // Without this a pending timeout would check the same text a second time.
    recheck_->stop();
    background_.Supersede();  // a check still running elsewhere is now out of date
    if (!on_edit) keeper_->KeepNow();
    report_ = Checked(Text().toUtf8(), rule_sets_, &rule_set_);
    ShowReport();
}

// Works only on its arguments and no window state, which is what lets the background thread call
// it. `*rules` is null when no set is found.
proofs::ProofReport ProofWindow::Checked(const QByteArray& text, std::map<std::string, proofs::RuleSet>& sets,
                                         const proofs::RuleSet** rules) {
    proofs::ProofReport report;
    report.proof = proofs::ReadProof(std::string_view(text.constData(), std::size_t(text.size())));
    *rules = proofs::ShippedSetFor(report.proof, sets);
    // A proof with reading problems is not checked; report.check then stays empty, and ShowHint
    // tests for that.
    if (report.proof.problems.empty()) report.check = proofs::CheckProof(report.proof, **rules);
    return report;
}

void ProofWindow::CheckSoon() {
    if (editor_->document()->characterCount() < kLargeText) return Check();
    // A long text is checked on a thread of its own, so typing never waits for it; the newest
    // text's check is the one shown.
    recheck_->stop();
    if (!on_edit) keeper_->KeepNow();
    // The thread reads the shipped sets into a map of its own; the window takes them over.
    struct Checking {
        proofs::ProofReport report;
        std::map<std::string, proofs::RuleSet> sets;
        // Only this flag is handed over, not the set's address: merge leaves behind a set whose
        // name the window already has, and that copy dies with the Checking. The window looks up
        // its own by name instead.
        bool found = false;
    };
    // The text is copied to bytes here, before the thread starts, so the work touches no widget.
    background_.Start<Checking>(
        this,
        [bytes = Text().toUtf8()] {
            Checking checking;
            const proofs::RuleSet* rules = nullptr;
            checking.report = Checked(bytes, checking.sets, &rules);
            checking.found = rules != nullptr;
            return checking;
        },
        [this](Checking& checking) {
            // Moved first because the lookup below reads the set's name from report_; the merge
            // must also come before it, as at() throws for a name the map lacks. Merging moves no
            // set already in rule_sets_.
            report_ = std::move(checking.report);
            rule_sets_.merge(checking.sets);
            rule_set_ = checking.found ? &rule_sets_.at(report_.proof.rules) : nullptr;
            ShowReport();
        });
}

void ProofWindow::ShowReport() {
    ShowRules(rule_set_);

    std::map<int, int> steps;
    for (const proofs::ProofStep& step : report_.proof.steps) steps[int(step.line) - 1] = int(step.number);
    editor_->SetSteps(steps);
    findings_shown_ = proofs::ProofFindings(report_);
    editor_->ShowFindings(findings_shown_, findings_, summary_);
    ShowLineFinding();
}

void ProofWindow::ShowHint() {
    Check();
    // Either the text could not be read, so there is no check, or no rule set was found; both are
    // dereferenced below.
    if (!report_.check || !rule_set_) {
        hint_->setText("Hint: put right what keeps the proof from being read first.");
        return;
    }
    hint_->setText("Hint: " + Q(proofs::Hint(report_.proof, *rule_set_, *report_.check)));
}

void ProofWindow::ShowRules(const proofs::RuleSet* rules) {
    // The name of the set listed is kept as a property of the list. When it is unchanged the rows
    // stay, so a recheck while typing does not lose the selected row or the scroll position.
    if (rules && Q(rules->name) == rules_->property("set").toString() && rules_->count() > 0) return;
    rules_->clear();
    rules_->setProperty("set", rules ? Q(rules->name) : QString());
    if (!rules) return;
    for (const proofs::RuleForm& form : rules->forms) {
        QString names;
        for (const std::string& name : form.names) names += (names.isEmpty() ? "" : " ") + Q(name);
        auto* item = new QListWidgetItem(names + ":  " + Q(rules->Text(form)), rules_);
        // A rule may have several names; the row shows them all, but its first is the one
        // InsertRule is given.
        item->setData(Qt::UserRole, Q(form.names.front()));
        item->setToolTip("Enter writes " + Q(form.names.front()) + " as the rule of the current line");
    }
    for (const proofs::QuantifierRule& rule : rules->quantifier_rules) {
        QString names;
        for (const std::string& name : rule.names) names += (names.isEmpty() ? "" : " ") + Q(name);
        auto* item = new QListWidgetItem(names + ":  " + Q(proofs::RuleSet::Text(rule)), rules_);
        item->setData(Qt::UserRole, Q(rule.names.front()));
        item->setToolTip("Enter writes " + Q(rule.names.front()) + " as the rule of the current line");
    }
}

// Runs after each check and each cursor move. Between checks it pairs the line as it now reads
// with the findings of the last check.
void ProofWindow::ShowLineFinding() {
    const QTextBlock block = editor_->textCursor().block();
    QString text = Q(proofs::ProofLineFinding(report_, findings_shown_, block.blockNumber(), block.text().toStdString()));
    line_finding_->setText(text);
    // Said once when it changes: Qt announces every call, and a screen reader would repeat the
    // same finding at each key typed.
    if (editor_->accessibleDescription() == text) return;
    editor_->setAccessibleDescription(text);
    if (on_announce) on_announce(text);
}

// Replaces the rule on the cursor's line and keeps the citations after it. In "A -> B :PR 1" the
// colon is at 7 and `end` stops at 10, so only "PR" is written over and " 1" stays.
void ProofWindow::InsertRule(const QString& name) {
    QTextCursor cursor = editor_->textCursor();
    QString line = cursor.block().text();
    int colon = line.indexOf(':');
    cursor.movePosition(QTextCursor::StartOfBlock);
    // With no colon there is no rule to replace, and in a header or rules line the first colon
    // belongs to the keyword and must stay; the rule goes at the line's end.
    if (colon < 0 || line.startsWith("proof:") || line.startsWith("rules:")) {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(" :" + name + " ");
    } else {
        // Skips the blanks after the colon, then the old rule's name. For a line that ends in its
        // colon `end` is the line's size, so nothing is selected and the name is just inserted.
        int end = colon + 1;
        while (end < line.size() && line[end] == ' ') ++end;
        while (end < line.size() && line[end] != ' ') ++end;
        cursor.setPosition(cursor.position() + colon + 1);
        cursor.setPosition(cursor.block().position() + end, QTextCursor::KeepAnchor);
        cursor.insertText(name);
        cursor.movePosition(QTextCursor::EndOfBlock);
        // `line` is the text from before the edit, so `end` still fits it. The blank is added only
        // where none followed the old rule, ready for a citation.
        if (!line.mid(end).startsWith(' ')) cursor.insertText(" ");
    }
    editor_->setTextCursor(cursor);
    editor_->setFocus();
}

void ProofWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing lays the text out anew and puts the cursor first; the next step goes last.
    if (!event->spontaneous() && !shown_) QTimer::singleShot(0, editor_, [this] { editor_->moveCursor(QTextCursor::End); });
    // Later showings, such as after minimizing, leave the cursor where the student put it.
    shown_ = true;
}


void ProofWindow::closeEvent(QCloseEvent* event) {
    if (!MayReplaceText()) {
        event->ignore();
        return;
    }
    event->accept();
}
