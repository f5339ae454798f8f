// Starts a program on the X display and prints the milliseconds until its first window is
// mapped, then, optionally, types a line of keys into it (as a member signs in), waits, and
// prints the program's resident memory (VmRSS) at that moment. The program is ended afterwards.
// With --objects, the shared objects the program has mapped when its window maps are counted
// (and listed on stderr).
//   bench_first_window [--objects] [--type TEXT --settle MS] -- program [arguments...]
// TEXT: "\t" moves to the next field, "\n" presses Return.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long rssKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// The shared objects mapped into the process now.
std::set<std::string> sharedObjects(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> objects;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            objects.insert(line.substr(slash));
    }
    return objects;
}

// Waits for the next top-level window to be mapped; false at the deadline.
bool waitForMap(Display* display, int timeoutMs, Window* mapped)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                *mapped = event.xmap.window;
                return true;
            }
        }
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0)
            return false;
        poll(&fd, 1, left);
    }
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The top-level windows mapped now, the latest last, after the events so far.
void trackWindows(Display* display, std::vector<Window>& shown)
{
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        const auto drop = [&shown](Window w) { shown.erase(std::remove(shown.begin(), shown.end(), w), shown.end()); };
        if (event.type == MapNotify) {
            drop(event.xmap.window);
            shown.push_back(event.xmap.window);
        } else if (event.type == UnmapNotify) {
            drop(event.xunmap.window);
        } else if (event.type == DestroyNotify) {
            drop(event.xdestroywindow.window);
        }
    }
}

void key(Display* display, KeySym symbol, bool shift)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, False, 0);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void type(Display* display, const std::string& text)
{
    for (char c : text) {
        if (c == '\t')
            key(display, XK_Tab, false);
        else if (c == '\n')
            key(display, XK_Return, false);
        else
            key(display, KeySym(static_cast<unsigned char>(c)), std::isupper(static_cast<unsigned char>(c)) != 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string text;
    int settleMs = 0;
    bool objects = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--type" && first + 1 < argc)
            text = argv[++first];
        else if (arg == "--settle" && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (arg == "--objects")
            objects = true;
        else if (arg == "--")
            break;
    }
    if (++first >= argc) {
        std::fprintf(stderr, "usage: bench_first_window [--objects] [--type TEXT --settle MS] -- program [arguments...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    Window window = 0;
    if (!waitForMap(display, 60000, &window)) {
        std::fprintf(stderr, "no window within a minute\n");
        kill(child, SIGKILL);
        return 1;
    }
    std::printf("first_window_ms %.1f\n", msSince(start));
    if (objects) {
        const std::set<std::string> mapped = sharedObjects(child);
        std::printf("objects_at_map %zu\n", mapped.size());
        for (const std::string& object : mapped)
            std::fprintf(stderr, "%s\n", object.c_str());
    }
    std::fflush(stdout);
    if (!text.empty()) {
        // The keys go to the window shown last (a splash may come and go first), once it has
        // the focus; there is no window manager to give it.
        XSetErrorHandler(ignoreErrors);
        std::vector<Window> shown{window};
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        trackWindows(display, shown);
        if (shown.empty()) {
            std::fprintf(stderr, "no window left to type into\n");
        } else {
            XSetInputFocus(display, shown.back(), RevertToParent, CurrentTime);
        }
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        type(display, text);
    }
    if (settleMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        std::printf("rss_kib %ld\n", rssKiB(child));
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 50 && waitpid(child, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
