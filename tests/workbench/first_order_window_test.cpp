// A first-order question in the formula window, as a student meets it: no table and why, the
// verdict, each interpretation it gives drawn and with each sentence's value and reason, and an
// interpretation built by keys whose values follow each box.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "tests/workbench/formula_window_fixture.h"

namespace {

class FirstOrderWindow : public FormulaWindowTest {
protected:
    bool WaitForVerdict() {
        return QTest::qWaitFor([&] { return !Verdict().empty() && !window.Working(); }, 10000);
    }

    // Each item of a values list: "F(a): true", with its reasons below it.
    static std::vector<std::string> Values(QTreeWidget* list) {
        std::vector<std::string> values;
        for (int i = 0; i < list->topLevelItemCount(); ++i) values.push_back(list->topLevelItem(i)->text(0).toStdString());
        return values;
    }

    QTreeWidget* ValuesNamed(const QString& name) {
        for (QTreeWidget* list : window.findChildren<QTreeWidget*>())
            if (list->accessibleName() == name) return list;
        return nullptr;
    }

    QCheckBox* Box(const QString& atom) {
        for (QCheckBox* box : window.findChildren<QCheckBox*>())
            if (box->accessibleName() == atom) return box;
        return nullptr;
    }
};

TEST_F(FirstOrderWindow, AnInvalidArgumentShowsItsCountermodelInPlaceOfATable) {
    Type("forall x (Fx -> Gx), Gb |= Fb");
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_EQ(Verdict(), "\u2718 Invalid: domain: 1; b = 1; F = {}; G = {1}");
    EXPECT_FALSE(window.Table()->isVisible());
    QTreeWidget* values = ValuesNamed("A countermodel: the premises true, the conclusion false: values");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(Values(values), (std::vector<std::string>{"\u2200x (F(x) \u2192 G(x)): true", "G(b): true", "F(b): false"}));
    EXPECT_EQ(values->topLevelItem(2)->child(0)->text(0).toStdString(), "F(b) is false");
    // The drawing tells a screen reader what it shows.
    bool told = false;
    for (QWidget* drawing : window.findChildren<QWidget*>())
        told = told || (drawing->accessibleName() == "Drawing of the interpretation" && drawing->accessibleDescription() == "1 (b) is G");
    EXPECT_TRUE(told);

    // View → Predicates → Compact writes the atoms as the textbooks do.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Compact, Fab") action->trigger();
    ASSERT_TRUE(WaitForVerdict());
    values = ValuesNamed("A countermodel: the premises true, the conclusion false: values");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(Values(values)[0], "\u2200x (Fx \u2192 Gx): true");

    // Back to a propositional formula: the table again.
    Type("p -> p");
    EXPECT_TRUE(window.Table()->isVisible());
    EXPECT_EQ(Verdict().rfind("\u2714 Tautology", 0), 0u) << Verdict();
}

TEST_F(FirstOrderWindow, AValidArgumentSaysWhyAndAFaultIsNamedWithItsColumn) {
    Type("forall x Fx |= Fa");
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_EQ(Verdict(), "\u2714 Valid: no countermodel has up to 3 things, and the question is monadic, so none has more");
    Type("forall x Fy");
    bool named = false;
    for (QLabel* label : window.findChildren<QLabel*>())
        named = named || (label->isVisible() && label->text().contains("column 11: y is not bound by a quantifier"));
    EXPECT_TRUE(named);
}

TEST_F(FirstOrderWindow, ViewTruthTreeShowsTheProversClosedTree) {
    Type("forall x (Fx -> Gx), Fa |= Ga");
    ASSERT_TRUE(WaitForVerdict());
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "Tr&uth tree") action->trigger();
    QPlainTextEdit* tree = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPlainTextEdit* text : top->findChildren<QPlainTextEdit*>())
            if (text->accessibleName() == "First-order tree") tree = text;
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->toPlainText().indexOf("F(a) \u2192 G(a) \u2713     :\u2200 1 a"), -1) << tree->toPlainText().toStdString();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible()) top->close();
}

TEST_F(FirstOrderWindow, TheBuiltInterpretationsValuesFollowEachBoxAndTheNumberOfThings) {
    Type("exists x Rxa |= Raa");
    ASSERT_TRUE(WaitForVerdict());
    QTreeWidget* built = ValuesNamed("Values in the interpretation built");
    ASSERT_NE(built, nullptr);
    // The builder starts from the countermodel.
    EXPECT_EQ(Values(built), (std::vector<std::string>{"\u2203x R(x, a): true", "R(a, a): false"}));
    QCheckBox* loop = Box("R(1,1)");
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->isChecked());
    loop->setFocus();
    QTest::keyClick(loop, Qt::Key_Space);
    EXPECT_EQ(Values(built), (std::vector<std::string>{"\u2203x R(x, a): true", "R(a, a): true"}));
    // A third thing: its boxes appear, named for a screen reader, and what was true stays true.
    QSpinBox* size = window.findChild<QSpinBox*>("things");
    ASSERT_NE(size, nullptr);
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Up);
    ASSERT_NE(Box("R(3,2)"), nullptr);
    EXPECT_TRUE(Box("R(1,1)")->isChecked());
    EXPECT_EQ(Values(built)[1], "R(a, a): true");
}

}  // namespace
