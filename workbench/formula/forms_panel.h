#pragma once

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "forms/normal_forms.h"
#include "workbench/formula/forms_export.h"
#include "logic/formula.h"
#include "logic/presentation.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class KarnaughMap;

// The normal forms of the formula in the window, each with its cost and a Copy button, and
// its Karnaugh map with the groups of the minimal DNF, or of the minimal CNF's zeros. Worked
// out on a thread of its own past a few variables; the newest formula wins.
class FormsPanel : public QWidget {
public:
    explicit FormsPanel(QWidget* parent = nullptr);
    ~FormsPanel() override;

    // Works out the forms of a formula (none clears the panel).
    void Show(std::shared_ptr<const logic::Formula> formula, logic::Symbols symbols, logic::ValueStyle values);
    bool Working() const { return working_; }

    QLineEdit* FormField(forms::FormKind kind) const;
    QLabel* CostLabel(forms::FormKind kind) const;
    QLabel* Status() const { return status_; }
    QCheckBox* ZerosBox() const { return zeros_; }
    // A function given by its column instead of the formula: "01-1" over "A,B".
    QLineEdit* ColumnField() const { return column_; }
    QLineEdit* ColumnVariablesField() const { return column_variables_; }
    KarnaughMap* Map() const { return map_; }
    // Which table row the user picked on the map.
    std::function<void(std::uint32_t row)> on_row_picked;

    // What the panel shows, for a printout or an export; empty while it is hidden or working.
    FormsShown Shown() const;

    // The kinds shown, in order.
    static const std::vector<forms::FormKind>& Kinds();

private:
    struct Result;
    // What the forms are of: the formula, or the function of a column.
    struct Source {
        std::shared_ptr<const logic::Formula> formula;
        std::optional<forms::TruthFunction> column;
        std::size_t variables() const { return column ? column->size() : formula->variables.size(); }
    };
    static std::shared_ptr<Result> Compute(const Source& source, logic::Symbols symbols);
    void Refresh();
    void Clear(const QString& why);
    void Present(const Result& result);
    void ShowMap();

    std::vector<QLineEdit*> fields_;
    std::vector<QLabel*> costs_;
    QLabel* status_;
    QLineEdit* column_;
    QLineEdit* column_variables_;
    std::shared_ptr<const logic::Formula> formula_;
    logic::Symbols symbols_ = logic::Symbols::Logic;
    QCheckBox* zeros_;
    KarnaughMap* map_;
    logic::ValueStyle values_ = logic::ValueStyle::Words;
    std::shared_ptr<Result> shown_;
    std::uint64_t generation_ = 0;
    bool working_ = false;
    struct Running {
        std::shared_ptr<std::atomic<bool>> finished;
        std::jthread thread;
    };
    std::vector<Running> threads_;
    std::shared_ptr<int> alive_;
};
