// The formula window's speed after a key, on Qt's offscreen platform: the table, the verdict,
// the normal forms and the Karnaugh map of a six-variable formula worked out and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <cstdlib>

#include "workbench/formula/forms_panel.h"
#include "workbench/formula/formula_window.h"
#include "workbench/formula/karnaugh_map.h"
#include "workbench/practice/practice_window.h"
#include "trees/tree_grower.h"
#include "trees/tree_writer.h"
#include "workbench/tree/tree_drawing.h"
#include "workbench/tree/tree_window.h"

#include <QPlainTextEdit>
#include <QTableView>

namespace {

void KeyToPaintedMapOfSixVariables(benchmark::State& state) {
    FormulaWindow window;
    window.SetFormsShown(true);
    window.resize(900, 1000);
    window.show();
    const QString formulas[] = {"(a & b | ~c & d) xor (e -> f) | a & ~f", "(a & b | ~c & d) xor (e -> f) | a & ~e"};
    int k = 0;
    for (auto _ : state) {
        window.Field()->setText(formulas[k++ % 2]);  // what a key does: the text changes
        benchmark::DoNotOptimize(window.Forms()->Map()->viewport()->grab());  // and the map is painted
    }
    state.SetLabel("table, verdict, five forms, map painted");
}
BENCHMARK(KeyToPaintedMapOfSixVariables)->Unit(benchmark::kMillisecond);

// F5 on a five-variable exercise (32 rows, eleven columns): every cell judged and the table
// painted with its findings.
void CheckOfFiveVariableExercise(benchmark::State& state) {
    PracticeWindow* window = new PracticeWindow;
    window->LoadSheet("1 table: (A -> B) & (C | ~D) <-> (E xor A)\n", "bench");
    window->show();
    window->ShowAnswer(false);
    auto* table = window->findChild<QTableView*>("table");
    for (auto _ : state) {
        window->Check();
        benchmark::DoNotOptimize(table->viewport()->grab());
    }
    state.SetLabel("grade, findings listed, table painted");
    delete window;
}
BENCHMARK(CheckOfFiveVariableExercise)->Unit(benchmark::kMillisecond);

// A student's tree of about 500 nodes: read, checked, laid out and painted after a key.
void KeyToPaintedTreeOfFiveHundredNodes(benchmark::State& state) {
    std::string question;
    for (int i = 1; i <= 8; ++i) question += (i > 1 ? " & " : "") + std::string("(A") + std::to_string(i) + " V B" + std::to_string(i) + ")";
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    QString text = QString::fromStdString(trees::WriteTree(trees::GrowTree(question + " |= C", rules), rules, logic::Symbols::Ascii, {}));
    TreeWindow* window = new TreeWindow;
    window->resize(1200, 800);
    window->show();
    int k = 0;
    for (auto _ : state) {
        window->SetText(text + (k++ % 2 ? "\n" : ""));  // what a key does: the text changes
        benchmark::DoNotOptimize(window->Drawing()->parentWidget()->grab());  // and the drawing's part in sight is painted
    }
    state.SetLabel(std::to_string(window->Report().tree.nodes.size()) + " nodes checked, drawn and painted");
    window->setWindowModified(false);
    delete window;
}
BENCHMARK(KeyToPaintedTreeOfFiveHundredNodes)->Unit(benchmark::kMillisecond);

// A key in a 340 KB tree: the window's own thread takes the key and hands the check to a
// thread of its own, so the time here is what the student waits for the key to show.
void KeyInAThreeHundredKilobyteTree(benchmark::State& state) {
    std::string big = "P0";
    for (int i = 1; i < 30000; ++i) big += " & P" + std::to_string(i % 15);
    QString text = QString::fromStdString("tree: " + big + " |= Q\n1 " + big + " * :SM\n2 ~Q :SM\n3 " +
                                          big.substr(0, big.rfind(" & ")) + " :& 1\n");
    TreeWindow* window = new TreeWindow;
    window->resize(1200, 800);
    window->show();
    window->SetText(text);
    auto* editor = window->findChild<QPlainTextEdit*>("tree");
    editor->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        editor->insertPlainText("x");  // a key: the text changes, and its check starts elsewhere
        QCoreApplication::processEvents();
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB of tree, a key each");
    window->setWindowModified(false);
    delete window;
}
BENCHMARK(KeyInAThreeHundredKilobyteTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char settings[] = "/tmp/logic-tester-bench-XXXXXX";  // settings of its own, never the user's
    if (mkdtemp(settings)) setenv("XDG_CONFIG_HOME", settings, 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
