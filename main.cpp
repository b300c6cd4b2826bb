#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The command line and the window each live in a module beside the executable (in the build)
// or in the library folder that the install gives them; only the one needed is loaded.
std::string ModulePath(const char* name) {
    std::string self(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    std::string folder = length > 0 ? self.substr(0, self.rfind('/', static_cast<std::size_t>(length))) : ".";
    std::string beside = folder + "/" + name;
    if (access(beside.c_str(), R_OK) == 0) return beside;
    return folder + "/" LOGIC_TESTER_MODULE_DIR "/" + name;
}

using Entry = int (*)(int, char**);

// A module's entry; nothing, with the reason on standard error, when it cannot be loaded.
Entry Load(const char* module_name, const char* entry_name, const char* what) {
    std::string path = ModulePath(module_name);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = module ? reinterpret_cast<Entry>(dlsym(module, entry_name)) : nullptr;
    if (!entry) std::fprintf(stderr, "logic-tester: cannot load %s (%s)\n", what, dlerror());
    return entry;
}

}  // namespace

// With arguments, the command line, which needs no display; without, the window.
int main(int argc, char* argv[]) {
    if (argc > 1) {
        Entry command_line = Load("logic-tester-cli.so", "logic_tester_cli_main", "the command line");
        return command_line ? command_line(argc, argv) : 2;
    }
    Entry window = Load("logic-tester-window.so", "logic_tester_window_main", "the window");
    if (!window) {
        std::fprintf(stderr, "logic-tester: the command line may still work: logic-tester --help\n");
        return 1;
    }
    return window(argc, argv);
}
