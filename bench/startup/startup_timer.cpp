// Times a program's start-up on an X server without a window manager: from
// exec to its first top-level window being mapped, and to that window's
// content reaching the picture it settles on. Then reads the process's memory
// and ends it.
//
//   startup_timer [--settle-ms N] [--timeout-ms N] [--poll-ms N] [--trace] -- PROGRAM ARGS...
//
// Prints one line: map_ms=... painted_ms=... rss_kib=... pss_kib=... window=WxH
// "painted" is the first capture of the window equal to the one it still shows
// after settle-ms without change; --trace also prints, on stderr, the time of
// every change seen. The display comes from DISPLAY.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A field of /proc/PID/status or smaps_rollup, in kiB.
long procField(const std::string& file, std::string_view field)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() && line[field.size()] == ':')
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

int xErrorIgnored(Display*, XErrorEvent*)
{
    return 0;
}

// A hash of the window's pixels as the screen shows them; nullopt when the
// window cannot be read (for example while it is being unmapped).
std::optional<size_t> captureHash(Display* display, Window window, int& width, int& height)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(screenWidth, x + attributes.width);
    const int bottom = std::min(screenHeight, y + attributes.height);
    if (right <= left || bottom <= top)
        return std::nullopt;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(right - left),
                              unsigned(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    const std::string_view bytes(image->data, size_t(image->bytes_per_line) * size_t(image->height));
    const size_t hash = std::hash<std::string_view>{}(bytes) ^ (size_t(attributes.width) << 32) ^
                        size_t(attributes.height);
    XDestroyImage(image);
    width = attributes.width;
    height = attributes.height;
    return hash;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr,
                 "usage: startup_timer [--settle-ms N] [--timeout-ms N] [--poll-ms N] [--trace] -- PROGRAM ARGS...\n");
    std::exit(2);
}

void endChild(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    int settleMs = 1000, timeoutMs = 20000, pollMs = 3;
    bool trace = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--trace") {
            trace = true;
            continue;
        }
        if (first + 1 >= argc)
            usage();
        const int value = std::atoi(argv[++first]);
        if (arg == "--settle-ms")
            settleMs = value;
        else if (arg == "--timeout-ms")
            timeoutMs = value;
        else if (arg == "--poll-ms")
            pollMs = value;
        else
            usage();
    }
    if (first >= argc)
        usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_timer: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(xErrorIgnored);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    // The first top-level window mapped that is not an override-redirect
    // pop-up and is larger than a helper window.
    Window window = 0;
    double mapMs = -1;
    while (window == 0) {
        if (millisecondsSince(start) > timeoutMs || waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "startup_timer: %s mapped no window\n", argv[first]);
            endChild(child);
            return 1;
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width > 64 &&
                attributes.height > 64) {
                window = event.xmap.window;
                mapMs = millisecondsSince(start);
                break;
            }
        }
        if (window == 0) {
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            ::poll(&descriptor, 1, 5);
        }
    }

    // Capture until the picture has not changed for settleMs.
    std::optional<size_t> last;
    double lastChangeMs = mapMs;
    int width = 0, height = 0;
    while (millisecondsSince(start) < timeoutMs) {
        const double now = millisecondsSince(start);
        const std::optional<size_t> hash = captureHash(display, window, width, height);
        if (hash && hash != last) {
            last = hash;
            lastChangeMs = now;
            if (trace)
                std::fprintf(stderr, "change at %.1f ms (%dx%d)\n", now, width, height);
        }
        if (last && now - lastChangeMs >= settleMs)
            break;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        usleep(useconds_t(pollMs) * 1000);
    }
    const bool settled = millisecondsSince(start) < timeoutMs;

    const std::string proc = "/proc/" + std::to_string(child);
    const long rss = procField(proc + "/status", "VmRSS");
    const long pss = procField(proc + "/smaps_rollup", "Pss");
    std::printf("map_ms=%.1f painted_ms=%.1f rss_kib=%ld pss_kib=%ld window=%dx%d%s\n", mapMs, lastChangeMs, rss, pss,
                width, height, settled ? "" : " unsettled");
    endChild(child);
    XCloseDisplay(display);
    return settled ? 0 : 3;
}
