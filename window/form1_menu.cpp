// The main window's menu and its handlers: quitting, copying a grid, the own-formula window,
// a proof window, a practice window, a tree window, and the About box.
#include <QApplication>
#include <QWidget>

#include "platform/application.h"
#include "window/form1.h"
#include "window/workbench_loader.h"

void TForm1::LoadMenu() {
    MainMenu1 = Add<TMainMenu>(this);
    File1 = MainMenu1->Add("&File");
    Quit1 = File1->Add("&Quit", "Ctrl+Q");
    Edit1 = MainMenu1->Add("&Edit");
    Copy1 = Edit1->Add("&Copy", "Ctrl+C");
    Formula1 = MainMenu1->Add("F&ormula");
    OwnFormula1 = Formula1->Add("&Your own formula\u2026", "Ctrl+F");
    Proof1 = Formula1->Add("&Proof\u2026", "Ctrl+Shift+P");
    Practice1 = Formula1->Add("P&ractice\u2026", "Ctrl+Shift+R");
    Tree1 = Formula1->Add("Truth &tree\u2026", "Ctrl+Shift+T");
    Course1 = Formula1->Add("&Course\u2026", "Ctrl+Shift+C");
    Help1 = MainMenu1->Add("&Help");
    About1 = Help1->Add("&About logic-tester");
    SetMenu(MainMenu1);
}

// The program ends with its main window: the formula window goes with it, and so do the
// practice and proof windows, each asking first if it holds unsaved work.
void TForm1::FormClose(TObject*) {
    if (OwnFormulaWindow) OwnFormulaWindow->close();
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != Window() && other->isWindow() && other->isVisible() && !other->parentWidget()) other->close();
}

void TForm1::Quit1Click(TObject*) { Close(); }

void TForm1::Copy1Click(TObject*) {
    if (StringGrid1->Focused()) StringGrid1->Copy();
    if (StringGrid2->Focused()) StringGrid2->Copy();
}

void TForm1::OwnFormula1Click(TObject*) {
    if (!OwnFormulaWindow) {
        std::string error;
        const WorkbenchEntry* workbench = Workbench(&error);
        if (!workbench) return platform::Application().ShowMessage("The formula window cannot be opened: " + error);
        OwnFormulaWindow = workbench->formula_window(Window());
    }
    OwnFormulaWindow->show();
    OwnFormulaWindow->raise();
    OwnFormulaWindow->activateWindow();
}

namespace {

// A new window of the workbench's, shown on top; each stays when the main window closes, to
// keep unsaved work. `what` names it if the module cannot be loaded.
void ShowNewWindow(QWidget* (*const WorkbenchEntry::*make)(), const std::string& what) {
    std::string error;
    const WorkbenchEntry* workbench = Workbench(&error);
    if (!workbench) return platform::Application().ShowMessage("The " + what + " window cannot be opened: " + error);
    QWidget* window = (workbench->*make)();
    window->show();
    window->activateWindow();
}

}  // namespace

void TForm1::Proof1Click(TObject*) { ShowNewWindow(&WorkbenchEntry::proof_window, "proof"); }

// A practice window, empty, asking for a sheet: where a student starts.
void TForm1::Practice1Click(TObject*) { ShowNewWindow(&WorkbenchEntry::practice_window, "practice"); }

void TForm1::Tree1Click(TObject*) { ShowNewWindow(&WorkbenchEntry::tree_window, "tree"); }

// The course: where a student finds every chapter's exercises and their progress.
void TForm1::Course1Click(TObject*) { ShowNewWindow(&WorkbenchEntry::course_window, "course"); }

void TForm1::About1Click(TObject*) {
    platform::Application().ShowAbout(
        "About logic-tester",
        "logic-tester " LOGIC_TESTER_VERSION "\n\n"
        "Tries out classical two-valued propositional logic: the connectives, truth tables, "
        "tautologies, and formulas of your own.\n\n"
        "Free software under the MIT licence.");
}
