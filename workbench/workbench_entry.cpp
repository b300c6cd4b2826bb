/*
 * Gathers the window makers and the recovery prompt into one constant table, which the exported
 * function hands out after hooking the course window up to the practice window.
 */
#include "workbench/workbench_entry.h"

#include "workbench/course/course_window.h"
#include "workbench/formula/formula_window.h"
#include "workbench/practice/practice_window.h"
#include "workbench/proof/proof_window.h"
#include "workbench/recovery.h"
#include "workbench/tree/tree_window.h"

namespace {
QWidget* NewFormulaWindow(QWidget* parent) { return new FormulaWindow(parent); }
QWidget* NewProofWindow() { return new ProofWindow; }
QWidget* NewPracticeWindow() { return new PracticeWindow; }
QWidget* NewTreeWindow() { return new TreeWindow; }
QWidget* NewCourseWindow() { return new CourseWindow; }
// Filled by position, so keep the struct's order: the last four makers share a type, and swapping
// two would still compile.
const WorkbenchEntry kEntry{NewFormulaWindow, NewProofWindow, NewPracticeWindow, NewTreeWindow, NewCourseWindow, recovery::Offer};
}  // namespace

// C linkage keeps the name unmangled, so it can be looked up as plain text.
extern "C" __attribute__((visibility("default"))) const WorkbenchEntry* logic_tester_workbench_entry() {
    // The practice window's Practice → Course… opens the course, whichever window opened it.
    PracticeWindow::OpenCourse() = [] { NewCourseWindow()->show(); };
    // Static storage: the pointer holds while the module stays loaded.
    return &kEntry;
}
