#include "window/workbench_loader.h"

#include <dlfcn.h>

namespace {
const WorkbenchEntry* provided = nullptr;
}  // namespace

void ProvideWorkbench(const WorkbenchEntry* entry) { provided = entry; }

const WorkbenchEntry* Workbench(std::string* error) {
    if (provided) return provided;
    // Beside the module (or program) this code is in: the build folder, or the install's.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&Workbench), &self) || !self.dli_fname) {
        *error = "the program's own folder is unknown";
        return nullptr;
    }
    std::string path = self.dli_fname;
    path = path.substr(0, path.rfind('/') + 1) + "logic-tester-workbench.so";
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);  // bound as first called, not all at once
    using Entry = const WorkbenchEntry* (*)();
    auto entry = module ? reinterpret_cast<Entry>(dlsym(module, "logic_tester_workbench_entry")) : nullptr;
    if (!entry) {
        *error = dlerror();
        return nullptr;
    }
    provided = entry();
    return provided;
}
