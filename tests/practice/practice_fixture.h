#pragma once

#include <gtest/gtest.h>

#include <string>

#include "logic/verdict.h"
#include "practice/exercise_table.h"
#include "practice/grading.h"
#include "practice/sheet.h"
#include "practice/student_table.h"

namespace practice_test {

// One exercise read from a sheet's text, its table, and a student's table to fill and grade.
struct Exercise {
    explicit Exercise(const std::string& text) : sheet(practice::ReadSheet(text)) {
        EXPECT_TRUE(sheet.problems.empty()) << (sheet.problems.empty() ? "" : sheet.problems[0].message);
        table.emplace(sheet.exercises.at(0), sheet.order);
        student = practice::EmptyTable(*table, sheet.student_assignments);
    }
    // The column headed by a formula, as its ASCII text.
    std::size_t Column(const std::string& head) const {
        for (std::size_t c = 0; c < table->columns(); ++c)
            if (table->Head(c, logic::Symbols::Ascii) == head) return c;
        ADD_FAILURE() << "no column " << head;
        return 0;
    }
    // Fills every cell, the verdict and the marks with the true answer.
    void FillTruly() {
        const logic::Formula& f = sheet.exercises[0].formula;
        for (std::size_t r = 0; r < table->rows(); ++r) {
            std::vector<bool> values = logic::ValuesAt(f, table->Assignment(r));
            for (std::size_t c = 0; c < table->columns(); ++c) student.cells[r][c] = values[table->node(c)];
        }
        student.verdict = practice::Choice::None;
        practice::ExerciseGrade first = Grade();
        for (const practice::RowGrade& row : first.rows)
            if (row.finding == practice::RowFinding::Missing) student.marked[row.row] = true;
        student.verdict = practice::ChoiceOf(logic::DecideByTable(f).kind);
    }
    practice::ExerciseGrade Grade() const { return practice::Grade(*table, student, sheet); }
    practice::CellFinding At(const practice::ExerciseGrade& grade, std::size_t row, const std::string& head) const {
        return grade.grid[row][Column(head)];
    }

    practice::Sheet sheet;
    std::optional<practice::ExerciseTable> table;
    practice::StudentTable student;
};

}  // namespace practice_test
