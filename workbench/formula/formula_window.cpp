/*
 * Turns the text of one or two fields into a truth table, a verdict and, when asked for, normal
 * forms, a map and a truth tree. Evaluate is the hub: edits and most changes of presentation lead
 * to it, it parses, and it hands the formula to ShowResult at once or through background_,
 * depending on the work. Text that the propositional parser refuses is tried as first-order logic,
 * and only then reported by ShowProblem. The formula the table belongs to is kept in shown_, which
 * captions and forms read, so it can differ from what the field holds. Presentation lives in
 * settings_, loaded before the widgets are built and saved on closing and on destruction.
 */
#include "workbench/formula/formula_window.h"

#include "logic/formula_lexer.h"
#include "models/shown_verdict.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QFileDialog>
#include <QStatusBar>
#include <QTableView>
#include <QTextCharFormat>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <sstream>

#include "logic/bit_evaluator.h"
#include "logic/formula_error.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/formulas.h"
#include "logic/language_summary.h"
#include "workbench/shared/field_shortcuts.h"
#include "workbench/formula/forms_panel.h"
#include "workbench/formula/karnaugh_map.h"
#include "workbench/practice/practice_window.h"
#include "workbench/proof/proof_window.h"
#include "workbench/course/course_window.h"
#include "workbench/tree/question_tree.h"
#include "workbench/tree/tree_drawing.h"
#include "workbench/tree/tree_window.h"
#include "workbench/shared/result_label.h"
#include "workbench/shared/screen_fit.h"
#include "workbench/shared/symbol_buttons.h"
#include "workbench/formula/table_printer.h"
#include "workbench/formula/truth_table_model.h"
#include "logic/verdict_text.h"
#include "workbench/shared/window_helpers.h"

namespace {

// Up to this many word operations the table and verdict take well under a frame: they are
// worked out as the key is typed. Larger formulas go to a thread of their own.
constexpr std::uint64_t kInstantWork = std::uint64_t{1} << 22;
// A column's heading is shown whole up to this width; a longer one is elided in its middle.
constexpr int kMaxColumnWidth = 360;

// What the marked rows are called, one and many, by the question asked.
std::pair<QString, QString> MarkNames(logic::Question question) {
    // The first name goes into the position line, as in "counterexample 2 of 3"; the second is the
    // whole caption of the next button, its Alt+N letter included. A question without a case of
    // its own is spoken of in terms of counterexamples.
    switch (question) {
        case logic::Question::Equivalence: return {"differing row", "&Next differing row"};
        case logic::Question::Consistency: return {"row where all are true", "&Next row where all are true"};
        default: return {"counterexample", "&Next counterexample"};
    }
}

// Underlines one character of a line edit in red, the way input methods format their text.
void MarkCharacter(QLineEdit* field, int position) {
    // A negative position leaves this list empty, and sending an empty list takes away the mark of
    // an earlier call. Evaluate relies on that to clear both fields before it parses.
    QList<QInputMethodEvent::Attribute> attributes;
    if (position >= 0) {
        QTextCharFormat mark;
        mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.setUnderlineColor(Qt::red);
        mark.setBackground(QColor(255, 200, 200));
        // The start of a format is counted from the cursor, not from the start of the text: with
        // the cursor at 10, the character at position 7 is given as -3.
        attributes.append({QInputMethodEvent::TextFormat, position - field->cursorPosition(), 1, mark});
    }
    // There is no text being composed and none to commit, so the event changes how the field looks
    // and leaves its contents and its undo history alone.
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(field, &event);
}

}  // namespace

// The initializers depend on each other: history_ reads settings_ and last_field_ copies field_.
// Members are initialized in the order the class declares them, so settings_ has to be declared
// before history_, and field_ before last_field_. The body then builds the layout, restores the
// settings, connects the fields and evaluates, in that order.
FormulaWindow::FormulaWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      settings_(FormulaSettings::Load()),
      history_(settings_.history),
      menu_bar_(new QMenuBar(this)),
      examples_(new QComboBox),
      field_(new QLineEdit),
      compare_(new QLineEdit),
      problem_(new ResultLabel("Problem with the formula")),
      steps_(new QCheckBox("Show &steps")),
      view_(new QTableView),
      model_(new TruthTableModel(this)),
      verdict_(new ResultLabel("Verdict")),
      position_(new ResultLabel("Position among the marked rows")),
      previous_(new QPushButton("&Previous")),
      next_(new QPushButton("&Next counterexample")),
      table_menu_(new QMenu(this)),
      status_(new QStatusBar),
      forms_(new FormsPanel),
      last_field_(field_) {
    setWindowTitle("Your own formula - logic-tester");
    LetShortcutsThroughFields(this);

    // This prompt takes index 0, so the formula at index i of the list is entry i - 1 of the
    // catalogue. The handlers below subtract that one and leave index 0 alone.
    examples_->addItem("Start from one of the eight formulas\u2026");
    for (const logic::CatalogueEntry& entry : logic::FormulaCatalogue)
        examples_->addItem(QString::fromStdString(std::string(entry.text)));
    examples_->setAccessibleName("Examples");

    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(16);
    for (QLineEdit* field : {field_, compare_}) {
        field->setFont(mono);
        field->setMaxLength(1 << 30);  // long formulas are pasted; the engine says where its limit is
        // The filter remembers which field had the focus last and gives the formula field its
        // history keys.
        field->installEventFilter(this);
    }
    field_->setPlaceholderText("for example: (p->q) & p -> q");
    field_->setAccessibleName("Formula");
    field_->setAccessibleDescription(
        "Type a formula, an argument, or formulas separated by semicolons; the table and the verdict follow as "
        "you type. Up and Down walk through the formulas you entered before.");
    compare_->setPlaceholderText("another formula, to see whether the two are equivalent");
    compare_->setAccessibleName("Compare with");

    problem_->setStyleSheet("color: #b00000");
    // The line keeps its room while empty, so that nothing below moves as a formula is typed.
    QSizePolicy keep = problem_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    problem_->setSizePolicy(keep);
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
    view_->horizontalHeader()->setTextElideMode(Qt::ElideMiddle);
    // Tab then leaves the table for the buttons after it instead of stepping from cell to cell,
    // which would hold a keyboard user in a table of many rows.
    view_->setTabKeyNavigation(false);
    view_->setMinimumHeight(120);

    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    next_->setToolTip("Moves to the next marked row (F3)");
    previous_->setToolTip("Moves to the previous marked row (Shift+F3)");
    // Both stay disabled until ShowPosition finds marked rows in the model.
    next_->setEnabled(false);
    previous_->setEnabled(false);

    position_->setWordWrap(false);
    // Alt+F and Alt+E open the File and Edit menus; the fields take other letters.
    auto* formula_label = new QLabel("Fo&rmula:");
    formula_label->setBuddy(field_);
    auto* compare_label = new QLabel("C&ompare with:");
    compare_label->setBuddy(compare_);
    auto* examples_label = new QLabel("E&xamples:");
    examples_label->setBuddy(examples_);
    // Buttons that write the connectives for those who cannot type them.
    QHBoxLayout* symbols = ::SymbolButtons([this](const QString& symbol) { Insert(symbol); }, &symbol_buttons_, true, true);
    auto* top = new QGridLayout;
    top->addWidget(examples_label, 0, 0);
    top->addWidget(examples_, 0, 1);
    top->addLayout(symbols, 1, 1);
    top->addWidget(formula_label, 2, 0);
    top->addWidget(field_, 2, 1);
    top->addWidget(compare_label, 3, 0);
    top->addWidget(compare_, 3, 1);
    top->addWidget(problem_, 4, 1);
    top->addWidget(steps_, 5, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(verdict_, 1);
    bottom->addWidget(position_);
    bottom->addWidget(previous_);
    bottom->addWidget(next_);
    // The table and the forms share the height by a splitter, and the forms scroll: the map of
    // six letters is taller than a screen at twice the scale.
    auto* table_part = new QWidget;
    auto* table_layout = new QVBoxLayout(table_part);
    table_layout->setContentsMargins(0, 0, 0, 0);
    table_layout->addWidget(view_, 1);
    // This panel shares the column with the table. ShowFirstOrder shows one and hides the other,
    // so the two are not meant to be visible together.
    first_order_ = new FirstOrderPanel;
    first_order_scroll_ = new QScrollArea;
    first_order_scroll_->setWidget(first_order_);
    first_order_scroll_->setWidgetResizable(true);
    first_order_scroll_->setFrameShape(QFrame::NoFrame);
    first_order_scroll_->hide();
    table_layout->addWidget(first_order_scroll_, 1);
    table_layout->addLayout(bottom);
    forms_scroll_ = new QScrollArea;
    forms_scroll_->setWidget(forms_);
    forms_scroll_->setWidgetResizable(true);
    forms_scroll_->setFrameShape(QFrame::NoFrame);
    forms_scroll_->setMinimumHeight(80);
    auto* split = new QSplitter(Qt::Vertical);
    split->setChildrenCollapsible(false);
    split->addWidget(table_part);
    split->addWidget(forms_scroll_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_bar_);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addWidget(status_);
    forms_scroll_->hide();
    forms_->on_row_picked = [this](std::uint32_t row) {
        // A picked row number can only be turned into a place on screen when all the rows are
        // there. With no table, or with just the rows a verdict names, the pick is ignored.
        if (!model_->Table() || !model_->Table()->is_whole()) return;
        // The picked number is not yet a row of the view: RowAt translates it by the row order in
        // use, so the same pick finds its row whether false or true comes first.
        int shown = static_cast<int>(logic::RowAt(settings_.order, model_->Table()->rows(), row));
        QModelIndex index = model_->index(shown, 0);
        // The current cell is set first because that call makes a selection of its own; the next
        // one replaces it by the whole row. In the other order only a single cell would stay
        // selected.
        view_->setCurrentIndex(index);
        view_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(index);
        ShowPosition();
    };
    status_->setSizeGripEnabled(false);
    QWidget* before = examples_;
    // Each call places its second widget directly after its first, so the chain is built from
    // front to back, with before carrying the last link. It comes after the layouts because
    // setTabOrder needs both widgets in the same window, and the layouts are what put them there.
    for (QPushButton* button : symbol_buttons_) setTabOrder(before, button), before = button;
    setTabOrder(before, field_);
    setTabOrder(field_, compare_);
    setTabOrder(compare_, steps_);
    setTabOrder(steps_, view_);
    setTabOrder(view_, previous_);
    setTabOrder(previous_, next_);
    FitToScreen(this, {720, 520});
    // A stored geometry replaces the size just chosen; on a first run there is none and that size
    // stands.
    if (!settings_.geometry.isEmpty()) restoreGeometry(settings_.geometry);

    // The fonts are kept here, before the first SetZoom. Zooming scales from these two and not
    // from the current fonts, so repeated steps neither add up nor collect rounding errors.
    base_font_ = view_->font();
    base_mono_ = field_->font();
    BuildMenus();
    // The action exists only once BuildMenus has run, and its toggled signal is already connected:
    // a stored true runs SetFormsShown. A stored false changes nothing, so no signal comes and the
    // panel stays hidden as set above.
    forms_action_->setChecked(settings_.forms);
    // A zoom out of range is clamped there. No table exists yet, so this does not evaluate
    // anything.
    SetZoom(settings_.zoom);
    model_->SetPresentation(settings_.values, settings_.order);
    // The menu's own "Show steps" follows through the connection made in BuildMenus. Evaluate is
    // not connected to the box yet, so restoring it costs no evaluation.
    steps_->setChecked(settings_.steps);

    field_->setFocus();  // where typing goes when the window opens
    // From here on edits evaluate. Connecting any earlier would run Evaluate while settings were
    // still being restored.
    connect(field_, &QLineEdit::textChanged, this, [this] { Evaluate(); });
    connect(compare_, &QLineEdit::textChanged, this, [this] { Evaluate(); });
    // Return puts a formula in the history only while no problem is shown, so texts that failed to
    // parse are not offered again by Up.
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (problem_->isHidden()) history_.Add(field_->text());
    });
    connect(steps_, &QCheckBox::toggled, this, [this] { Evaluate(); });
    connect(next_, &QPushButton::clicked, this, [this] { MoveToMarked(true); });
    connect(previous_, &QPushButton::clicked, this, [this] { MoveToMarked(false); });
    // The list shows an example only while the field holds it.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Index 3 is compared with catalogue entry 2. The text must be cut and trimmed exactly as
        // in the handler below, or choosing an example would at once reset the list to its prompt.
        int index = examples_->currentIndex();
        if (index > 0 && text != QString::fromStdString(std::string(logic::FormulaCatalogue[index - 1].text.substr(3))).trimmed())
            examples_->setCurrentIndex(0);
    });
    // This signal comes only from the user's choice, so the setCurrentIndex(0) above does not lead
    // back here.
    connect(examples_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0) return;
        // The first three characters of an entry are left out of the field. An entry shorter than
        // three characters would make substr throw, so the catalogue must not hold one.
        field_->setText(QString::fromStdString(std::string(logic::FormulaCatalogue[index - 1].text.substr(3))).trimmed());
        field_->setFocus();
    });
    field_->setText(settings_.formula);
    // Setting an empty text on an empty field emits no signal, so without this call a window with
    // no stored formula would open with no prompt in the verdict line.
    Evaluate();
}

// This covers a window that is destroyed without having been closed. The fields can still be read
// here, because child widgets are deleted by the base destructor, after this body.
FormulaWindow::~FormulaWindow() { SaveSettings(); }

// The check marks are taken from settings_, and the groups and forms_action_ filled in here are
// used by the setters later, so this runs once, after loading and before any of those setters.
void FormulaWindow::BuildMenus() {
    QMenu* file = menu_bar_->addMenu("&File");
    AddAction(file, "&Print\u2026", QKeySequence::Print, [this] { Print(); });
    AddAction(file, "&Export table\u2026", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExportWithDialog(); });
    file->addSeparator();
    AddAction(file, "&Close", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    // Quitting goes through the close event of the open windows, which is where this one saves its
    // settings.
    AddAction(file, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });

    QMenu* edit = menu_bar_->addMenu("&Edit");
    const std::pair<const char*, logic::TableFormat> copies[] = {{"&Copy", logic::TableFormat::Tab},
                                                                 {"Copy as CS&V", logic::TableFormat::Csv},
                                                                 {"Copy as &Markdown", logic::TableFormat::Markdown},
                                                                 {"Copy as &LaTeX", logic::TableFormat::Latex}};
    for (const auto& [caption, format] : copies) {
        // Only the tab-separated copy gets the standard keys. The other formats get an empty
        // sequence, since one key shared by several actions would be ambiguous.
        QKeySequence keys = format == logic::TableFormat::Tab ? QKeySequence(QKeySequence::Copy) : QKeySequence();
        // The init capture is needed because a structured binding cannot be captured plainly
        // before C++20; it also copies the value, which the loop variable does not outlive.
        QAction* in_menu = AddAction(edit, caption, {}, [this, format = format] { Copy(format); });
        in_menu->setShortcut(keys);
        in_menu->setShortcutContext(Qt::WidgetShortcut);  // Ctrl+C in the fields copies their text
        table_menu_->addAction(in_menu);
        // A shortcut of widget context works only when the action belongs to the widget with the
        // focus. Adding it to the menus alone would not make Ctrl+C work in the table.
        view_->addAction(in_menu);
    }
    table_menu_->addSeparator();

    QMenu* view = menu_bar_->addMenu("&View");
    // The choices carry the enum value as an int, and the handler casts it back. The same number
    // is stored in the action and later matched by Check.
    AddChoices(view, "&Symbols", {{"&Logic symbols \u00AC \u2227 \u2228 \u2192", int(logic::Symbols::Logic)},
                                  {"&Plain ASCII ~ & | ->", int(logic::Symbols::Ascii)},
                                  {"&Compact, as the catalogue", int(logic::Symbols::Compact)}},
               int(settings_.symbols), [this](int k) { SetSymbols(logic::Symbols(k)); }, &symbols_group_);
    AddChoices(view, "Pre&dicates", {{"With &brackets, F(a, b)", 0}, {"&Compact, Fab", 1}}, settings_.compact_predicates ? 1 : 0,
               [this](int k) {
                   settings_.compact_predicates = k == 1;
                   Evaluate();
               },
               &predicates_group_);
    // The submenu returned is placed in the table's context menu as well. Both places show the
    // same actions, so their check marks cannot drift apart.
    table_menu_->addMenu(AddChoices(view, "&Values", {{"&0 and 1 in, True and False out", int(logic::ValueStyle::Words)},
                                                      {"&1 and 0", int(logic::ValueStyle::Digits)},
                                                      {"&T and F", int(logic::ValueStyle::Letters)}},
                                    int(settings_.values), [this](int k) { SetValues(logic::ValueStyle(k)); }, &values_group_));
    table_menu_->addMenu(AddChoices(view, "&Row order", {{"All &false first", int(logic::RowOrder::FalseFirst)},
                                                         {"All &true first", int(logic::RowOrder::TrueFirst)}},
                                    int(settings_.order), [this](int k) { SetOrder(logic::RowOrder(k)); }, &order_group_));
    view->addSeparator();
    QAction* steps = view->addAction("Show s&teps");
    steps->setCheckable(true);
    // The box and the menu entry drive each other. This does not loop, because setChecked emits
    // toggled only when the state really changes.
    connect(steps_, &QCheckBox::toggled, steps, &QAction::setChecked);
    connect(steps, &QAction::toggled, steps_, &QCheckBox::setChecked);
    // The handler is empty on purpose of order: the work hangs on toggled, connected below, which
    // also fires when code sets the check, as the constructor does for a stored setting.
    forms_action_ = AddAction(view, "Normal &forms and map", QKeySequence(Qt::CTRL | Qt::Key_K), [] {});
    forms_action_->setCheckable(true);
    connect(forms_action_, &QAction::toggled, this, [this](bool on) { SetFormsShown(on); });
    AddAction(view, "Tr&uth tree", QKeySequence(Qt::CTRL | Qt::Key_T), [this] { ShowTreeWindow(); });
    view->addSeparator();
    QAction* zoom_in = AddAction(view, "Zoom &in", QKeySequence::ZoomIn, [this] { SetZoom(settings_.zoom + 1); });
    // This replaces the standard keys given above. Ctrl+= is included because on many keyboards
    // plus is the shifted form of that key.
    zoom_in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    AddAction(view, "Zoom &out", QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { SetZoom(settings_.zoom - 1); });
    AddAction(view, "Normal si&ze", QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetZoom(0); });
    view->addSeparator();
    AddAction(view, "&Next marked row", QKeySequence(Qt::Key_F3), [this] { MoveToMarked(true); });
    AddAction(view, "&Previous marked row", QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { MoveToMarked(false); });

    QMenu* practice = menu_bar_->addMenu("&Practice");
    // The handlers of this menu capture nothing and name no parent, so the windows they open are
    // not owned by the formula window and do not go away with it.
    AddAction(practice, "&Open sheet\u2026", QKeySequence::Open, [] {
        auto* window = new PracticeWindow;
        window->show();
        QString path = QFileDialog::getOpenFileName(window, "Open sheet", {}, "Exercise sheets (*.sheet);;All files (*)");
        // Cancelling the dialog gives an empty path; the practice window then simply stays as it
        // opened.
        if (!path.isEmpty()) window->OpenSheet(path);
        window->activateWindow();
    });
    AddAction(practice, "&New exercise\u2026", QKeySequence::New, [] {
        auto* window = new PracticeWindow;
        window->show();
        window->NewExercise();
    });
    AddAction(practice, "Write a &proof\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [] {
        auto* window = new ProofWindow;
        window->show();
        window->activateWindow();
    });
    AddAction(practice, "Grow a truth &tree\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [] {
        auto* window = new TreeWindow;
        window->show();
        window->activateWindow();
    });
    AddAction(practice, "Co&urse\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [] {
        auto* window = new CourseWindow;
        window->show();
        window->activateWindow();
    });

    QMenu* help = menu_bar_->addMenu("&Help");
    auto show_box = [this](const QString& title, const QString& text, bool mono) { ShowHelpBox(this, title, text, mono); };
    AddAction(help, "&Formula syntax", QKeySequence(Qt::Key_F1), [show_box] {
        // Only a pointer is passed, without a length, so the summary must end in a null character.
        show_box("Formula syntax - logic-tester", QString::fromUtf8(logic::LanguageSummary().data()), true);
    });
    AddAction(help, "&About logic-tester", {}, [show_box] {
        show_box("About logic-tester",
                 "Tries out classical two-valued propositional logic: the connectives, truth tables, tautologies, "
                 "and formulas of your own.",
                 false);
    });

    // Escape closes the window as Ctrl+W does; Shift+F10 and the Menu key open the table's menu.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
    auto* context = new QAction(view_);
    context->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    // The keys open the menu only while the table has the focus; in a text field they keep the
    // field's own meaning.
    context->setShortcutContext(Qt::WidgetShortcut);
    connect(context, &QAction::triggered, this, [this] { ShowContextMenu(); });
    view_->addAction(context);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this] { ShowContextMenu(); });
}

// Builds a submenu of which one entry is checked at a time, as an action group is exclusive by
// default. The group is handed back through the last parameter so that Check can move the mark
// later, and the submenu is returned so that a second menu can hold it.
QMenu* FormulaWindow::AddChoices(QMenu* menu, const QString& title, const std::vector<std::pair<QString, int>>& choices,
                                 int current, std::function<void(int)> choose, QActionGroup** group) {
    QMenu* sub = menu->addMenu(title);
    *group = new QActionGroup(sub);
    for (const auto& [caption, value] : choices) {
        QAction* action = sub->addAction(caption);
        action->setCheckable(true);
        action->setChecked(value == current);
        action->setData(value);
        (*group)->addAction(action);
        // Only a user's click or key emits triggered. Check can therefore move the marks from code
        // without calling choose again, which would send a setter back into itself.
        connect(action, &QAction::triggered, this, [choose, value = value] { choose(value); });
    }
    return sub;
}

void FormulaWindow::ShowContextMenu() {
    // The menu opens at the current cell, also for a click elsewhere, so that the mouse and the
    // keyboard share one path. Without a current cell the rectangle is invalid and the corner of
    // the table is used.
    QRect cell = view_->visualRect(view_->currentIndex());
    QPoint at = cell.isValid() ? cell.center() : QPoint(0, 0);
    table_menu_->popup(view_->viewport()->mapToGlobal(at));
}

namespace {
void Check(QActionGroup* group, int value) {
    // Matches the number AddChoices stored in each action. This keeps the menu right when a setter
    // is called from somewhere other than the menu.
    for (QAction* action : group->actions()) action->setChecked(action->data().toInt() == value);
}
}  // namespace

void FormulaWindow::SetFormsShown(bool shown) {
    settings_.forms = shown;
    // When the call did not come from the action, this fires toggled and enters the method once
    // more with the same value. The comparison is then equal, and it ends there.
    if (forms_action_->isChecked() != shown) forms_action_->setChecked(shown);
    forms_scroll_->setVisible(shown);
    if (shown) forms_->Show(shown_, settings_.symbols, settings_.values);
    // Room for the forms below the table, as far as the screen has it; past that they scroll.
    if (shown && isVisible()) ResizeWithinScreen(this, {width(), height() + forms_->sizeHint().height()});
}

// The model redraws the cells by itself from its presentation, but column widths and the verdict's
// wording depend on the values too, so the formula is evaluated again.
void FormulaWindow::SetValues(logic::ValueStyle values) {
    settings_.values = values;
    Check(values_group_, int(values));
    model_->SetPresentation(values, settings_.order);
    Evaluate();
}

// The order is needed twice: by the model for showing rows, and by the calculation, which gets it
// in its options. Evaluate has to follow so that the two agree.
void FormulaWindow::SetOrder(logic::RowOrder order) {
    settings_.order = order;
    Check(order_group_, int(order));
    model_->SetPresentation(settings_.values, order);
    Evaluate();
}

void FormulaWindow::SetSymbols(logic::Symbols symbols) {
    settings_.symbols = symbols;
    Check(symbols_group_, int(symbols));
    Evaluate();
}

// Up and Down in the formula field walk through the history, as in a shell.
bool FormulaWindow::eventFilter(QObject* watched, QEvent* event) {
    // Clicking a symbol button can take the focus from the field, so the field is remembered on
    // entry. The event is not consumed here and the field still gets its focus.
    if (event->type() == QEvent::FocusIn && (watched == field_ || watched == compare_))
        last_field_ = static_cast<QLineEdit*>(watched);
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::optional<QString> text;
        // Only the bare arrow keys are taken; with a modifier they go on to the field. Older is
        // given the text now in the field, Newer needs nothing.
        if (key->key() == Qt::Key_Up && key->modifiers() == Qt::NoModifier) text = history_.Older(field_->text());
        else if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) text = history_.Newer();
        else return false;
        // At an end of the history there is no text and the field keeps its own, but the key is
        // consumed all the same. A text that does come is evaluated through textChanged, as if
        // typed.
        if (text) field_->setText(*text);
        return true;
    }
    return false;
}

void FormulaWindow::Insert(const QString& symbol) {
    // The symbol goes in at the cursor and replaces a selection, and the edit evaluates the
    // formula. The focus then returns from the button so that typing can go on.
    last_field_->insert(symbol);
    last_field_->setFocus();
}

// Each step makes the text a tenth larger or smaller: the fields, the table and the verdict.
void FormulaWindow::SetZoom(int zoom) {
    // The limits give scales from 0.6 to 2.2. At zoom 3 the scale is 1.3, and the 16 pixels of the
    // fields become 20.8, rounded to 21.
    settings_.zoom = std::clamp(zoom, -4, 12);
    double scale = 1.0 + 0.1 * settings_.zoom;
    QFont mono = base_mono_;
    mono.setPixelSize(std::max(6, static_cast<int>(base_mono_.pixelSize() * scale + 0.5)));
    field_->setFont(mono);
    compare_->setFont(mono);
    QFont font = base_font_;
    font.setPointSizeF(base_font_.pointSizeF() * scale);
    for (QWidget* w : std::initializer_list<QWidget*>{view_, view_->horizontalHeader(), view_->verticalHeader(), problem_, position_})
        w->setFont(font);
    // Bold is set only after the loop, so that the verdict alone is bold. The row height below is
    // taken from this bold font.
    font.setBold(true);
    verdict_->setFont(font);
    view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    if (tree_) tree_->SetZoom(settings_.zoom);  // the drawn tree zooms with the table
    if (model_->Table()) Evaluate();  // the columns' widths follow the text
}

// While a faulty text is being typed the old table stays, and shown_ still names the formula it
// belongs to; the field would give the wrong caption. The raw text serves only when there is no
// such formula.
QString FormulaWindow::CaptionFormula() const {
    return shown_ ? QString::fromStdString(logic::ToText(*shown_, settings_.symbols)) : field_->text();
}

// The verdict without its sign, which a caption does not need.
QString FormulaWindow::CaptionVerdict() const {
    // Only the first line is kept, as ShowResult may add a second one about a missing table. The
    // sign and its space are one UTF-16 unit each, hence the two removed.
    QString text = verdict_->text().section('\n', 0, 0);
    if (text.startsWith(QString::fromUtf8("\u2714 ")) || text.startsWith(QString::fromUtf8("\u2718 "))) text.remove(0, 2);
    return text;
}

// Printer and PDF export share this method, so paper and file get the same contents. Without a
// table it draws nothing; the callers check first in order to tell the user.
void FormulaWindow::PrintTo(QPagedPaintDevice& device) const {
    if (!model_->Table()) return;
    // The forms and the map go with the table when they are shown.
    const FormsShown shown = forms_->Shown();
    QStringList after;
    for (const FormsShown::Line& line : shown.forms)
        after << QString::fromStdString(line.name + ": " + line.form + " (" + line.cost + ")");
    // An empty map gives a null pixmap, so a map widget with nothing to show is not grabbed. The
    // bounds passed to Source below are inclusive, hence the - 1 on both counts.
    QPixmap map = shown.map.empty() ? QPixmap() : forms_->Map()->grab();
    PrintTable(device, CaptionFormula(), CaptionVerdict(),
               model_->Source(0, 0, model_->rowCount() - 1, model_->columnCount() - 1), after, map);
}

void FormulaWindow::Print() {
    // Checked before the dialog opens, so that nobody picks a printer for nothing.
    if (!model_->Table()) {
        status_->showMessage("There is no table to print: type a formula first.", 5000);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print the table");
    if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

bool FormulaWindow::ExportTo(const QString& path, Export kind) {
    if (!model_->Table()) {
        status_->showMessage("There is no table to export: type a formula first.", 5000);
        return false;
    }
    QString error;
    if (kind == Export::Pdf) {
        // The document is built in memory and reaches the disk only through SaveWhole. The target
        // is not opened while pages are still being drawn.
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        {
            // The inner block ends the writer's life before the bytes are read, so that the
            // document is finished by then.
            QPdfWriter pdf(&bytes);
            pdf.setTitle(CaptionFormula());
            pdf.setCreator("logic-tester");
            PrintTo(pdf);
        }
        if (!SaveWhole(path, bytes.data(), &error)) {
            status_->showMessage("Not exported: " + error, 8000);
            return false;
        }
    } else {
        std::ostringstream out;
        // Indexed by the value of kind, whose order must match this list, the extensions in
        // ExportTarget and the filters of the dialog. PDF comes last and was dealt with above, so
        // it has no entry. The two LaTeX kinds share a format and differ only in the flag for a
        // whole document.
        const logic::TableFormat formats[] = {logic::TableFormat::Csv, logic::TableFormat::Markdown,
                                              logic::TableFormat::Latex, logic::TableFormat::Latex};
        logic::WriteTableDocument(out, formats[static_cast<int>(kind)],
                                  model_->Source(0, 0, model_->rowCount() - 1, model_->columnCount() - 1),
                                  CaptionFormula().toStdString(), CaptionVerdict().toStdString(),
                                  kind == Export::LatexDocument);
        std::string document = std::move(out).str();
        AppendForms(document, formats[static_cast<int>(kind)], kind == Export::LatexDocument, forms_->Shown());
        if (!SaveWhole(path, QByteArray::fromStdString(document), &error)) {
            status_->showMessage("Not exported: " + error, 8000);
            return false;
        }
    }
    status_->showMessage("The table is in " + path + ".", 5000);
    return true;
}

void FormulaWindow::ExportWithDialog() {
    // The position of a filter is turned into an Export value, so adding or moving one means
    // changing the enum and the arrays with it.
    const QStringList filters{"CSV (*.csv)", "Markdown (*.md)", "LaTeX document (*.tex)", "LaTeX table alone (*.tex)",
                              "PDF (*.pdf)"};
    QString chosen;
    QString path = QFileDialog::getSaveFileName(this, "Export the table", SuggestedSavePath("truth-table.csv"),
                                                filters.join(";;"), &chosen);
    if (path.isEmpty()) return;
    RememberSaveFolder(path);
    // A filter the dialog does not report gives -1, which is raised to 0, the CSV format. The path
    // may come back with an extension added, so file is the name to write, not path.
    auto [file, kind] = ExportTarget(path, std::max<qsizetype>(0, filters.indexOf(chosen)));
    ExportTo(file, kind);
}

std::pair<QString, FormulaWindow::Export> FormulaWindow::ExportTarget(const QString& path, int filter) {
    // The extension typed says the format ("table.pdf" under the CSV filter is a PDF); with none,
    // the filter's format and its extension. A .tex is the filter's kind of LaTeX where it names one.
    const QString extensions[] = {"csv", "md", "tex", "tex", "pdf"};
    auto chosen = static_cast<Export>(std::clamp(filter, 0, 4));
    // Lower case makes "TABLE.PDF" a PDF too. The name "table" under the fourth filter becomes
    // "table.tex" holding the table alone, while "table.tex" under the CSV filter becomes a whole
    // LaTeX document.
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) return {path + "." + extensions[static_cast<int>(chosen)], chosen};
    if (suffix == "tex")
        return {path, chosen == Export::LatexTable ? Export::LatexTable : Export::LatexDocument};
    for (int k : {0, 1, 4})
        if (suffix == extensions[k]) return {path, static_cast<Export>(k)};
    // An extension that names no known format is kept, and the filter decides: "table.txt" under
    // the Markdown filter stays "table.txt" and holds Markdown.
    return {path, chosen};
}

void FormulaWindow::closeEvent(QCloseEvent* event) {
    SaveSettings();
    QWidget::closeEvent(event);
}

// The setters keep values, order, symbols, zoom and forms current in settings_, so only what lives
// in the widgets is collected here. The formula enters the history before the entries are read, or
// this session's last one would be lost. A faulty text is stored as the formula but not in the
// history.
void FormulaWindow::SaveSettings() {
    if (problem_->isHidden() && !field_->text().trimmed().isEmpty()) history_.Add(field_->text());
    settings_.steps = steps_->isChecked();
    settings_.geometry = saveGeometry();
    settings_.formula = field_->text();
    settings_.history = history_.Entries();
    settings_.Save();
}

void FormulaWindow::ShowTreeWindow() {
    // The tree window is made on first use and then kept; closing it only hides it from view. As a
    // child it is deleted with this window, while the window flag gives it a frame of its own.
    if (!tree_) {
        tree_ = new QuestionTree(this);
        tree_->setWindowFlag(Qt::Window);
        tree_->setWindowTitle("Truth tree - logic-tester");
        tree_->on_countermodel = [this](const logic::Countermodel& model, const QString& branch) {
            // An empty model stands for a closed branch, which has no row to show. For an open one
            // RowWith can still find nothing, as when only the rows named by the verdict are in
            // the table.
            std::optional<int> row = model.empty() ? std::nullopt : model_->RowWith(model);
            if (!row) {
                status_->showMessage(branch + (model.empty() ? " is closed: no row makes it true." : ": its row is not in the table."), 5000);
                return;
            }
            QModelIndex index = model_->index(*row, 0);
            view_->setCurrentIndex(index);
            view_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view_->scrollTo(index);
            ShowPosition();
            // Rows count from 0 in the model and from 1 in the message.
            status_->showMessage(QString("Row %1: the letters of %2.").arg(*row + 1).arg(branch), 5000);
        };
        // Shortcuts act within their own window, so the closing keys of the formula window do not
        // reach this one and are made again here.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), tree_);
        connect(escape, &QShortcut::activated, tree_, &QWidget::close);
        auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), tree_);
        connect(close, &QShortcut::activated, tree_, &QWidget::close);
        FitToScreen(tree_, {700, 600});
        PlaceBeside(tree_, this);  // the table it links to stays in sight
    }
    // SetZoom passes the zoom on only to a tree that exists, so one just created has to be told
    // here.
    tree_->SetZoom(settings_.zoom);
    // Evaluate refreshes the tree only while it is visible. One that was closed may still hold an
    // old question, so it is brought up to date before it is shown.
    ShowTree();
    tree_->show();
    tree_->raise();
    tree_->activateWindow();
    tree_->Drawing()->setFocus();
}

void FormulaWindow::ShowTree() {
    if (!tree_) return;
    // With p -> q and ~p | q in the fields, the question becomes (p -> q) <-> (~p | q). The
    // brackets keep each formula whole, whatever its outermost connective.
    QString text = field_->text().trimmed(), other = compare_->text().trimmed();
    // Two formulas are equivalent when the tree of their biconditional closes.
    tree_->ShowQuestion(other.isEmpty() ? text : "(" + text + ") <-> (" + other + ")");
}

// Runs on each edit and after changes of presentation, so it starts by clearing the marks and the
// problem of the previous text. Every path then ends in one of four states: the prompt, a problem,
// a result, or a wait for one.
void FormulaWindow::Evaluate() {
    if (tree_ && tree_->isVisible()) ShowTree();
    MarkCharacter(field_, -1);
    MarkCharacter(compare_, -1);
    problem_->hide();
    std::string text = field_->text().toStdString(), other = compare_->text().toStdString();
    // The first field alone decides: with nothing in it, a text in the comparison field is not
    // looked at. Stopping the background work keeps an answer to an earlier text from arriving
    // over the prompt.
    if (field_->text().trimmed().isEmpty()) {
        background_.Stop();
        model_->SetTable(nullptr, logic::Question::Formula, 0);
        view_->setEnabled(true);
        shown_.reset();
        ShowFirstOrder(false);
        ShowForms();
        verdict_->setText("Type a formula above.");
        ShowPosition();
        return;
    }
    std::shared_ptr<const logic::Formula> formula;
    // Counts from 0 which of the two texts the error is in. The single parse does not touch it, so
    // its errors stay with the formula field.
    std::size_t failed = 0;
    try {
        if (compare_->text().trimmed().isEmpty())
            formula = std::make_shared<const logic::Formula>(logic::Parse(text));
        else
            formula = std::make_shared<const logic::Formula>(
                logic::ParseTogether({text, other}, logic::Question::Equivalence, &failed));
    } catch (const logic::FormulaError& e) {
        // True means the text was taken as first-order and everything is already on screen, a
        // fault in it included. On false the error e of the propositional parser is the one to
        // report. A comparison of blanks is passed as empty, so that no separator is added for it.
        if (EvaluateFirstOrder(text, compare_->text().trimmed().isEmpty() ? std::string() : other)) return;
        ShowProblem(failed == 1 ? "Compare with: " + std::string(e.what()) : e.what(), static_cast<int>(e.column()),
                    failed == 1 ? compare_ : field_);
        return;
    }
    ShowFirstOrder(false);
    BackgroundVerdict::Options options{steps_->isChecked(), settings_.symbols, settings_.order};
    // The number of letters is tested first, so the evaluator is built only for a formula within
    // its limit. A formula passes on to the background when it has too many letters or needs more
    // than 4,194,304 word operations.
    bool instant = formula->variables.size() <= logic::BitEvaluator::kMaxVariables &&
                   logic::BitEvaluator(*formula).Work() <= kInstantWork;
    if (instant) {
        background_.Stop();
        bool stopped = false;
        ShowResult(BackgroundVerdict::Compute(*formula, options, nullptr, stopped), *formula);
        // ShowForms reads shown_, so it has to be set before that call.
        shown_ = formula;
        ShowForms();
        return;
    }
    // The old table goes before the work starts, so that it does not stand under a formula it does
    // not belong to while the answer is awaited.
    model_->SetTable(nullptr, logic::Question::Formula, 0);
    view_->setEnabled(true);
    ShowPosition();
    verdict_->setText("Working out the verdict\u2026");
    // The callback holds a share of the formula, which keeps it alive until the result is shown
    // even if the text has changed since. Only then does shown_ move on to it.
    background_.Start(formula, options, [this, formula](const BackgroundVerdict::Result& result) {
        ShowResult(result, *formula);
        shown_ = formula;
        ShowForms();
    });
}

// Returns false only when the text is not read as first-order, with nothing on screen changed. In
// every other case it returns true and has put up a problem or started the work.
bool FormulaWindow::EvaluateFirstOrder(const std::string& text, const std::string& other) {
    // With another formula, the question is whether the two are equivalent; a fault is named in
    // the field it stands in.
    const std::string joined = other.empty() ? text : text + " ; " + other;
    // Shared because the calculation and the callback that shows its answer both need the question
    // after this method has returned.
    auto question = std::make_shared<models::Question>();
    try {
        if (!models::ReadFirstOrder(joined, *question)) return false;
    } catch (const models::FirstOrderError& e) {
        // Columns count through the joined text, where the separator takes three characters. After
        // "P(a)" this is 4 + 3 = 7, so column 8 of the whole is column 1 of the second field.
        // Characters are counted rather than bytes, or symbols outside ASCII would shift the
        // result.
        const std::size_t first = logic::CharacterCount(text) + 3;
        std::string reason = e.what();
        if (!other.empty() && e.column() > first) {
            // What stands before the first colon names the column in the joined text and is
            // replaced by the column in the second field. The message must therefore contain a
            // colon; without one substr would throw.
            reason = "Compare with: column " + std::to_string(e.column() - first) + reason.substr(reason.find(':'));
            ShowProblem(reason, static_cast<int>(e.column() - first), compare_);
        } else {
            ShowProblem(reason, static_cast<int>(e.column()), field_);
        }
        return true;
    }
    if (!other.empty()) {
        // Two single sentences joined by a semicolon are read as a consistency question with
        // exactly one premise. Any other kind or number means that a field held more than one
        // sentence. The column 0 given here marks no character.
        if (question->question != logic::Question::Consistency || question->premises.size() != 1) {
            ShowProblem("Compare with: each of the two is one sentence, without \",\", \";\" or \"|=\"", 0, compare_);
            return true;
        }
        // The semicolon served only to read both texts at once; the question to decide is whether
        // they are equivalent.
        question->question = logic::Question::Equivalence;
    }
    background_.Stop();
    // No truth table belongs to a first-order question, so the formula of the last one is dropped
    // before ShowForms reads it.
    shown_.reset();
    ShowFirstOrder(true);
    ShowForms();
    model_->SetTable(nullptr, logic::Question::Formula, 0);
    verdict_->setText("Working out the verdict\u2026");
    first_order_->ShowWorking(*question);
    first_order_pending_ = true;
    // The calculation captures only the shared question and touches no widget; the panel and the
    // verdict are updated in the second function.
    first_order_work_.Start<models::FirstOrderVerdict>(
        this, [question] { return models::DecideFirstOrder(*question); },
        [this, question](models::FirstOrderVerdict& verdict) {
            first_order_pending_ = false;
            verdict_->setText(QString::fromStdString(models::SignedLine(verdict)));
            first_order_->Show(*question, verdict, {settings_.symbols != logic::Symbols::Logic, settings_.compact_predicates});
        });
    return true;
}

// The first-order panel in the table's place, or the table back.
void FormulaWindow::ShowFirstOrder(bool shown) {
    // Leaving the panel also gives up the work behind it, so that a late first-order answer does
    // not overwrite the verdict of the table.
    if (!shown) {
        first_order_work_.Supersede();
        first_order_pending_ = false;
    }
    first_order_scroll_->setVisible(shown);
    // Undoes the greying that ShowProblem may have left.
    first_order_scroll_->setEnabled(true);
    view_->setVisible(!shown);
    for (QWidget* table_part : std::initializer_list<QWidget*>{position_, previous_, next_}) table_part->setVisible(!shown);
}

void FormulaWindow::ShowProblem(const std::string& message, int column, QLineEdit* field) {
    // Work begun for an earlier text is given up first, as its answer would otherwise replace the
    // message shown here.
    background_.Stop();
    first_order_work_.Supersede();
    first_order_pending_ = false;
    first_order_scroll_->setEnabled(false);  // the last first-order answer stays, greyed
    // The last good table stays, greyed, so that nothing jumps while the formula is finished.
    if (model_->Table() && shown_) {
        // This needs both a table and its formula. While a large formula is still being worked out
        // the table is already gone, and the other branch clears the view.
        view_->setEnabled(false);
        verdict_->setText(QString("The table is of the last correct formula, %1.")
                              .arg(QString::fromStdString(logic::ToText(*shown_, settings_.symbols))));
    } else {
        model_->SetTable(nullptr, logic::Question::Formula, 0);
        verdict_->clear();
    }
    next_->setEnabled(false);
    previous_->setEnabled(false);
    position_->clear();
    problem_->setText(QString::fromStdString(message));
    // Visibility counts as state here: while this label is shown, neither Return nor SaveSettings
    // adds the text to the history.
    problem_->show();
    // The column counts characters; the field counts UTF-16 units.
    if (column > 0) {
        // Columns start at 1, and 0 means that no place is known. A character beyond the basic
        // plane takes two units: if the first one does, column 3 lies at position 2 + 1 = 3. A
        // column past the end stops at the length of the text.
        QString text = field->text();
        int position = 0;
        for (int c = 1; c < column && position < text.size(); ++c) position += text[position].isHighSurrogate() ? 2 : 1;
        MarkCharacter(field, std::min(position, static_cast<int>(text.size())));
    }
}

// Shared by the instant and the background path. It needs either a whole table or the few rows the
// verdict names, and it does not set shown_; the callers do that.
void FormulaWindow::ShowResult(const BackgroundVerdict::Result& result, const logic::Formula& formula) {
    view_->setEnabled(true);
    // Without a whole table the named rows take its place in the model. They get their names only
    // after this call, since the names belong to the rows just set.
    model_->SetTable(result.table ? result.table : result.named_rows, formula.question, formula.Results().size());
    if (!result.table) {
        std::vector<QString> names;
        for (const std::string& name : result.row_names) names.push_back(QString::fromStdString(name));
        model_->SetRowNames(std::move(names));
    }
    // Widths from the heads and the widest value: no cell needs to be read. A long heading is
    // elided in its middle; its tooltip shows it whole.
    QFontMetrics metrics(view_->horizontalHeader()->font());
    int value_width = metrics.horizontalAdvance(settings_.values == logic::ValueStyle::Words ? "False" : "0");
    for (int c = 0; c < model_->columnCount(); ++c) {
        // A heading may have several lines, and the widest one counts. A heading of 100 pixels
        // gives a column of 116 with its margin; one of 400 would give 416 and is held to 360.
        int width = value_width;
        for (const QString& line : model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        view_->setColumnWidth(c, std::min(width + 16, kMaxColumnWidth));
    }
    // Row labels as wide as the widest they can be, "1048576 false", wherever the view scrolls.
    QString widest = !result.table ? QString("counterexample")
                     : formula.question == logic::Question::Argument ? QString("%1 premises true").arg(model_->rowCount())
                                                                      : QString("%1 %2").arg(model_->rowCount()).arg(model_->MarkWord());
    view_->verticalHeader()->setMinimumWidth(QFontMetrics(view_->verticalHeader()->font()).horizontalAdvance(widest) + 12);
    // The count is passed on only for a whole table. Marks among a few named rows say nothing
    // about how many the full table would have.
    std::optional<RowCount> count;
    if (result.table) count = RowCount{model_->MarkCount(), result.table->rows()};
    std::string text = VerdictText(result.verdict, formula, settings_.values, count);
    if (!result.table)
        text += "\nNo whole table (" + result.table_problem + "): the rows the verdict names are shown.";
    verdict_->setText(QString::fromStdString(text));
    next_->setText(MarkNames(formula.question).second);
    ShowPosition();
}

// The forms follow the formula shown, while they are shown.
void FormulaWindow::ShowForms() {
    if (forms_->isVisible()) forms_->Show(shown_, settings_.symbols, settings_.values);
}

// Behind the two buttons, F3 and Shift+F3. The keys stay active when the buttons are disabled,
// hence the test for marks.
void FormulaWindow::MoveToMarked(bool forward) {
    if (!model_->HasMarks()) return;
    int current = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    // With no current row the search starts just outside the table: at -1 going forward, so that
    // row 0 can be found, and at the row count going back, so that the last row can.
    auto row = forward ? model_->NextMarked(current) : model_->PreviousMarked(current < 0 ? model_->rowCount() : current);
    if (!row) return;
    // A row that does not lie further on means the search went round. With rows 2 and 5 marked,
    // going forward from 5 gives 2 and the message. A single marked row finds itself, which counts
    // as going round too.
    if (current >= 0 && (forward ? *row <= current : *row >= current))
        status_->showMessage(forward ? "Past the last: back at the first." : "Before the first: on to the last.", 5000);
    QModelIndex index = model_->index(*row, 0);
    view_->setCurrentIndex(index);
    view_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The result column in sight, then the row's start.
    view_->scrollTo(model_->index(*row, model_->columnCount() - 1));
    view_->scrollTo(index);
    ShowPosition();
}

// Called wherever the table or the current row is changed from code, since the buttons and the
// position line do not update themselves.
void FormulaWindow::ShowPosition() {
    bool marks = model_->HasMarks();
    next_->setEnabled(marks);
    previous_->setEnabled(marks);
    int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    // The buttons depend on there being marks at all, but the number only makes sense on a marked
    // row, so elsewhere the line is empty.
    if (!marks || !model_->IsMarked(row)) {
        position_->clear();
        return;
    }
    position_->setText(QString("%1 %2 of %3")
                           .arg(MarkNames(shown_ ? shown_->question : logic::Question::Formula).first)
                           .arg(model_->MarkNumber(row))
                           .arg(model_->MarkCount()));
}

std::string FormulaWindow::CopiedText(logic::TableFormat format) const {
    if (!model_->Table()) return {};
    // The whole table is the default, with inclusive bounds. A selection narrows it to its
    // enclosing rectangle; as the view selects contiguously, no unselected cell is taken in. After
    // a move to a marked row, that row is selected and is all that is copied.
    int top = 0, left = 0, bottom = model_->rowCount() - 1, right = model_->columnCount() - 1;
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        // Both corners start at the first selected cell. Starting from the bounds of the whole
        // table would leave min and max with nothing to narrow.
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
