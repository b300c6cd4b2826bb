// The formula window's questions and choices: values, row order and symbols, equivalence and
// consistency, the marked rows walked both ways, the window's own keys, and what it keeps
// between runs.
#include <QAction>
#include <set>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>

#include <tuple>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QComboBox>

#include "formula_window_fixture.h"
#include "workbench/formula/forms_panel.h"
#include "workbench/formula/truth_table_model.h"

namespace {

// An item of the window's menu bar by its captions, "&View", "&Values", "&T and F".
QAction* MenuItem(FormulaWindow& window, const std::vector<QString>& path) {
    // Each caption narrows the search to the submenu of the item just found, so a path runs from
    // the menu bar inwards. An empty path gives null.
    QList<QAction*> actions = window.MenuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        // Cleared at every level: otherwise a caption that matches nothing would leave the parent
        // menu's item here, and the null check below would not stop the walk.
        found = nullptr;
        // The captions are prefixes and include the "&" of the access key. The loop does not stop
        // at a match, so of two items with the same beginning the later one is taken.
        for (QAction* a : actions)
            if (a->text().startsWith(caption)) found = a;
        if (!found) return nullptr;
        if (found->menu()) actions = found->menu()->actions();
    }
    return found;
}

// The path must not be empty, since its last caption names the item in the failure message. A
// failed ASSERT leaves only this helper, so the calling test goes on with the choice not made.
void Choose(FormulaWindow& window, const std::vector<QString>& path) {
    QAction* item = MenuItem(window, path);
    ASSERT_NE(item, nullptr) << path.back().toStdString();
    item->trigger();
}

// Indexes from 0 in the order the model shows the rows, so each is one less than the number in the
// row's head: {1, 2} are the rows headed 2 and 3.
std::vector<int> MarkedRows(TruthTableModel* model) {
    std::vector<int> rows;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->IsMarked(r)) rows.push_back(r);
    return rows;
}

// QSettings itself says where the file lies. The format, scope and both names must be the ones
// FreshSettings clears, or a test would damage one file while the window reads another.
QString SettingsFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "formula-window").fileName();
}

using FormulaQuestions = FormulaWindowTest;

TEST_F(FormulaQuestions, ValuesOrderAndSymbolsApplyToTableCopiesAndTheVerdict) {
    QTest::keyClicks(window.Field(), "A -> B");
    EXPECT_EQ(Cell(0, 0), "0");
    EXPECT_EQ(Cell(0, 2), "True");
    Choose(window, {"&View", "&Values", "&T and F"});
    EXPECT_EQ(Cell(0, 0), "F");
    // With false first the rows run 00, 01, 10, 11. A=1 B=0, the one row where A -> B is false,
    // therefore has index 2.
    EXPECT_EQ(Cell(2, 2), "F");
    EXPECT_EQ(Verdict(), "\u2718 Contingent: false in 1 of 4 rows, first at A=T B=F; true at A=F B=F.");
    Choose(window, {"&View", "&Row order", "All &true first"});
    EXPECT_EQ(Cell(0, 0), "T");
    EXPECT_EQ(Cell(1, 2), "F");  // A=T B=F, second from the top
    // The examples in the verdict follow the row order: the first true row from the top is now A=T
    // B=T, where it was A=F B=F before. The false row is the same, as there is only one.
    EXPECT_EQ(Verdict(), "\u2718 Contingent: false in 1 of 4 rows, first at A=T B=F; true at A=T B=T.");
    EXPECT_EQ(window.Model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "2 false");
    Choose(window, {"&View", "&Symbols", "&Plain ASCII"});
    EXPECT_EQ(Heads(), (std::vector<std::string>{"A", "B", "A -> B"}));
    // With nothing selected, the copy is expected to hold the whole table with its head, so a
    // selection left from earlier steps must go first.
    window.Table()->clearSelection();
    window.Table()->setFocus();
    QTest::keyClick(window.Table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "A\tB\tA -> B\nT\tT\tT\nT\tF\tF\nF\tT\tT\nF\tF\tT\n");
    Choose(window, {"&View", "&Values", "&1 and 0"});
    EXPECT_EQ(Cell(0, 2), "1");
}

TEST_F(FormulaQuestions, CompareWithAsksWhetherTwoFormulasAreEquivalent) {
    QTest::keyClicks(window.Field(), "A -> B");
    QTest::keyClicks(window.CompareField(), "B -> A");
    EXPECT_EQ(Heads(), (std::vector<std::string>{"A", "B", "Formula 1\nA \u2192 B", "Formula 2\nB \u2192 A"}));
    // Over the rows 00, 01, 10, 11 the first formula gives 1, 1, 0, 1 and the second 1, 0, 1, 1.
    // They differ at indexes 1 and 2, the first of which is A=0 B=1.
    EXPECT_EQ(Verdict(), "\u2718 Not equivalent: they differ in 2 of 4 rows, first at A=0 B=1.");
    EXPECT_EQ(MarkedRows(window.Model()), (std::vector<int>{1, 2}));
    EXPECT_EQ(window.Model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "3 differ");
    EXPECT_EQ(window.NextButton()->text().toStdString(), "&Next differing row");

    window.CompareField()->clear();
    QTest::keyClicks(window.CompareField(), "~A V B");
    EXPECT_EQ(Verdict(), "\u2714 Equivalent: the same value in every row.");
    EXPECT_TRUE(MarkedRows(window.Model()).empty());
    // The field now holds "~A V B &", eight characters, so the missing operand is reported at
    // column 9, one past the end. The prefix tells the user which of the two fields has the
    // mistake.
    QTest::keyClicks(window.CompareField(), " &");
    EXPECT_EQ(window.Problem()->text().toStdString(),
              "Compare with: column 9: variable, constant, \"\u00AC\" or \"(\" expected, found the end of the formula");
    // An empty compare field is no mistake: the question goes back to the first formula alone,
    // with its own verdict.
    window.CompareField()->clear();
    EXPECT_EQ(Verdict(), "\u2718 Contingent: false in 1 of 4 rows, first at A=1 B=0; true at A=0 B=0.");
}

TEST_F(FormulaQuestions, AnArgumentsColumnsAreNamedAndTheRowsWherePremisesHoldAreMarked) {
    QTest::keyClicks(window.Field(), "p | q -> r, p |= r");
    EXPECT_EQ(Heads(), (std::vector<std::string>{"p", "q", "r", "Premise 1\np \u2228 q \u2192 r", "Premise 2\np",
                                                 "Conclusion\nr"}));
    // This pointer is used again after another argument is typed, so the test relies on the table
    // keeping one model from question to question.
    QAbstractItemModel* model = window.Table()->model();
    // The visible head breaks the line between the label and the formula. The accessible text
    // joins them with a colon, and the tooltip has the formula alone.
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::AccessibleTextRole).toString().toStdString(),
              "Premise 1: p \u2228 q \u2192 r");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(), "p \u2228 q \u2192 r");
    // p=1: rows 5 to 8; premise 1 holds there only with r, so no counterexample: a valid argument.
    std::vector<std::string> labels;
    // Row 6 is p=1 q=0 r=1 and row 8 is p=1 q=1 r=1. Rows 5 and 7 have r=0, which makes premise 1
    // false, so they get a bare number.
    for (int r = 0; r < 8; ++r) labels.push_back(model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString().toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6 premises true", "7", "8 premises true"}));
    Type("p | q, p |= q");  // false at p=1 q=0, the third row
    EXPECT_EQ(window.Model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "3 false");
    EXPECT_TRUE(model->index(2, 0).data(Qt::DecorationRole).isValid());  // a mark that selection does not hide
    // The fourth row, p=1 q=1, makes both premises true too, but the conclusion holds there. It is
    // no counterexample and so has no decoration.
    EXPECT_FALSE(model->index(3, 0).data(Qt::DecorationRole).isValid());
    // Copies name the columns too.
    window.Table()->clearSelection();
    window.Table()->setFocus();
    QTest::keyClick(window.Table(), Qt::Key_C, Qt::ControlModifier);
    std::string copied = QApplication::clipboard()->text().toStdString();
    // Only the head line is compared. The line break of the visible head has become ": " and the
    // label is in lower case, so a head stays on one line of the copy.
    EXPECT_EQ(copied.substr(0, copied.find('\n')), "p\tq\tpremise 1: p \u2228 q\tpremise 2: p\tconclusion: q");
}

TEST_F(FormulaQuestions, FormulasSeparatedBySemicolonsAskWhetherAllCanBeTrue) {
    QTest::keyClicks(window.Field(), "A -> B ; B -> C ; A & ~C");
    // A true forces B by the first formula and C by the second, while the third asks for ~C, so no
    // row can satisfy all three.
    EXPECT_EQ(Verdict(), "\u2718 Inconsistent: no row makes them all true.");
    // Three columns for the variables A, B and C, then one for each of the three formulas.
    EXPECT_EQ(window.Table()->model()->columnCount(), 6);
    Type("A -> B ; A");
    EXPECT_EQ(Verdict(), "\u2714 Consistent: all are true in 1 of 4 rows, first at A=1 B=1.");
    // A must be 1, and then A -> B needs B=1. That leaves the last row, index 3.
    EXPECT_EQ(MarkedRows(window.Model()), (std::vector<int>{3}));
    EXPECT_EQ(window.Model()->headerData(3, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "4 all true");
}

TEST_F(FormulaQuestions, F3AndShiftF3WalkTheMarkedRowsBothWaysAndCountThem) {
    QTest::keyClicks(window.Field(), "p V q V r -> p");  // false in rows 2, 3 and 4
    // The key goes to the window and not to the table, so the walk must work wherever the focus
    // is. The first press lands on row 2, index 1.
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(window.Table()->currentIndex().row(), 1);
    EXPECT_EQ(window.Position()->text().toStdString(), "counterexample 1 of 3");
    QTest::keyClick(&window, Qt::Key_F3, Qt::ShiftModifier);  // back past the first: the last
    EXPECT_EQ(window.Table()->currentIndex().row(), 3);
    EXPECT_EQ(window.Position()->text().toStdString(), "counterexample 3 of 3");
    QTest::mouseClick(window.PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(window.Position()->text().toStdString(), "counterexample 2 of 3");
    // From the top, the same rows count the other way.
    window.SetOrder(logic::RowOrder::TrueFirst);
    // With true first the four rows with p=1 come on top, followed by 011, 010 and 001. The
    // counterexamples are now at indexes 4, 5 and 6, and the count starts from the upper one.
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(window.Position()->text().toStdString(), "counterexample 1 of 3");
    EXPECT_EQ(window.Table()->currentIndex().row(), 4);  // p=0 q=1 r=1, fifth from the top
}

TEST_F(FormulaQuestions, EscapeAndCtrlWCloseTheWindowAndShiftF10OpensTheTablesMenu) {
    QTest::keyClicks(window.Field(), "p & q");
    window.Table()->setFocus();
    QTest::keyClick(window.Table(), Qt::Key_F10, Qt::ShiftModifier);
    // The key click has to return while the menu is still open. A menu run in a blocking loop
    // would hold the test at the line above.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> items;
    for (QAction* a : popup->actions()) items.push_back(a->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"&Copy", "Copy as CS&V", "Copy as &Markdown", "Copy as &LaTeX", "",
                                               "&Values", "&Row order"}));
    // The menu is closed before the next key, so that Escape is tried on the window and not on an
    // open popup.
    popup->close();

    QTest::keyClick(window.Field(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    window.show();
    // Closing took the window off the screen. It is made active again because Qt delivers window
    // shortcuts only in the active window.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.Field(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FormulaQuestions, SymbolButtonsWriteAtTheCursorOfTheFieldLastUsed) {
    const std::vector<QPushButton*>& buttons = window.SymbolButtons();
    ASSERT_EQ(buttons.size(), 12u);  // the connectives, ⊨, and ∀ ∃ = for first-order formulas
    EXPECT_EQ(buttons[1]->accessibleName().toStdString(), "Write and");
    EXPECT_EQ(buttons[9]->accessibleName().toStdString(), "Write for all");
    EXPECT_NE(buttons[3]->toolTip().indexOf("->"), -1);
    QTest::keyClicks(window.Field(), "pq");
    QTest::keyClick(window.Field(), Qt::Key_Left);
    // Left has put the cursor between p and q, so the symbol must land there and not at the end.
    // The click must also hand the focus back to the field, ready for more typing.
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(window.Field()->text().toStdString(), "p\u2227q");
    EXPECT_EQ(QApplication::focusWidget(), window.Field());
    window.CompareField()->setFocus();
    QTest::keyClicks(window.CompareField(), "q");
    // The button itself has the focus when Space is pressed, so the window cannot go by the
    // present focus: it has to remember that the compare field was used last.
    buttons[0]->setFocus();  // by keyboard: Tab to the button, Space to press it
    QTest::keyClick(buttons[0], Qt::Key_Space);
    EXPECT_EQ(window.CompareField()->text().toStdString(), "q\u00AC");
}

TEST_F(FormulaQuestions, ZoomGrowsAndShrinksTheTextAndIsRemembered) {
    QTest::keyClicks(window.Field(), "p & q");
    const int normal = window.Field()->font().pixelSize();
    const double table = window.Table()->font().pointSizeF();
    QTest::keyClick(window.Field(), Qt::Key_Plus, Qt::ControlModifier);
    // Both "+" and "=" enlarge, as on many keyboards "+" is the shifted "=" key. The two presses
    // make the two steps that Zoom() reports below.
    QTest::keyClick(window.Field(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(window.Field()->text().toStdString(), "p & q");  // no "+" typed
    EXPECT_GT(window.Field()->font().pixelSize(), normal);
    EXPECT_GT(window.Table()->font().pointSizeF(), table);
    EXPECT_GT(window.VerdictLine()->font().pointSizeF(), table);
    EXPECT_EQ(window.Zoom(), 2);
    window.close();
    {
        // A second window stands in for the next run. It reads 2 only if the zoom has been stored
        // by the time the first window is closed, and it is gone before the first is shown again.
        FormulaWindow again;
        EXPECT_EQ(again.Zoom(), 2);
        EXPECT_GT(again.Field()->font().pixelSize(), normal);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.Field(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window.Zoom(), 1);
    // Ctrl+0 goes straight back to the normal size, here from step 1, whatever number of steps was
    // taken.
    QTest::keyClick(window.Field(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window.Field()->font().pixelSize(), normal);
}

TEST_F(FormulaQuestions, WrappingToTheFirstIsSaidInTheStatusBarAndTheExampleListFollowsTheField) {
    QTest::keyClicks(window.Field(), "p -> q");
    // p -> q is false only at p=1 q=0. The first F3 reaches that row without wrapping, so the
    // status bar must stay empty.
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_TRUE(window.StatusBar()->currentMessage().isEmpty());
    QTest::keyClick(&window, Qt::Key_F3);  // one counterexample: F3 again comes round to it
    EXPECT_EQ(window.StatusBar()->currentMessage().toStdString(), "Past the last: back at the first.");

    window.Examples()->setCurrentIndex(1);
    // Qt emits activated() only when a user picks an item, not when the index is set by code, so
    // the test emits it to have the example written into the field.
    window.Examples()->activated(1);
    EXPECT_EQ(window.Field()->text().toStdString(), "p->(q->p)");
    // The field now reads "p->(q->p)&q", which is no longer the chosen example, so the list must
    // not go on showing that one.
    QTest::keyClicks(window.Field(), "&q");
    EXPECT_EQ(window.Examples()->currentIndex(), 0);  // the prompt again
}

// What a file holds, and the text of a PDF as pdftotext reads it.
std::string Slurp(const QString& path) {
    // A file that cannot be opened reads as an empty string. A check that some text is absent
    // would then pass, so the callers first assert that the export succeeded.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Needs the pdftotext program on the path. The final "-" sends the text to standard output, and
// -layout keeps table cells side by side. If the program cannot start, the result is empty and the
// searches for text fail.
std::string PdfText(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", path, "-"});
    reader.waitForFinished(20000);
    return reader.readAllStandardOutput().toStdString();
}

TEST_F(FormulaQuestions, ExportWritesEachFormatWithTheFormulaAndVerdictAsCaption) {
    QTest::keyClicks(window.Field(), "p -> q, p |= q");
    // The folder and all that was exported into it are deleted when this object goes out of scope
    // at the end of the test.
    QTemporaryDir folder;
    const QString csv = folder.filePath("t.csv"), md = folder.filePath("t.md"), tex = folder.filePath("t.tex"),
                  alone = folder.filePath("alone.tex"), pdf = folder.filePath("t.pdf");
    ASSERT_TRUE(window.ExportTo(csv, FormulaWindow::Export::Csv));
    // rfind with position 0 matches only at the start, so this compares the beginning of the file:
    // the heads on one line, CRLF line ends, digits for the variables and words for the formulas.
    EXPECT_EQ(Slurp(csv).rfind("p,q,premise 1: p \u2192 q,premise 2: p,conclusion: q\r\n0,0,True,False,False\r\n", 0), 0u);
    ASSERT_TRUE(window.ExportTo(md, FormulaWindow::Export::Markdown));
    // The bar of "|=" is escaped, as a bare "|" would be read as a cell border in a Markdown
    // table.
    EXPECT_EQ(Slurp(md).rfind("**p \u2192 q, p \\|= q**: Valid argument: no row", 0), 0u);
    ASSERT_TRUE(window.ExportTo(tex, FormulaWindow::Export::LatexDocument));
    std::string document = Slurp(tex);
    EXPECT_EQ(document.rfind("\\documentclass{article}", 0), 0u);
    EXPECT_NE(document.find("\\caption{$p\\rightarrow q,p\\models q$: Valid argument"), std::string::npos) << document;
    EXPECT_NE(document.find("\\end{document}\n"), std::string::npos);
    ASSERT_TRUE(window.ExportTo(alone, FormulaWindow::Export::LatexTable));
    // The bare table has no preamble, so it can be included in another document. Its five centred
    // columns are p, q, two premises and the conclusion.
    EXPECT_EQ(Slurp(alone).find("\\documentclass"), std::string::npos);
    EXPECT_NE(Slurp(alone).find("\\begin{tabular}{ccccc}"), std::string::npos);

    ASSERT_TRUE(window.ExportTo(pdf, FormulaWindow::Export::Pdf));
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("p \u2192 q, p |= q"), std::string::npos) << text;
    EXPECT_NE(text.find("Valid argument"), std::string::npos) << text;
    EXPECT_NE(text.find("Premise 1"), std::string::npos) << text;
    EXPECT_NE(text.find("False"), std::string::npos) << text;

    // The folder does not exist, so the file cannot be created. The failure is returned and also
    // told in the status bar, where only the beginning is compared because the reason after it is
    // left open.
    EXPECT_FALSE(window.ExportTo(folder.filePath("no/such/folder/t.csv"), FormulaWindow::Export::Csv));
    EXPECT_TRUE(window.StatusBar()->currentMessage().startsWith("Not exported: " + folder.filePath("no/such/folder/t.csv") + ": cannot be written: "))
        << window.StatusBar()->currentMessage().toStdString();
}

// With the forms and the map shown, they go into every export and the printout after the table.
TEST_F(FormulaQuestions, ExportAndPrintIncludeTheFormsAndTheMapWhenShown) {
    QTest::keyClicks(window.Field(), "A -> B");
    window.SetFormsShown(true);
    // The forms are worked out after the call that shows them returns. Exporting before Working()
    // turns false could write a file without them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Forms()->Working(); }));
    QTemporaryDir folder;
    const QString csv = folder.filePath("t.csv"), md = folder.filePath("t.md"), tex = folder.filePath("t.tex"),
                  pdf = folder.filePath("t.pdf");
    ASSERT_TRUE(window.ExportTo(csv, FormulaWindow::Export::Csv));
    EXPECT_NE(Slurp(csv).find("\r\nMinimal DNF,\u00ACA \u2228 B,\"2 terms, 2 literals, proven minimal\"\r\n"), std::string::npos)
        << Slurp(csv);
    // A gives the rows and B the columns. The single 0 is at A=1 B=0, where A -> B is false.
    EXPECT_NE(Slurp(csv).find("\r\nKarnaugh map\r\n,B=0,B=1\r\nA=0,1,1\r\nA=1,0,1\r\n"), std::string::npos) << Slurp(csv);
    ASSERT_TRUE(window.ExportTo(md, FormulaWindow::Export::Markdown));
    EXPECT_NE(Slurp(md).find("- Minimal CNF: \u00ACA \u2228 B (1 term"), std::string::npos) << Slurp(md);
    EXPECT_NE(Slurp(md).find("| A=1 | 0 | 1 |"), std::string::npos) << Slurp(md);
    ASSERT_TRUE(window.ExportTo(tex, FormulaWindow::Export::LatexDocument));
    std::string document = Slurp(tex);
    // find() gives npos, the largest value, for missing text, so this also fails when the map is
    // absent. The map must come before the end of the document, or LaTeX would ignore it.
    EXPECT_LT(document.find("\\paragraph{Karnaugh map}"), document.find("\\end{document}")) << document;
    ASSERT_TRUE(window.ExportTo(pdf, FormulaWindow::Export::Pdf));
    EXPECT_NE(PdfText(pdf).find("Negation normal form"), std::string::npos) << PdfText(pdf);
    // Hidden again, the table goes alone.
    window.SetFormsShown(false);
    ASSERT_TRUE(window.ExportTo(md, FormulaWindow::Export::Markdown));
    EXPECT_EQ(Slurp(md).find("Normal forms"), std::string::npos);
}

// The name typed says the format; with no extension, the filter's format and extension.
TEST(ExportTarget, TheExtensionTypedChoosesTheFormat) {
    using E = FormulaWindow::Export;
    // Each case has the name typed, the index of the chosen filter, the file expected and its
    // format. A .tex name fits two formats: filter 3 makes it the bare table, filter 0 a whole
    // document. An unknown extension such as .txt is kept, and the filter decides.
    const std::tuple<const char*, int, const char*, E> cases[] = {
        {"table.pdf", 0, "table.pdf", E::Pdf},          {"table.csv", 4, "table.csv", E::Csv},
        {"table.MD", 0, "table.MD", E::Markdown},       {"table", 0, "table.csv", E::Csv},
        {"table", 4, "table.pdf", E::Pdf},              {"table", 3, "table.tex", E::LatexTable},
        {"table.tex", 0, "table.tex", E::LatexDocument}, {"table.tex", 3, "table.tex", E::LatexTable},
        {"table.txt", 1, "table.txt", E::Markdown},
    };
    for (const auto& [typed, filter, file, kind] : cases) {
        auto [path, format] = FormulaWindow::ExportTarget(typed, filter);
        EXPECT_EQ(path.toStdString(), file) << typed;
        EXPECT_EQ(format, kind) << typed;
    }
}

TEST_F(FormulaQuestions, PrintingPagesALongTableWithTheHeadOnEveryPageWithinTheWidth) {
    QTest::keyClicks(window.Field(), "a1 & a2 & a3 & a4 & a5 & a6 & a7 -> (b_long_name V c_long_name)");  // 512 rows
    QTemporaryDir folder;
    const QString path = folder.filePath("printed.pdf");
    {
        // The printer lives in its own block, so it is destroyed and the PDF complete before the
        // text is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        window.PrintTo(printer);
    }
    std::string text = PdfText(path);
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    std::size_t pages = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\f'));
    EXPECT_GT(pages, 5u) << text.substr(0, 500);
    // The head row again on every page, so as many heads as pages; and the whole last column.
    std::size_t heads = 0;
    // The name stands in its variable's column head and can appear in the formula's head too, so a
    // page may give more than one hit. Hence at least as many hits as pages, not exactly as many.
    for (std::size_t at = text.find("b_long_name"); at != std::string::npos; at = text.find("b_long_name", at + 1)) ++heads;
    EXPECT_GE(heads, pages);
    EXPECT_NE(text.find("c_long_name"), std::string::npos);
}

TEST_F(FormulaQuestions, AccessKeysAreUniqueWithinEachMenu) {
    std::vector<QList<QAction*>> menus{window.MenuBar()->actions()};
    for (std::size_t m = 0; m < menus.size(); ++m) {
        // A new set for each menu: two menus may share a key, but within one a repeated key makes
        // insert() report false.
        std::set<QChar> keys;
        for (QAction* a : menus[m]) {
            if (a->menu()) menus.push_back(a->menu()->actions());
            int amp = static_cast<int>(a->text().indexOf('&'));
            if (amp < 0) continue;
            // Access keys ignore case, so "&Values" and an item marked with a small v would clash.
            QChar key = a->text()[amp + 1].toLower();
            EXPECT_TRUE(keys.insert(key).second) << a->text().toStdString();
        }
    }
}

TEST_F(FormulaQuestions, UpAndDownWalkTheFormulasEnteredBefore) {
    // "p" is entered twice, with another formula in between. The repeat must move to the newest
    // place and not be listed again, so the history becomes "q & r", "p".
    for (const char* formula : {"p", "q & r", "p"}) {
        Type(formula);
        QTest::keyClick(window.Field(), Qt::Key_Return);
    }
    Type("draft");
    QTest::keyClick(window.Field(), Qt::Key_Up);
    EXPECT_EQ(window.Field()->text().toStdString(), "p");
    QTest::keyClick(window.Field(), Qt::Key_Up);
    EXPECT_EQ(window.Field()->text().toStdString(), "q & r");
    QTest::keyClick(window.Field(), Qt::Key_Up);  // the oldest stays
    EXPECT_EQ(window.Field()->text().toStdString(), "q & r");
    QTest::keyClick(window.Field(), Qt::Key_Down);
    // The first Down returns to "p", the second goes past the newest entry to the text that was
    // being typed, which must not be lost by walking the history.
    QTest::keyClick(window.Field(), Qt::Key_Down);
    EXPECT_EQ(window.Field()->text().toStdString(), "draft");
    // A formula with a mistake is not kept.
    Type("p &");
    QTest::keyClick(window.Field(), Qt::Key_Return);
    EXPECT_EQ(window.History().Entries(), (QStringList{"q & r", "p"}));
}

TEST_F(FormulaQuestions, ChoicesFormulaAndHistoryComeBackNextRunAndADamagedFileIsIgnored) {
    Type("A xor B");
    QTest::keyClick(window.Field(), Qt::Key_Return);
    // This one is not entered with Return, yet the next window must have it both in its field and
    // as the newest entry of its history.
    Type("A nand B");
    Choose(window, {"&View", "&Values", "&T and F"});
    Choose(window, {"&View", "&Row order", "All &true first"});
    window.Steps()->setChecked(true);
    window.close();
    {
        FormulaWindow again;
        EXPECT_EQ(again.Field()->text().toStdString(), "A nand B");
        EXPECT_TRUE(again.Steps()->isChecked());
        EXPECT_EQ(again.Model()->Values(), logic::ValueStyle::Letters);
        EXPECT_EQ(again.Model()->Order(), logic::RowOrder::TrueFirst);
        // With true first the top row is A=T B=T, where nand is false. The restored order and
        // letters therefore both show in this one cell.
        EXPECT_EQ(again.Model()->index(0, 2).data().toString().toStdString(), "F");
        EXPECT_EQ(again.History().Entries(), (QStringList{"A xor B", "A nand B"}));
    }
    for (const QByteArray& damage : {QByteArray("\xFF\xFE[formula\x00\x01=\n\n[[[values=42\norder=@Variant(\x01)\n", 43),
                                     QByteArray("values=banana\nzoom=999999999999\nhistory=@Invalid()\nsteps=maybe\n")}) {
        QFile file(SettingsFile());
        // Truncating removes what the windows above stored, so the next window finds nothing but
        // the damaged text.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damage);
        file.close();
        // Made only after the file is closed, so that it starts from the damage. Values that
        // cannot be read must fall back to the defaults one by one: words, false first, no steps.
        FormulaWindow damaged;
        EXPECT_EQ(damaged.Model()->Values(), logic::ValueStyle::Words);
        EXPECT_EQ(damaged.Model()->Order(), logic::RowOrder::FalseFirst);
        EXPECT_FALSE(damaged.Steps()->isChecked());
        QTest::keyClicks(damaged.Field(), "p");
        // The verdict is about "p" alone, so the field must have started empty, and the window
        // must still answer questions after a bad start.
        EXPECT_EQ(damaged.VerdictLine()->text().toStdString(), "\u2718 Contingent: false in 1 of 2 rows, first at p=0; true at p=1.");
    }
}

}  // namespace
