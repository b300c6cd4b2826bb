#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <utility>

#include "logic/table_writer.h"
#include "workbench/formula/background_verdict.h"
#include "workbench/formula/first_order_panel.h"
#include "workbench/shared/background_work.h"
#include "workbench/formula/formula_history.h"
#include "workbench/formula/formula_settings.h"

class QAction;
class QScrollArea;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QPushButton;
class QStatusBar;
class QTableView;
class TruthTableModel;
class FormsPanel;
class QuestionTree;

// The window for the user's own formula: the formula as it is typed, its truth table with
// optional step columns, its verdict, the rows that answer the question, and the table copied
// out. A second formula in "Compare with" asks whether the two are equivalent; formulas
// separated by ";" ask whether they can all be true. Its choices live between runs.
class FormulaWindow : public QWidget {
public:
    explicit FormulaWindow(QWidget* parent = nullptr);
    ~FormulaWindow() override;

    QComboBox* Examples() const { return examples_; }
    QLineEdit* Field() const { return field_; }
    QLineEdit* CompareField() const { return compare_; }
    QLabel* Problem() const { return problem_; }
    QCheckBox* Steps() const { return steps_; }
    QTableView* Table() const { return view_; }
    QLabel* VerdictLine() const { return verdict_; }
    QLabel* Position() const { return position_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* PreviousButton() const { return previous_; }
    QMenuBar* MenuBar() const { return menu_bar_; }
    QStatusBar* StatusBar() const { return status_; }
    // The buttons that write a connective into the field last used, in the order shown.
    const std::vector<QPushButton*>& SymbolButtons() const { return symbol_buttons_; }
    int Zoom() const { return settings_.zoom; }
    FormsPanel* Forms() const { return forms_; }
    // The truth tree's window, once View → Truth tree has opened it.
    QuestionTree* Tree() const { return tree_; }
    // Shows or hides the normal forms and the Karnaugh map, as View → Normal forms and map does.
    void SetFormsShown(bool shown);
    TruthTableModel* Model() const { return model_; }
    bool Working() const { return background_.Working() || first_order_pending_; }
    const FormulaHistory& History() const { return history_; }

    // The selected cells, or the whole table when none is selected, with the head row.
    std::string CopiedText(logic::TableFormat format) const;
    // What File → Print… and File → Export table… do once their dialogs have been answered.
    enum class Export { Csv, Markdown, LatexDocument, LatexTable, Pdf };
    void PrintTo(QPagedPaintDevice& device) const;
    // Writes the whole table; false, with the reason in the status bar, when the file cannot be written.
    bool ExportTo(const QString& path, Export kind);
    // The file and format an export writes for the name typed and the filter chosen (its index).
    static std::pair<QString, Export> ExportTarget(const QString& path, int filter);
    // Applies a choice of the View menu, as the menu does.
    void SetValues(logic::ValueStyle values);
    void SetOrder(logic::RowOrder order);
    void SetSymbols(logic::Symbols symbols);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QMenu* AddChoices(QMenu* menu, const QString& title, const std::vector<std::pair<QString, int>>& choices,
                      int current, std::function<void(int)> choose, QActionGroup** group);
    void Evaluate();
    void ShowProblem(const std::string& message, int column, QLineEdit* field);
    void ShowResult(const BackgroundVerdict::Result& result, const logic::Formula& formula);
    void MoveToMarked(bool forward);
    void ShowPosition();
    void Copy(logic::TableFormat format);
    void ShowContextMenu();
    void SaveSettings();
    void Insert(const QString& symbol);
    void Print();
    void ExportWithDialog();
    QString CaptionFormula() const;
    QString CaptionVerdict() const;
    void SetZoom(int zoom);
    void ShowForms();
    // View → Truth tree: the question's tree in a window of its own, kept up to date while shown.
    void ShowTreeWindow();
    void ShowTree();
    // A question that is not propositional read as a first-order one: false when nothing in it is.
    bool EvaluateFirstOrder(const std::string& text, const std::string& other);
    void ShowFirstOrder(bool shown);

    FormulaSettings settings_;
    FormulaHistory history_;
    QMenuBar* menu_bar_;
    QComboBox* examples_;
    QLineEdit* field_;
    QLineEdit* compare_;
    QLabel* problem_;
    QCheckBox* steps_;
    QTableView* view_;
    TruthTableModel* model_;
    QLabel* verdict_;
    QLabel* position_;
    QPushButton* previous_;
    QPushButton* next_;
    QMenu* table_menu_;
    QStatusBar* status_;
    FormsPanel* forms_;
    QAction* forms_action_ = nullptr;
    QScrollArea* forms_scroll_ = nullptr;
    QuestionTree* tree_ = nullptr;
    std::vector<QPushButton*> symbol_buttons_;
    QLineEdit* last_field_;  // where a symbol button writes
    QFont base_font_, base_mono_;
    QActionGroup* values_group_ = nullptr;
    QActionGroup* order_group_ = nullptr;
    QActionGroup* symbols_group_ = nullptr;
    QActionGroup* predicates_group_ = nullptr;
    std::shared_ptr<const logic::Formula> shown_;  // the formula of the table shown
    FirstOrderPanel* first_order_ = nullptr;
    QScrollArea* first_order_scroll_ = nullptr;
    bool first_order_pending_ = false;  // a first-order verdict is being worked out
    BackgroundVerdict background_;
    BackgroundWork first_order_work_;  // last, so that its thread is joined before the rest goes
};
