/*
 * Turns a formula, or a column of values typed in its place, into normal forms and a Karnaugh map.
 * Show and each edit of the column fields lead to Refresh, which picks the source, turns away what
 * it cannot handle, and runs Compute at once or on a thread. The result goes to Present on the GUI
 * thread, which fills the fields and draws the map from a kept copy. generation_ marks the newest
 * request and alive_ the panel's life, so a late result is dropped. The fields, costs and forms
 * share one index, the order of Kinds.
 */
#include "workbench/formula/forms_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/form_error.h"
#include "forms/minimal_cover.h"
#include "forms/term_writer.h"
#include "logic/table_writer.h"
#include "workbench/formula/karnaugh_map.h"
#include "workbench/shared/result_label.h"

namespace {

// Up to this many variables the forms take well under a frame: no thread is needed.
constexpr std::size_t kInstantVariables = 6;
// Past this many the window leaves the forms to the command line: a minimal form may take seconds.
constexpr std::size_t kMaxWindowVariables = 12;

// The ampersand marks the letter that, with Alt, moves to the field. Code that needs the plain
// name strips it and the colon: "Ne&gation normal form:" becomes "Negation normal form".
QString Caption(forms::FormKind kind) {
    switch (kind) {
        case forms::FormKind::Nnf: return "Ne&gation normal form:";
        case forms::FormKind::FullDnf: return "Full &DNF:";
        case forms::FormKind::FullCnf: return "Full &CNF:";
        case forms::FormKind::MinDnf: return "&Minimal DNF:";
        case forms::FormKind::MinCnf: return "M&inimal CNF:";
        default: return {};
    }
}

// For a two-level form of one part and three literals that was not proven minimal this gives "1
// term, 3 literals, not proven minimal".
QString CostText(const forms::Form& form) {
    QString text = QString("%1 %2, %3 literals")
                       .arg(form.parts)
                       .arg(form.two_level ? (form.parts == 1 ? "term" : "terms") : "connectives")
                       .arg(form.literals);
    // Three cases: proven, not proven, and unset, where nothing is said about minimality.
    if (form.proven_minimal) text += *form.proven_minimal ? ", proven minimal" : ", not proven minimal";
    return text;
}

}  // namespace

struct FormsPanel::Result {
    std::vector<std::optional<forms::Form>> forms;  // by Kinds()
    // Holds messages of the kinds that failed only, so its positions do not match those of forms.
    std::vector<std::string> problems;
    std::optional<forms::TruthFunction> function;  // for the map: 2 to 6 variables
    // Each group has its name at the same place in one_names or zero_names; add to both together.
    std::vector<forms::Cube> ones, zeros;          // the minimal forms' groups
    std::vector<std::string> one_names, zero_names;
};

// The position of a kind here is its row in the grid and its index in fields_, costs_ and
// Result::forms. The list is built once and never changed, so worker threads may read it too.
const std::vector<forms::FormKind>& FormsPanel::Kinds() {
    static const std::vector<forms::FormKind> kinds{forms::FormKind::Nnf, forms::FormKind::FullDnf, forms::FormKind::FullCnf,
                                                    forms::FormKind::MinDnf, forms::FormKind::MinCnf};
    return kinds;
}

FormsPanel::FormsPanel(QWidget* parent)
    : QWidget(parent),
      status_(new ResultLabel("State of the forms")),
      column_(new QLineEdit),
      column_variables_(new QLineEdit),
      zeros_(new QCheckBox("Map the &zeros of the minimal CNF")),
      map_(new KarnaughMap),
      alive_(std::make_shared<int>(0)) {
    // A function by its column, don't cares and all, in place of the formula.
    auto* column_row = new QHBoxLayout;
    auto* column_label = new QLabel("Or a col&umn:");
    column_label->setBuddy(column_);
    column_->setPlaceholderText("0110, - where a row does not matter");
    column_->setAccessibleName("Column of values");
    column_->setAccessibleDescription("The function's values in the table's row order, 0, 1 or -, in place of the formula");
    column_variables_->setPlaceholderText("A,B");
    column_variables_->setAccessibleName("Variables of the column");
    column_row->addWidget(column_label);
    column_row->addWidget(column_, 2);
    column_row->addWidget(new QLabel("over"));
    column_row->addWidget(column_variables_, 1);
    connect(column_, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(column_variables_, &QLineEdit::textChanged, this, [this] { Refresh(); });

    auto* grid = new QGridLayout;
    int row = 0;
    for (forms::FormKind kind : Kinds()) {
        auto* label = new QLabel(Caption(kind));
        auto* field = new QLineEdit;
        field->setReadOnly(true);
        field->setAccessibleName(QString(Caption(kind)).remove('&').remove(':'));
        label->setBuddy(field);
        auto* cost = new ResultLabel("Cost of the form");
        cost->setWordWrap(false);
        auto* copy = new QPushButton("Copy");
        copy->setAccessibleName("Copy the " + field->accessibleName());
        copy->setAutoDefault(false);
        // The text is read when the button is clicked, so the copy is of the form then shown.
        connect(copy, &QPushButton::clicked, this, [field] { QApplication::clipboard()->setText(field->text()); });
        // LaTeX from the button's own menu.
        copy->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* latex = new QAction("Copy as &LaTeX", copy);
        connect(latex, &QAction::triggered, this, [field] {
            QApplication::clipboard()->setText(QString::fromStdString(logic::LatexMath(field->text().toStdString())));
        });
        copy->addAction(latex);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(cost, row, 2);
        grid->addWidget(copy, row, 3);
        // Pushed in the order of Kinds, which FormField, CostLabel and Present count on.
        fields_.push_back(field);
        costs_.push_back(cost);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(status_);
    layout->addLayout(column_row);
    layout->addLayout(grid);
    layout->addWidget(zeros_);
    layout->addWidget(map_, 1);
    // Only the choice of groups changes, and both sets are already in shown_, so nothing is worked
    // out again.
    connect(zeros_, &QCheckBox::toggled, this, [this] { ShowMap(); });
    auto pick = [this](const QModelIndex& cell) {
        // A cell that stands for no table row gives no value and is ignored, as is a pick while no
        // callback is set.
        if (auto r = map_->RowOf(cell); r && on_row_picked) on_row_picked(*r);
    };
    connect(map_, &QAbstractItemView::clicked, this, pick);
    connect(map_, &QAbstractItemView::activated, this, pick);
}

// alive_ goes first, so that a result already queued, or queued while the threads are being
// joined, finds it expired and leaves the panel alone. The join comes before the members are
// destroyed.
FormsPanel::~FormsPanel() {
    alive_.reset();
    ++generation_;
    threads_.clear();  // joins: a minimal form gives up within its budget
}

// The kind must be one of Kinds: for another, the search ends past the last entry and so would the
// index.
QLineEdit* FormsPanel::FormField(forms::FormKind kind) const {
    const auto& kinds = Kinds();
    return fields_[static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin())];
}

QLabel* FormsPanel::CostLabel(forms::FormKind kind) const {
    const auto& kinds = Kinds();
    return costs_[static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin())];
}

// Static and working only from its arguments, so it can run on either the GUI thread or a worker
// without touching the panel.
std::shared_ptr<FormsPanel::Result> FormsPanel::Compute(const Source& source, logic::Symbols symbols) {
    auto result = std::make_shared<Result>();
    forms::CoverOptions options;
    // Past the budget, the loop's form, which says beside it that it is not proven minimal.
    options.within_budget = true;  // the thread ends within the budget, the window never waits long
    for (forms::FormKind kind : Kinds()) {
        try {
            // A column, when there is one, wins over the formula.
            result->forms.push_back(source.column ? forms::NormalForm(*source.column, kind, symbols, options)
                                                  : forms::NormalForm(*source.formula, kind, symbols, options));
        } catch (const std::exception& e) {
            // An empty entry keeps the later kinds at their own index. One kind that fails does
            // not stop the others.
            result->forms.push_back(std::nullopt);
            result->problems.push_back(e.what());
        }
    }
    const std::size_t n = source.variables();
    if (n >= forms::KarnaughLayout::kMinVariables && n <= forms::KarnaughLayout::kMaxVariables) {
        result->function = source.column ? *source.column : forms::FunctionOf(*source.formula);
        const std::vector<std::string>& names = result->function->variables;
        // Names a single group by writing it as a form of one term: as DNF for a group of ones,
        // negated and as CNF for a group of zeros.
        auto name = [&](const forms::Cube& c, bool negate) {
            std::ostringstream out;
            forms::WriteTerms(out, negate ? forms::TwoLevel::Cnf : forms::TwoLevel::Dnf, {forms::TermOf(c, n, negate)},
                              names, symbols);
            return out.str();
        };
        if (auto ones = forms::MinimalCover(*result->function))
            for (const forms::Cube& c : ones->cubes) result->ones.push_back(c), result->one_names.push_back(name(c, false));
        // The zeros of a function are the ones of its complement, and negating a group of them
        // gives a clause. For A ∧ B the complement is covered by ¬A and ¬B, which give the clauses
        // A and B.
        if (auto zeros = forms::MinimalCover(result->function->Complement()))
            for (const forms::Cube& c : zeros->cubes) result->zeros.push_back(c), result->zero_names.push_back(name(c, true));
    }
    return result;
}

// A null formula clears the panel only while the column field is blank; otherwise the column's
// forms stay.
void FormsPanel::Show(std::shared_ptr<const logic::Formula> formula, logic::Symbols symbols, logic::ValueStyle values) {
    formula_ = std::move(formula);
    symbols_ = symbols;
    values_ = values;
    Refresh();
}

// Present reads one form for each field, so the empty result still needs an entry for each kind.
// The reason is set last because Present writes the status itself.
void FormsPanel::Clear(const QString& why) {
    working_ = false;
    Present(Result{std::vector<std::optional<forms::Form>>(Kinds().size()), {}, {}, {}, {}, {}, {}});
    status_->setText(why);
}

void FormsPanel::Refresh() {
    // Raised before any early return, so that even a cleared panel is not filled again by an older
    // thread. That thread is not stopped; its result is just dropped.
    const std::uint64_t generation = ++generation_;
    std::erase_if(threads_, [](const Running& r) { return r.finished->load(); });  // joined at no wait
    Source source{formula_, std::nullopt};
    // A column of nothing but spaces counts as blank, and the formula is used.
    if (!column_->text().trimmed().isEmpty()) {
        try {
            source.column = forms::FunctionOfColumn(column_->text().trimmed().toStdString(),
                                                    column_variables_->text().toStdString());
        } catch (const std::exception& e) {
            return Clear(QString("The column: %1.").arg(QString::fromStdString(e.what())));
        }
    } else if (!formula_) {
        return Clear({});
    } else if (formula_->question != logic::Question::Formula) {
        return Clear("Normal forms are of one formula, not of an argument or several formulas.");
    }
    // Twelve variables are still taken, thirteen are not.
    if (source.variables() > kMaxWindowVariables)
        return Clear(QString("The window gives normal forms up to %1 variables; logic-tester --normal-form goes to 20.")
                         .arg(kMaxWindowVariables));
    // Six variables are worked out here before Refresh returns; seven go to a thread.
    if (source.variables() <= kInstantVariables) {
        working_ = false;
        Present(*Compute(source, symbols_));
        return;
    }
    working_ = true;
    status_->setText("Working out the forms\u2026");
    // Weak, because a shared copy held by the thread would keep the mark alive after the panel is
    // gone.
    std::weak_ptr<int> alive = alive_;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The thread gets its own copies of the source and symbols, as the panel's may change
    // meanwhile; the source's shared pointer keeps the formula alive.
    threads_.push_back({finished, std::jthread([this, source, symbols = symbols_, generation, alive, finished] {
        auto result = Compute(source, symbols);
        *finished = true;
        // Posted to the application object, which does not depend on the panel, and queued so that
        // it runs on the GUI thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this, result, generation, alive] {
            // On the GUI thread, where the panel lives and dies: safe to ask whether it still does.
            if (alive.expired() || generation != generation_) return;
            working_ = false;
            Present(*result);
        }, Qt::QueuedConnection);
    })});
}

void FormsPanel::Present(const Result& result) {
    // Kept so that ShowMap can redraw with the other groups and Shown can follow what is
    // displayed.
    shown_ = std::make_shared<Result>(result);
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const auto& form = result.forms[k];
        fields_[k]->setText(form ? QString::fromStdString(form->text) : QString());
        // Setting text leaves the cursor at its end; moving it back shows the start of a long
        // form.
        fields_[k]->setCursorPosition(0);
        // A form longer than its field shows whole in the tooltip, up to a screenful.
        QString whole = fields_[k]->text();
        fields_[k]->setToolTip(whole.size() > 2000 ? whole.left(2000) + QString::fromUtf8(" \u2026") : whole);
        costs_[k]->setText(form ? CostText(*form) : QString());
    }
    QStringList problems;
    for (const std::string& p : result.problems) problems << QString::fromStdString(p);
    // One cause can fail several kinds with the same message, which is then told once.
    problems.removeDuplicates();
    status_->setText(problems.join("; "));
    ShowMap();
}

void FormsPanel::ShowMap() {
    // There is no function before the first result, after Clear, or when the number of variables
    // is outside the map's range; the map and its checkbox are then hidden.
    if (!shown_ || !shown_->function) {
        map_->Clear();
        map_->setVisible(false);
        zeros_->setVisible(false);
        return;
    }
    map_->setVisible(true);
    zeros_->setVisible(true);
    bool zeros = zeros_->isChecked();
    map_->Show(*shown_->function, zeros ? shown_->zeros : shown_->ones, zeros ? shown_->zero_names : shown_->one_names,
               zeros, values_);
}

FormsShown FormsPanel::Shown() const {
    FormsShown shown;
    // While working, the fields still hold the previous forms, which must not be exported as those
    // of the new formula.
    if (!isVisible() || working_) return shown;
    for (std::size_t k = 0; k < Kinds().size(); ++k)
        if (!fields_[k]->text().isEmpty())
            shown.forms.push_back({QString(Caption(Kinds()[k])).remove('&').remove(':').toStdString(),
                                   fields_[k]->text().toStdString(), costs_[k]->text().toStdString()});
    if (map_->isVisible()) shown.map = map_->Grid();
    return shown;
}
