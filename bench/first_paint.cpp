// Times a program's start from launch to its first painted window, as an X
// client that watches the root window before the program starts:
//
//   first_paint SECONDS PROGRAM [ARGUMENTS...]
//
// It selects the creation and mapping of top-level windows, starts the
// program, asks the DAMAGE extension about every top-level window the
// program creates, and waits for the first map of one of them and then the
// first damage (drawing) to that window. The program is then killed, and one
// line is printed: milliseconds from launch to the map, to the first paint,
// and the program's peak resident size in KiB. Exit status 1 when no window
// is painted within SECONDS, 2 on a usage or display error.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows may go away before a request about them arrives.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Waits for the next event until the deadline; false when it passed.
bool nextEvent(Display* display, XEvent* event, Clock::time_point deadline)
{
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval timeout { static_cast<time_t>(left.count() / 1000000),
            static_cast<suseconds_t>(left.count() % 1000000) };
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &timeout);
    }
    XNextEvent(display, event);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_paint SECONDS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_paint: cannot open display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0) {
        std::fprintf(stderr, "first_paint: the display has no DAMAGE extension\n");
        return 2;
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point launch = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    const Clock::time_point deadline = launch + std::chrono::seconds(seconds);
    std::set<Window> created;
    Window mapped = 0;
    double mapMs = -1;
    double paintMs = -1;
    XEvent event;
    while (paintMs < 0 && nextEvent(display, &event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Before the window can be mapped and drawn, so no paint is missed.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            created.insert(event.xcreatewindow.window);
            XFlush(display);
        } else if (event.type == MapNotify && mapped == 0 && created.count(event.xmap.window) != 0) {
            mapped = event.xmap.window;
            mapMs = msSince(launch);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
            if (mapped != 0 && damage->drawable == mapped) {
                paintMs = msSince(launch);
            }
        }
    }

    kill(pid, SIGKILL);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    XCloseDisplay(display);
    if (paintMs < 0) {
        std::fprintf(stderr, "first_paint: %s painted no window within %d s\n", argv[2], seconds);
        return 1;
    }
    std::printf("%.2f %.2f %ld\n", mapMs, paintMs, usage.ru_maxrss);
    return 0;
}
