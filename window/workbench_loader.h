#pragma once

#include <string>

#include "workbench/workbench_entry.h"

// The workbench module, loaded from beside the window's own module on first use; nothing, with
// the reason in `error`, when it cannot be loaded.
const WorkbenchEntry* Workbench(std::string* error);

// A program that links the workbench in (the tests) gives its entry here instead.
void ProvideWorkbench(const WorkbenchEntry* entry);
