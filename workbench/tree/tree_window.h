#pragma once

#include <QMainWindow>

#include "workbench/shared/background_work.h"
#include "workbench/shared/text_document.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "logic/work_findings.h"
#include "trees/tree_writer.h"

class QLabel;
class QListWidget;
class QTimer;
class RecoveryKeeper;
class TreeDrawing;
class TreeEditor;

// A truth tree, typed as text and checked as it is typed: each line marked right or wrong with
// its finding beside it and in a list, the tree drawn beside the text as it grows, a hint,
// LaTeX export, and .tree files.
class TreeWindow : public QMainWindow {
public:
    explicit TreeWindow(QWidget* parent = nullptr);
    ~TreeWindow() override;

    void SetText(const QString& text);
    QString Text() const;
    // The folder of the tree's file; empty while it has none.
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
    const trees::TreeFileReport& Report() const { return report_; }
    TreeDrawing* Drawing() const { return drawing_; }
    // Called with the text after each change, for a practice sheet that keeps it.
    std::function<void(const QString&)> on_edit;
    // Told when the student asks for a check (F5, Check), for an exercise that this text answers.
    std::function<void()> on_check;
    // Told each time the current line's finding is given to a screen reader to say.
    std::function<void(const QString&)> on_announce;

    // Trees of more nodes than this are checked but not drawn.
    static constexpr std::size_t kMostDrawn = 2000;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    // Checks now, or for a long text on a thread of its own and shows it when done.
    void CheckSoon();
    // A text read and checked by the shipped set it names.
    static trees::TreeFileReport Checked(const QByteArray& text);
    void ShowReport();
    void ShowLineFinding();
    // A line of the text as the student reads its place: "Row 4 on branch L", "The end of branch R".

    TreeEditor* editor_;
    TreeDrawing* drawing_;
    QLabel* summary_;
    QLabel* line_finding_;
    QLabel* hint_;
    QListWidget* findings_;
    QTimer* recheck_;
    trees::TreeFileReport report_;
    logic::WorkFindings findings_shown_;  // the last check as the margin and findings show it
    std::optional<trees::TreeRuleSet> rules_;  // a set the text names that the program does not ship
    TextDocument document_;
    bool shown_ = false;
    int zoom_ = 0;
    RecoveryKeeper* keeper_;
    static constexpr int kLargeText = 64 * 1024;  // characters past which checking leaves the window's thread
    BackgroundWork background_;
};
