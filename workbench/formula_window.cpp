/*
 * Turns the text of one line edit into a truth table, a verdict line and a way to step through the
 * rows where the formula is false. A change of the text or of the steps box runs Evaluate, which
 * ends in one of four ways: a prompt for an empty field, ShowProblem for a parse error, ShowResult
 * at once for a small formula, or a background computation that calls ShowResult later. Before the
 * first three, background work for the previous text is stopped. Stepping and copying read
 * whatever table the model holds at that moment.
 */
#include "workbench/formula_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <sstream>

#include "logic/bit_evaluator.h"
#include "logic/formula_error.h"
#include "logic/formula_parser.h"
#include "logic/formulas.h"
#include "workbench/result_label.h"
#include "workbench/truth_table_model.h"

namespace {

// Up to this many word operations the table and verdict take well under a frame: they are
// worked out as the key is typed. Larger formulas go to a thread of their own.
constexpr std::uint64_t kInstantWork = std::uint64_t{1} << 22;

// Long assignments (thousands of variables) are cut for the verdict line.
std::string Shortened(std::string text) {
    // The limit counts bytes, not characters. The cut falls on the last space at or before byte
    // 300, so no word and no multi-byte character is split: with spaces at 290 and 310, the first
    // 290 bytes stay and the ellipsis follows.
    constexpr std::size_t kMax = 300;
    if (text.size() <= kMax) return text;
    return text.substr(0, text.rfind(' ', kMax)) + " \u2026";
}

// The helper dereferences its optional without a test, so a verdict must carry the rows its kind
// speaks of: both for Contingent, the falsifying one for Invalid and NotEquivalent, the satisfying
// one for Consistent.
std::string VerdictText(const logic::Verdict& v, const logic::Formula& f) {
    auto at = [&](const std::optional<logic::Assignment>& a) { return Shortened(logic::Describe(f, *a)); };
    switch (v.kind) {
        case logic::VerdictKind::Tautology: return "Tautology: true in every row.";
        case logic::VerdictKind::Contradiction: return "Contradiction: false in every row.";
        case logic::VerdictKind::Contingent:
            return "Contingent: false at " + at(v.falsifying) + ", true at " + at(v.satisfying) + ".";
        case logic::VerdictKind::Valid: return "Valid argument: no row makes the premises true and the conclusion false.";
        case logic::VerdictKind::Invalid: return "Invalid argument: counterexample " + at(v.falsifying) + ".";
        case logic::VerdictKind::Equivalent: return "Equivalent: the same value in every row.";
        case logic::VerdictKind::NotEquivalent: return "Not equivalent: they differ at " + at(v.falsifying) + ".";
        case logic::VerdictKind::Consistent: return "Consistent: all are true at " + at(v.satisfying) + ".";
        case logic::VerdictKind::Inconsistent: return "Inconsistent: no row makes them all true.";
    }
    return {};
}

// Underlines one character of a line edit in red, the way input methods format their text.
void MarkCharacter(QLineEdit* field, int position) {
    // The event has no preedit or commit text, only formats, so what was typed stays unchanged.
    // Its list replaces the formats set before; the empty list that a position of -1 gives
    // therefore removes an earlier mark.
    QList<QInputMethodEvent::Attribute> attributes;
    if (position >= 0) {
        QTextCharFormat mark;
        mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.setUnderlineColor(Qt::red);
        mark.setBackground(QColor(255, 200, 200));
        // Input method formats count their start from the cursor, not from the beginning of the
        // text: with the cursor at 7 and the faulty character at 4, the start is -3.
        attributes.append({QInputMethodEvent::TextFormat, position - field->cursorPosition(), 1, mark});
    }
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(field, &event);
}

}  // namespace

FormulaWindow::FormulaWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      examples_(new QComboBox),
      field_(new QLineEdit),
      problem_(new ResultLabel("Problem with the formula")),
      steps_(new QCheckBox("Show &steps")),
      view_(new QTableView),
      model_(new TruthTableModel(this)),
      verdict_(new ResultLabel("Verdict")),
      next_(new QPushButton("&Next counterexample")) {
    setWindowTitle("Your own formula - logic-tester");

    // This prompt takes index 0, so a catalogue entry sits one place further down here than in the
    // catalogue.
    examples_->addItem("Start from one of the eight formulas\u2026");
    for (const logic::CatalogueEntry& entry : logic::FormulaCatalogue)
        examples_->addItem(QString::fromStdString(std::string(entry.text)));
    examples_->setAccessibleName("Examples");

    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(16);
    field_->setFont(mono);
    field_->setMaxLength(1 << 30);  // long formulas are pasted; the engine says where its limit is
    field_->setPlaceholderText("for example: (p->q) & p -> q");
    field_->setAccessibleName("Formula");
    field_->setAccessibleDescription("Type a formula or an argument; the table and the verdict follow as you type");

    problem_->setStyleSheet("color: #b00000");
    problem_->hide();

    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setAccessibleName("Truth table");
    view_->setWordWrap(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(22);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setDefaultSectionSize(64);
    view_->setTabKeyNavigation(false);

    next_->setToolTip("Moves to the next row where the formula is false (F3)");
    next_->setEnabled(false);

    auto* formula_label = new QLabel("&Formula:");
    formula_label->setBuddy(field_);
    auto* examples_label = new QLabel("&Examples:");
    examples_label->setBuddy(examples_);
    auto* top = new QGridLayout;
    top->addWidget(examples_label, 0, 0);
    top->addWidget(examples_, 0, 1);
    top->addWidget(formula_label, 1, 0);
    top->addWidget(field_, 1, 1);
    top->addWidget(problem_, 2, 1);
    top->addWidget(steps_, 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(verdict_, 1);
    bottom->addWidget(next_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);
    setTabOrder(examples_, field_);
    setTabOrder(field_, steps_);
    setTabOrder(steps_, view_);
    setTabOrder(view_, next_);
    resize(640, 480);

    // Copying: Ctrl+C in the table, and every format from its context menu.
    const std::pair<const char*, logic::TableFormat> copies[] = {{"&Copy", logic::TableFormat::Tab},
                                                                 {"Copy as &CSV", logic::TableFormat::Csv},
                                                                 {"Copy as &Markdown", logic::TableFormat::Markdown},
                                                                 {"Copy as &LaTeX", logic::TableFormat::Latex}};
    for (const auto& [caption, format] : copies) {
        auto* action = new QAction(caption, view_);
        if (format == logic::TableFormat::Tab) {
            action->setShortcut(QKeySequence::Copy);
            // Ctrl+C copies cells only while the table itself has the focus; in the formula field
            // the same key keeps its usual meaning.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(action, &QAction::triggered, this, [this, format = format] { Copy(format); });
        view_->addAction(action);
    }
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);

    field_->setFocus();  // where typing goes when the window opens
    connect(field_, &QLineEdit::textChanged, this, [this] { Evaluate(); });
    connect(steps_, &QCheckBox::toggled, this, [this] { Evaluate(); });
    connect(next_, &QPushButton::clicked, this, [this] { NextCounterexample(); });
    auto* next_key = new QAction(this);
    next_key->setShortcut(Qt::Key_F3);
    connect(next_key, &QAction::triggered, next_, &QPushButton::click);  // nothing while disabled
    addAction(next_key);
    // Sent for a user's choice, also when the same entry is picked again. The third formula has
    // index 3 and is read from FormulaCatalogue[2]. The first three characters of its text are
    // dropped, so an entry must have at least that many. The new text reaches Evaluate through
    // textChanged.
    connect(examples_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0) return;
        field_->setText(QString::fromStdString(std::string(logic::FormulaCatalogue[index - 1].text.substr(3))).trimmed());
        field_->setFocus();
    });
    // Gives the window its starting state through the empty-text branch: the prompt, no table and
    // a disabled button.
    Evaluate();
}

// background_ is a member, so it is destroyed before the QWidget base deletes the child widgets
// that its callback writes to.
FormulaWindow::~FormulaWindow() = default;

void FormulaWindow::Evaluate() {
    // The mark and the message belong to the previous text, so both go before the new text is
    // looked at.
    MarkCharacter(field_, -1);
    problem_->hide();
    std::string text = field_->text().toStdString();
    if (field_->text().trimmed().isEmpty()) {
        background_.Stop();
        model_->SetTable(nullptr, 0);
        verdict_->setText("Type a formula above.");
        next_->setEnabled(false);
        return;
    }
    std::shared_ptr<const logic::Formula> formula;
    try {
        formula = std::make_shared<const logic::Formula>(logic::Parse(text));
    } catch (const logic::FormulaError& e) {
        ShowProblem(e.what(), static_cast<int>(e.column()));
        return;
    }
    bool steps = steps_->isChecked();
    // The variable count is tested first: the && keeps an evaluator from being built for a formula
    // with more than kMaxVariables variables.
    bool instant = formula->variables.size() <= logic::BitEvaluator::kMaxVariables &&
                   logic::BitEvaluator(*formula).Work() <= kInstantWork;
    if (instant) {
        background_.Stop();
        bool stopped = false;
        ShowResult(BackgroundVerdict::Compute(*formula, steps, nullptr, stopped), *formula);
        return;
    }
    // The old table would otherwise stand beside a formula it does not belong to while the thread
    // works.
    model_->SetTable(nullptr, 0);
    next_->setEnabled(false);
    verdict_->setText("Working out the verdict\u2026");
    // The callback holds its own shared pointer to the formula, which ShowResult needs for the
    // variable names long after Evaluate has returned.
    background_.Start(formula, steps, [this, formula](const BackgroundVerdict::Result& result) { ShowResult(result, *formula); });
}

void FormulaWindow::ShowProblem(const std::string& message, int column) {
    // Background work is stopped here too, so that a verdict on the last readable text does not
    // take the place of the message.
    background_.Stop();
    model_->SetTable(nullptr, 0);
    next_->setEnabled(false);
    verdict_->clear();
    problem_->setText(QString::fromStdString(message));
    problem_->show();
    // The column counts characters; the field counts UTF-16 units.
    if (column > 0) {
        QString text = field_->text();
        int position = 0;
        // Columns start at 1, so the loop steps over column - 1 characters, and one outside the
        // basic plane takes two units. For column 3 after such a character and a space, position
        // goes 0, 2, 3.
        for (int c = 1; c < column && position < text.size(); ++c) position += text[position].isHighSurrogate() ? 2 : 1;
        // A lone high surrogate at the end of the text would carry the position one past it, hence
        // the bound.
        MarkCharacter(field_, std::min(position, static_cast<int>(text.size())));
    }
}

void FormulaWindow::ShowResult(const BackgroundVerdict::Result& result, const logic::Formula& formula) {
    // The table may be null, when the formula was judged without one; the model is then emptied
    // and the reason is put before the verdict below.
    model_->SetTable(result.table, formula.premises.size());
    // Widths from the heads and the widest value, "False": no cell needs to be read.
    QFontMetrics metrics(view_->horizontalHeader()->font());
    for (int c = 0; c < model_->columnCount(); ++c) {
        QString head = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A head 50 pixels wide over values 35 wide gives a column of 66; the 16 extra pixels are
        // the margin.
        view_->setColumnWidth(c, std::max(metrics.horizontalAdvance(head), metrics.horizontalAdvance("False")) + 16);
    }
    std::string text = VerdictText(result.verdict, formula);
    if (!result.table) text = "No table: " + result.table_problem + ".\n" + text;
    verdict_->setText(QString::fromStdString(text));
    next_->setEnabled(model_->HasCounterexamples());
}

void FormulaWindow::NextCounterexample() {
    // Without a current cell the search starts from -1, before the first row; otherwise it goes on
    // from the current row.
    auto row = model_->NextCounterexample(view_->currentIndex().isValid() ? view_->currentIndex().row() : -1);
    if (!row) return;
    QModelIndex index = model_->index(*row, 0);
    view_->setCurrentIndex(index);
    // setCurrentIndex selects a single cell under this selection mode, so the whole row is
    // selected after it. CopiedText reads the selection, so a copy made now holds just this row.
    view_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

std::string FormulaWindow::CopiedText(logic::TableFormat format) const {
    if (!model_->Table()) return {};
    // All four bounds are inclusive and begin as the whole table. A selection narrows them to the
    // rectangle around its cells: cells from row 2, column 1 to row 4, column 3 give rows 2 to 4
    // and columns 1 to 3. The selection mode is contiguous, so that rectangle holds no unselected
    // cell.
    int top = 0, left = 0, bottom = model_->rowCount() - 1, right = model_->columnCount() - 1;
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        top = bottom = selected.front().row();
        left = right = selected.front().column();
        for (const QModelIndex& i : selected) {
            top = std::min(top, i.row()), bottom = std::max(bottom, i.row());
            left = std::min(left, i.column()), right = std::max(right, i.column());
        }
    }
    std::ostringstream out;
    logic::WriteTable(out, format, model_->Source(top, left, bottom, right));
    return out.str();
}

void FormulaWindow::Copy(logic::TableFormat format) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(CopiedText(format)));
}
