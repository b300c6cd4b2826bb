#pragma once

#include <QMainWindow>

#include "workbench/shared/text_document.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "workbench/shared/background_work.h"
#include <vector>

#include "logic/work_findings.h"
#include "proofs/proof_report.h"

class ProofEditor;
class QLabel;
class QListWidget;
class QTimer;
class RecoveryKeeper;

// A natural-deduction proof, typed as text and checked as it is typed: each line marked right
// or wrong with its finding beside it, in a list and in the accessible text; the rules of the
// set listed with their forms; a hint, LaTeX export, and .proof files.
class ProofWindow : public QMainWindow {
public:
    explicit ProofWindow(QWidget* parent = nullptr);
    ~ProofWindow() override;

    void SetText(const QString& text);
    QString Text() const;
    // The folder of the proof's file; empty while it has none.
    QString Folder() const;
    bool Open(const QString& path);
    // Text kept aside by a session that ended unsaved, and the file it belonged to (may be empty).
    void Restore(const QString& text, const QString& path);
    // Asks, when the text is unsaved, whether to save it first; false when the user cancels.
    bool MayReplaceText();
    bool Save(const QString& path);
    bool ExportLatex(const QString& path);
    // Checks now; the text is also checked a moment after each change.
    void Check();
    // A check the student asked for: this window's, and the exercise's it answers.
    void CheckAsked();
    void ShowHint();
    const proofs::ProofReport& Report() const { return report_; }
    // Called with the text after each change, for a practice sheet that keeps it.
    std::function<void(const QString&)> on_edit;
    // Told when the student asks for a check (F5, Check), for an exercise that this text answers.
    std::function<void()> on_check;
    // Told each time the current line's finding is given to a screen reader to say.
    std::function<void(const QString&)> on_announce;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void ShowRules(const proofs::RuleSet* rules);
    // Checks now, or for a long text on a thread of its own and shows it when done.
    void CheckSoon();
    // Shows report_: the marks, the findings and the summary.
    void ShowReport();
    // A text read and checked by the shipped set it names, found in (or read into) `sets`.
    static proofs::ProofReport Checked(const QByteArray& text, std::map<std::string, proofs::RuleSet>& sets,
                                       const proofs::RuleSet** rules);
    void ShowLineFinding();
    void InsertRule(const QString& name);

    ProofEditor* editor_;
    QLabel* summary_;
    QLabel* line_finding_;
    QLabel* hint_;
    QListWidget* findings_;
    QListWidget* rules_;
    QTimer* recheck_;
    proofs::ProofReport report_;
    logic::WorkFindings findings_shown_;  // the last check as the margin and findings show it
    std::map<std::string, proofs::RuleSet> rule_sets_;  // the shipped sets, read when first named
    const proofs::RuleSet* rule_set_ = nullptr;         // the one the text names
    TextDocument document_;
    bool shown_ = false;
    static constexpr int kLargeText = 64 * 1024;  // characters past which checking leaves the window's thread
    RecoveryKeeper* keeper_;
    BackgroundWork background_;
};
