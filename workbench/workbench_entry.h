#pragma once

class QWidget;

// The formula, practice, proof and tree windows as the main window reaches them. They are a module of
// their own, loaded the first time one is opened, so that the main window starts without their
// code and the libraries it needs (printing, the linear-programming solver).
struct WorkbenchEntry {
    QWidget* (*formula_window)(QWidget* parent);  // the own-formula window, owned by `parent`
    QWidget* (*proof_window)();                   // a new proof window, deleted when closed
    QWidget* (*practice_window)();                // a new practice window, deleted when closed
    QWidget* (*tree_window)();                    // a new truth-tree window, deleted when closed
    QWidget* (*course_window)();                  // the course's chapters and progress, deleted when closed
    void (*offer_recovery)(QWidget* parent);      // asks whether to restore work a crash left unsaved
};

// The module's way in: logic_tester_workbench_entry.
extern "C" const WorkbenchEntry* logic_tester_workbench_entry();
