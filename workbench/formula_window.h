#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "logic/table_writer.h"
#include "workbench/background_verdict.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TruthTableModel;

// The window for the user's own formula: the formula as it is typed, its truth table with
// optional step columns, its verdict, the rows where it is false, and the table copied out.
class FormulaWindow : public QWidget {
public:
    explicit FormulaWindow(QWidget* parent = nullptr);
    ~FormulaWindow() override;

    QComboBox* Examples() const { return examples_; }
    QLineEdit* Field() const { return field_; }
    QLabel* Problem() const { return problem_; }
    QCheckBox* Steps() const { return steps_; }
    QTableView* Table() const { return view_; }
    QLabel* VerdictLine() const { return verdict_; }
    QPushButton* NextButton() const { return next_; }
    TruthTableModel* Model() const { return model_; }
    bool Working() const { return background_.Working(); }

    // The selected cells, or the whole table when none is selected, with the head row.
    std::string CopiedText(logic::TableFormat format) const;

private:
    void Evaluate();
    void ShowProblem(const std::string& message, int column);
    void ShowResult(const BackgroundVerdict::Result& result, const logic::Formula& formula);
    void NextCounterexample();
    void Copy(logic::TableFormat format);

    QComboBox* examples_;
    QLineEdit* field_;
    QLabel* problem_;
    QCheckBox* steps_;
    QTableView* view_;
    TruthTableModel* model_;
    QLabel* verdict_;
    QPushButton* next_;
    BackgroundVerdict background_;
};
