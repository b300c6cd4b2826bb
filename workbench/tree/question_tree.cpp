/*
 * Shows the tree of a question as it is typed, with a verdict above it. ShowQuestion() first
 * offers the question to ShowFirstOrder(); only if that declines is a truth tree grown, checked
 * and drawn. The open branches the check finds are kept in `open_`, from which the drawing's
 * callback answers with a countermodel when a branch is chosen.
 */
#include "workbench/tree/question_tree.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <chrono>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/first_order_tree.h"
#include "trees/first_order_tree_text.h"
#include "trees/tree_checker.h"
#include "trees/tree_grower.h"
#include "workbench/shared/result_label.h"
#include "workbench/tree/tree_drawing.h"

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QuestionTree::QuestionTree(QWidget* parent)
    : QWidget(parent), drawing_(new TreeDrawing), text_(new QPlainTextEdit), scroll_(new QScrollArea), verdict_(new ResultLabel("Tree")) {
    text_->setReadOnly(true);
    text_->setAccessibleName("First-order tree");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    text_->setFont(mono);
    text_->hide();
    verdict_->setObjectName("tree verdict");
    verdict_->setWordWrap(true);
    scroll_->setWidget(drawing_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(verdict_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(text_, 1);
    drawing_->on_branch = [this](const std::string& path) {
        if (!on_countermodel) return;
        // The chosen path may stop above the leaves: the first open leaf whose path begins with it
        // supplies the model. If there is none, the callback still runs, with an empty model and
        // the name of the chosen branch.
        for (const auto& [leaf, model] : open_)
            if (leaf.starts_with(path)) return on_countermodel(model, Q(trees::BranchName(leaf)));
        on_countermodel({}, Q(trees::BranchName(path)));
    };
}

void QuestionTree::SetZoom(int steps) { drawing_->SetZoom(steps); }

// False means only that the question is not a first-order one and the caller should go on. A
// faulty question, or a tree that was not finished, also gives true, as its message is already in
// the verdict.
bool QuestionTree::ShowFirstOrder(const QString& question) {
    models::Question q;
    try {
        if (!models::ReadFirstOrder(question.toStdString(), q)) return false;
    } catch (const models::FirstOrderError& e) {
        verdict_->setText("No tree: " + Q(e.what()) + ".");
        text_->clear();
        return true;
    }
    // The window grows it at each key: a textbook question's tree closes in milliseconds.
    const models::GrownQuestion grown = models::GrowQuestionTree(q, trees::kMaxGrownNodes, std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
    // Either result is a whole tree that can be shown: all closed, or finished with an open
    // branch. Otherwise growing stopped without an answer, and a note takes the drawing's place.
    if (grown.proof.closed || grown.proof.finished_open) {
        verdict_->setText((grown.proof.closed ? "The first-order tree closes: " : "The first-order tree is done with, an open branch left: ") + Q(grown.shows) + ".");
        text_->setPlainText(Q(models::WriteFirstOrderTree(q, grown.tree, grown.shows, false)));
        drawing_->Show(trees::TreeTextOf(grown.tree));
    } else {
        verdict_->setText("The first-order tree does not close here; the formula window's verdict says why, with its interpretation.");
        text_->clear();
        drawing_->ShowNote("No closed tree to draw.");
    }
    return true;
}

void QuestionTree::ShowQuestion(const QString& question) {
    // Emptied before anything can return, so that a branch chosen later never gets a countermodel
    // of the question before.
    open_.clear();
    // A first-order tree is drawn, and written out below for copying and for a screen reader.
    const bool first_order = ShowFirstOrder(question);
    text_->setVisible(first_order);
    if (first_order) return;
    // Dereferenced without a test: the set named "basic" has to exist.
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    trees::TreeText tree;
    try {
        tree = trees::GrowTree(question.toStdString(), rules);
    } catch (const trees::TreeTooLarge& e) {
        verdict_->setText("No tree: " + Q(e.what()) + ".");
        drawing_->ShowNote(QString("The tree of this question passes %1 nodes, past what a tree can show.").arg(trees::kMaxGrownNodes));
        return;
    }
    // Without a question the tree must carry at least one problem, as the first one becomes the
    // message.
    if (!tree.question) {
        verdict_->setText("No tree: " + Q(tree.problems.front().message) + ".");
        drawing_->ShowNote("A truth tree answers a formula, an argument P, Q |= R, or sentences separated by \";\".");
        return;
    }
    trees::TreeReport report = trees::CheckTree(tree, rules);
    // Path and model are copied, since the report ends with this call while the callback needs
    // them later.
    for (const trees::OpenBranch& open : report.open) open_.emplace_back(open.path, open.model);
    QString text = "The tree " + QString(report.open.empty() ? "closes: " : "stays open: ") + Q(report.verdict);
    // One open branch reads "1 open branch", two read "2 open branches".
    if (!report.open.empty()) text += QString("; %1 open branch%2, Enter on one shows its row").arg(report.open.size()).arg(report.open.size() == 1 ? "" : "es");
    verdict_->setText(text + ".");
    drawing_->Show(tree);
}
