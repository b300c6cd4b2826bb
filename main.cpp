#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// Plain C calls only: the launcher links nothing but the C library, so that every name the
// loaded module's libraries look up passes through as few objects as possible first.
namespace {

using Path = char[PATH_MAX];

// The command line and the window each live in a module beside the executable (in the build)
// or in the library folder that the install gives them; only the one needed is loaded.
bool ModulePath(const char* name, Path path) {
    Path self{};
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    char* slash = length > 0 ? std::strrchr(self, '/') : nullptr;
    const char* folder = slash ? (*slash = '\0', self) : ".";
    int written = std::snprintf(path, PATH_MAX, "%s/%s", folder, name);
    if (written > 0 && written < PATH_MAX && access(path, R_OK) == 0) return true;
    written = std::snprintf(path, PATH_MAX, "%s/" LOGIC_TESTER_MODULE_DIR "/%s", folder, name);
    return written > 0 && written < PATH_MAX;
}

using Entry = int (*)(int, char**);

// A module's entry; nothing, with the reason on standard error, when it cannot be loaded.
// Its names are bound as they are first called, as an executable's own libraries are.
Entry Load(const char* module_name, const char* entry_name, const char* what) {
    Path path{};
    if (!ModulePath(module_name, path)) {
        std::fprintf(stderr, "logic-tester: cannot load %s (the program's folder name is too long)\n", what);
        return nullptr;
    }
    void* module = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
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
