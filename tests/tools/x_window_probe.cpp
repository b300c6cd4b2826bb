// Starts a program and waits, on one X connection, for its top-level window with the given
// title to be mapped; prints how long that took. With --close it then asks the window to
// close, as a window manager would, and exits with the program's own exit status; with --leave
// it leaves the program running and prints its process id. Otherwise it ends the program.
// It prints where the window stands too, "geometry X Y WIDTH HEIGHT screen WIDTH HEIGHT", and
// the program's resident memory at that moment, "resident N KiB", or with --settle that many
// seconds later, when what the program does after its first frame is done too.
//
//   x_window_probe [--close | --leave] [--timeout SECONDS] [--settle SECONDS] TITLE -- PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string Title(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

std::optional<Window> FindMapped(Display* display, Window root, const std::string& wanted) {
    Window parent, *children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            Title(display, children[i]) == wanted)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

void CloseWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The program's exit status, or -1 if it did not end within the time.
int WaitForExit(pid_t child, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            std::fprintf(stderr, "x_window_probe: the program died of signal %d\n", WTERMSIG(status));
            return 128 + WTERMSIG(status);
        }
        usleep(10000);
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    bool close = false, leave = false;
    double timeout = 20, settle = 0;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--close") == 0) close = true;
        if (std::strcmp(argv[i], "--leave") == 0) leave = true;
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) timeout = std::atof(argv[++i]);
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) settle = std::atof(argv[++i]);
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0) {
        std::fprintf(stderr, "usage: x_window_probe [--close | --leave] [--timeout SECONDS] [--settle SECONDS] TITLE -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string wanted = argv[i];
    char** program = argv + i + 2;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_window_probe: cannot open the X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (leave) freopen("/dev/null", "w", stdout);  // so that whoever reads our output is not held open
        execvp(program[0], program);
        std::perror("x_window_probe: exec");
        _exit(127);
    }

    std::optional<Window> window = FindMapped(display, root, wanted);
    const auto deadline = start + std::chrono::duration<double>(timeout);
    while (!window && Clock::now() < deadline) {
        while (!window && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && Title(display, event.xmap.window) == wanted) window = event.xmap.window;
        }
        if (window) break;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "x_window_probe: the program ended before showing \"%s\"\n", wanted.c_str());
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 50);
    }
    if (!window) {
        std::fprintf(stderr, "x_window_probe: no window \"%s\" within %.0f s\n", wanted.c_str(), timeout);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("window \"%s\" shown after %.1f ms\n", wanted.c_str(), ms);
    // Where it stands on the screen, in the screen's pixels.
    XWindowAttributes attributes;
    Window child_of_root;
    int x = 0, y = 0;
    if (XGetWindowAttributes(display, *window, &attributes) &&
        XTranslateCoordinates(display, *window, root, 0, 0, &x, &y, &child_of_root))
        std::printf("geometry %d %d %d %d screen %d %d\n", x, y, attributes.width, attributes.height,
                    DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    // And how much memory the program holds then, or once it has settled.
    if (settle > 0) usleep(static_cast<useconds_t>(settle * 1e6));
    if (FILE* status = std::fopen(("/proc/" + std::to_string(child) + "/status").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmRSS:", 6) == 0) std::printf("resident %ld KiB\n", std::atol(line + 6));
        std::fclose(status);
    }
    std::fflush(stdout);

    if (leave) {
        std::printf("pid %d\n", int(child));
        return 0;
    }
    if (!close) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return 0;
    }
    CloseWindow(display, *window);
    const int status = WaitForExit(child, 10);
    if (status < 0) {
        std::fprintf(stderr, "x_window_probe: the program did not end after its window was closed\n");
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    std::printf("the program ended with exit status %d\n", status);
    XCloseDisplay(display);
    return status;
}
