#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

// The window lives in a module beside the executable (in the build) or in the library
// folder that the install gives it.
std::string WindowModulePath() {
    std::string self(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    std::string folder = length > 0 ? self.substr(0, self.rfind('/', static_cast<std::size_t>(length))) : ".";
    std::string beside = folder + "/logic-tester-window.so";
    if (access(beside.c_str(), R_OK) == 0) return beside;
    return folder + "/" LOGIC_TESTER_MODULE_DIR "/logic-tester-window.so";
}

int RunWindow(int argc, char* argv[]) {
    std::string path = WindowModulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = int (*)(int, char**);
    auto entry = module ? reinterpret_cast<Entry>(dlsym(module, "logic_tester_window_main")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "logic-tester: cannot load the window (%s); the command line still works: logic-tester --help\n",
                     dlerror());
        return 1;
    }
    return entry(argc, argv);
}

}  // namespace

// With arguments, the command line, which needs no display; without, the window.
int main(int argc, char* argv[]) {
    if (argc > 1) {
        std::ios::sync_with_stdio(false);
        return cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
    }
    return RunWindow(argc, argv);
}
