#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <vector>

#include "practice/answers_file.h"
#include "practice/exercise_table.h"
#include "practice/grading.h"
#include "practice/student_table.h"

// One exercise as the student works on it: its table, what the student has filled in, the
// findings of the last check, and which cells the shown answer filled.
struct ExerciseWork {
    ExerciseWork(const practice::Exercise& exercise, const practice::Sheet& sheet);
    practice::ExerciseTable table;
    practice::StudentTable student;
    std::optional<practice::ExerciseGrade> grade;
    std::vector<std::vector<bool>> shown;  // [row][column]: filled by Show answer
    std::string written;                   // a proof or tree exercise's text, as the student left it
    std::string formula;                   // a symbolize exercise's formula, as typed
    std::string model;                     // a first-order exercise's interpretation, as a .model file's text
    std::vector<std::string> values;       // a truth exercise's value of each sentence: "T", "F" or ""
    bool answer_shown = false;             // Show answer was used: the exercise earns nothing
    // Answered by an interpretation, values or a verdict (a first-order proof or tree is written as any).
    bool is_first_order() const { return table.exercise().first_order != nullptr && !is_written(); }
    // The answer a first-order exercise is graded by.
    practice::Answer FirstOrderAnswer() const;
    bool is_symbolize() const { return table.exercise().kind == practice::ExerciseKind::Symbolize; }
    bool is_proof() const { return table.exercise().kind == practice::ExerciseKind::Proof; }
    bool is_tree() const { return table.exercise().kind == practice::ExerciseKind::Tree; }
    // Written in a window of its own, as text: a proof or a tree.
    bool is_written() const { return is_proof() || is_tree(); }
};

// The table the student fills in: the exercise's columns, then a column to mark rows where the
// exercise asks for marks. After a check each cell shows its finding by colour and by a sign,
// and its accessible text says it in words.
class PracticeModel : public QAbstractTableModel {
public:
    explicit PracticeModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetWork(ExerciseWork* work, const practice::Sheet* sheet);
    void Refresh();
    // Whether the student may write into a cell (not a given letter's column, not the marks).
    bool IsFillable(const QModelIndex& index) const;
    bool IsMarkColumn(int column) const;
    void Write(const QModelIndex& index, practice::Cell value);
    void ToggleMark(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString Value(practice::Cell cell) const;
    ExerciseWork* work_ = nullptr;
    const practice::Sheet* sheet_ = nullptr;
};
