#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "support/dialog_recorder.h"
#include "window/form1.h"

// The real window, shown on the offscreen screen, with its boxes recorded.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }

    // One row of a grid, as the user reads it.
    static std::vector<std::string> Row(const TStringGrid& grid, int row) {
        std::vector<std::string> cells;
        for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cells(col, row));
        return cells;
    }

    // All shown rows of a grid, the head row first.
    static std::vector<std::vector<std::string>> Table(const TStringGrid& grid) {
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < grid.RowCount(); ++row) rows.push_back(Row(grid, row));
        return rows;
    }

    using Rows = std::vector<std::vector<std::string>>;

    DialogRecorder dialogs;
    TForm1 form;
};
