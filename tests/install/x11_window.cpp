// Finds and closes a top-level window on an X display the way a window
// manager's close button does, for the install test.
//
//   x11_window wait TITLE SECONDS   prints the id of the first mapped top-level
//                                   window whose title is exactly TITLE
//   x11_window close ID             asks that window to close (WM_DELETE_WINDOW)
//
// Exit status 0 on success, 1 when no such window appears in time or the window
// does not accept the close request, 2 on a usage or display error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A window may go away between listing and reading it; its requests then fail
// with BadWindow, which must not end the program as Xlib's default handler does.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::optional<std::string> utf8Property(Display* display, Window window, Atom property)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(
            display, window, property, 0, 4096, False, utf8, &type, &format, &count, &after, &data)
            != Success
        || data == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (type == utf8 && format == 8) {
        text = std::string(reinterpret_cast<const char*>(data), count);
    }
    XFree(data);
    return text;
}

// The title as the desktop shows it: _NET_WM_NAME, else WM_NAME.
std::optional<std::string> windowTitle(Display* display, Window window)
{
    if (auto title = utf8Property(display, window, XInternAtom(display, "_NET_WM_NAME", False))) {
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        std::string title(name);
        XFree(name);
        return title;
    }
    return std::nullopt;
}

bool isMapped(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::vector<Window> topLevelWindows(Display* display)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        windows.assign(children, children + count);
        XFree(children);
    }
    return windows;
}

bool acceptsDelete(Display* display, Window window, Atom deleteWindow)
{
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            found = found || protocols[i] == deleteWindow;
        }
        XFree(protocols);
    }
    return found;
}

int waitForWindow(Display* display, const std::string& title, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::set<std::string> seen;
    while (true) {
        for (Window window : topLevelWindows(display)) {
            const auto name = windowTitle(display, window);
            if (!name) {
                continue;
            }
            if (*name == title && isMapped(display, window)) {
                std::printf("0x%lx\n", window);
                return 0;
            }
            seen.insert(*name);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr,
        "x11_window: no mapped window titled \"%s\" within %d s; titles seen:", title.c_str(), seconds);
    for (const auto& name : seen) {
        std::fprintf(stderr, " \"%s\"", name.c_str());
    }
    std::fprintf(stderr, "\n");
    return 1;
}

int closeWindow(Display* display, Window window)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!acceptsDelete(display, window, deleteWindow)) {
        std::fprintf(stderr, "x11_window: window 0x%lx does not take WM_DELETE_WINDOW\n", window);
        return 1;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool wait = argc == 4 && std::strcmp(argv[1], "wait") == 0;
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    if (!wait && !close) {
        std::fprintf(stderr, "usage: x11_window wait TITLE SECONDS | x11_window close ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x11_window: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const int status = wait ? waitForWindow(display, argv[2], std::atoi(argv[3]))
                            : closeWindow(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    XCloseDisplay(display);
    return status;
}
