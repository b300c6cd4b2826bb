// The window tests link the formula and proof windows in rather than load their module.
#include "window/workbench_loader.h"

namespace {
const bool linked = (ProvideWorkbench(logic_tester_workbench_entry()), true);
}  // namespace
