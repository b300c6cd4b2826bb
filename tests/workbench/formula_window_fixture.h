#pragma once

// The formula window shown on the offscreen platform, with its field focused, as a user finds it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "workbench/formula/formula_window.h"

namespace {

// Each test starts from no stored settings, as on a first run.
struct FreshSettings {
    FreshSettings() { QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "formula-window").clear(); }
};

class FormulaWindowTest : public testing::Test, private FreshSettings {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        window.Field()->setFocus();
    }

    void Type(const QString& text) {
        window.Field()->clear();
        QTest::keyClicks(window.Field(), text);
    }

    std::vector<std::string> Heads() const {
        std::vector<std::string> heads;
        QAbstractItemModel* m = window.Table()->model();
        for (int c = 0; c < m->columnCount(); ++c) heads.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
        return heads;
    }

    std::string Cell(int row, int column) const {
        return window.Table()->model()->index(row, column).data().toString().toStdString();
    }

    std::string Verdict() const { return window.VerdictLine()->text().toStdString(); }

    FormulaWindow window;
};

}  // namespace
