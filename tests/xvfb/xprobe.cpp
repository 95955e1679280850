// A small X client for the real-window tests: it reads the screen, places a
// solid backdrop that records the clicks reaching it, reports window geometry
// and the input focus, and asks a window to close as a window manager would.
//
//   xprobe grab X Y W H FILE      screen rectangle as a binary PPM; on a
//                                 rootless server (XWayland), put together
//                                 from its top-level windows
//   xprobe backdrop R G B [desktop]
//                                 full-screen window at the bottom of the
//                                 stack; prints "ready", then "press X Y"
//                                 for every button press it receives. With
//                                 desktop, a desktop window that the window
//                                 manager keeps below the others, in place
//                                 of one that it leaves alone
//   xprobe geom WINDOW            "X Y W H" of the window on the screen, then
//                                 "X Y W H" of its top-level (frame) window
//   xprobe focus                  the window that has the input focus
//   xprobe pointed                the top-level window under the pointer, a
//                                 child of the root, 0x0 where there is none
//   xprobe toplevel WINDOW        the top-level window that holds WINDOW
//   xprobe close WINDOW           sends WM_DELETE_WINDOW
//   xprobe netclose WINDOW        asks the window manager to close the
//                                 window (_NET_CLOSE_WINDOW), as a taskbar
//                                 or the window menu does
//
// The display comes from DISPLAY.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: xprobe grab X Y W H FILE | backdrop R G B [desktop] | geom WINDOW | focus | pointed"
                 " | toplevel WINDOW | close WINDOW | netclose WINDOW\n");
    return 2;
}

long number(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text || *end != '\0') {
        std::fprintf(stderr, "xprobe: not a number: %s\n", text);
        std::exit(2);
    }
    return value;
}

// The position of a set bit mask's lowest bit and its width.
void maskShape(unsigned long mask, int& shift, int& bits)
{
    shift = 0;
    bits = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
}

unsigned channel(unsigned long pixel, int shift, int bits)
{
    if (bits == 0)
        return 0;
    const unsigned long value = (pixel >> shift) & ((1ul << bits) - 1);
    return unsigned(value * 255 / ((1ul << bits) - 1));
}

// RGB pixels of a screen rectangle, rows from the top.
struct Pixels {
    int width;
    int height;
    std::vector<unsigned char> rgb;
};

// Copies an image read at (x, y) of the screen into the pixels of the
// rectangle that begins at (left, top).
void paint(XImage* image, int x, int y, int left, int top, Pixels& pixels)
{
    int rs, rb, gs, gb, bs, bb;
    maskShape(image->red_mask, rs, rb);
    maskShape(image->green_mask, gs, gb);
    maskShape(image->blue_mask, bs, bb);
    for (int row = 0; row < image->height; ++row) {
        for (int column = 0; column < image->width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const size_t at = (size_t(y - top + row) * size_t(pixels.width) + size_t(x - left + column)) * 3;
            pixels.rgb[at] = static_cast<unsigned char>(channel(pixel, rs, rb));
            pixels.rgb[at + 1] = static_cast<unsigned char>(channel(pixel, gs, gb));
            pixels.rgb[at + 2] = static_cast<unsigned char>(channel(pixel, bs, bb));
        }
    }
}

// The error of the last X request that was allowed to fail; 0 for none.
int lastError = 0;

int recordError(Display*, XErrorEvent* error)
{
    lastError = error->error_code;
    return 0;
}

// An image of part of a window, or null where the server has none to give
// (or the window is gone). X errors are recorded meanwhile (recordError).
XImage* readWindow(Display* display, Window window, int x, int y, int width, int height)
{
    XSync(display, False);
    lastError = 0;
    XImage* image = XGetImage(display, window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (lastError != 0 && image != nullptr) {
        XDestroyImage(image);
        image = nullptr;
    }
    return image;
}

// A rootless X server (XWayland under a Wayland compositor) holds no pixels
// in its root window: what shows is each top-level window's own. The
// rectangle is put together from the viewable top-level windows in it, bottom
// to top, black where none shows; a window that goes meanwhile is passed over.
// X errors are recorded meanwhile (recordError).
bool paintFromTopLevels(Display* display, int left, int top, Pixels& pixels)
{
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count))
        return false;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.c_class != InputOutput)
            continue;
        const int x = std::max(left, attributes.x);
        const int y = std::max(top, attributes.y);
        const int right = std::min(left + pixels.width, attributes.x + attributes.width);
        const int bottom = std::min(top + pixels.height, attributes.y + attributes.height);
        if (right <= x || bottom <= y)
            continue;
        if (XImage* image = readWindow(display, children[i], x - attributes.x, y - attributes.y, right - x,
                                       bottom - y)) {
            paint(image, x, y, left, top, pixels);
            XDestroyImage(image);
        }
    }
    if (children)
        XFree(children);
    return true;
}

int grab(Display* display, int x, int y, int width, int height, const char* file)
{
    Pixels pixels{width, height, std::vector<unsigned char>(size_t(width) * size_t(height) * 3)};
    const XErrorHandler previous = XSetErrorHandler(recordError);
    bool read = true;
    if (XImage* image = readWindow(display, DefaultRootWindow(display), x, y, width, height)) {
        paint(image, x, y, x, y, pixels);
        XDestroyImage(image);
    } else {
        read = paintFromTopLevels(display, x, y, pixels);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!read) {
        std::fprintf(stderr, "xprobe: cannot read the screen at %d,%d %dx%d\n", x, y, width, height);
        return 1;
    }
    FILE* out = std::fopen(file, "wb");
    if (out == nullptr) {
        std::perror(file);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    const bool written = std::fwrite(pixels.rgb.data(), 1, pixels.rgb.size(), out) == pixels.rgb.size();
    return (std::fclose(out) == 0 && written) ? 0 : 1;
}

int backdrop(Display* display, unsigned red, unsigned green, unsigned blue, bool desktop)
{
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    XColor colour{};
    colour.red = static_cast<unsigned short>(red * 257);
    colour.green = static_cast<unsigned short>(green * 257);
    colour.blue = static_cast<unsigned short>(blue * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, DefaultColormap(display, screen), &colour)) {
        std::fprintf(stderr, "xprobe: cannot allocate the backdrop colour\n");
        return 1;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = desktop ? False : True;
    attributes.background_pixel = colour.pixel;
    attributes.event_mask = ButtonPressMask | ExposureMask | StructureNotifyMask;
    const Window window = XCreateWindow(display, root, 0, 0, unsigned(DisplayWidth(display, screen)),
                                        unsigned(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, window, "xprobe backdrop");
    if (desktop) {
        const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    }
    XMapWindow(display, window);
    XLowerWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.window == window) {
            XLowerWindow(display, window);
            XSync(display, False);
            std::printf("ready\n");
            std::fflush(stdout);
        } else if (event.type == ButtonPress) {
            std::printf("press %d %d\n", event.xbutton.x_root, event.xbutton.y_root);
            std::fflush(stdout);
        }
    }
}

// The top-level window that holds the window: its ancestor that is a child of
// the root, or the window itself; 0 where the window is gone.
Window topLevel(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    Window top = window;
    for (;;) {
        Window rootReturn, parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, top, &rootReturn, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return top;
        top = parent;
    }
}

int geom(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);

    const Window top = topLevel(display, window);
    if (top == 0)
        return 1;
    XWindowAttributes frame;
    if (!XGetWindowAttributes(display, top, &frame))
        return 1;
    std::printf("%d %d %d %d\n", frame.x, frame.y, frame.width + 2 * frame.border_width,
                frame.height + 2 * frame.border_width);
    return 0;
}

int focus(Display* display)
{
    Window window;
    int revert;
    XGetInputFocus(display, &window, &revert);
    std::printf("0x%lx\n", window);
    return 0;
}

// Where a press would land: the top-level window that the pointer is in.
int pointed(Display* display)
{
    Window root, child = 0;
    int rootX, rootY, x, y;
    unsigned mask;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    std::printf("0x%lx\n", child);
    return 0;
}

int toplevel(Display* display, Window window)
{
    const Window top = topLevel(display, window);
    if (top == 0)
        return 1;
    std::printf("0x%lx\n", top);
    return 0;
}

// Sends a 32-bit client message about window, to the window itself (mask 0)
// or to the root window, where the window manager takes it.
void sendClientMessage(Display* display, Window window, const char* type, long first, long second, Window to, long mask)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display, to, False, mask, &event);
    XSync(display, False);
}

int closeWindow(Display* display, Window window)
{
    sendClientMessage(display, window, "WM_PROTOCOLS", long(XInternAtom(display, "WM_DELETE_WINDOW", False)),
                      CurrentTime, window, NoEventMask);
    return 0;
}

int askManagerToClose(Display* display, Window window)
{
    // Source 2: from a pager or taskbar, the user's own request.
    sendClientMessage(display, window, "_NET_CLOSE_WINDOW", CurrentTime, 2, DefaultRootWindow(display),
                      SubstructureRedirectMask | SubstructureNotifyMask);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xprobe: cannot open display %s\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)");
        return 1;
    }
    int result = -1;
    if (command == "grab" && argc == 7) {
        result = grab(display, int(number(argv[2])), int(number(argv[3])), int(number(argv[4])), int(number(argv[5])),
                      argv[6]);
    } else if (command == "backdrop" && (argc == 5 || (argc == 6 && std::string(argv[5]) == "desktop"))) {
        result = backdrop(display, unsigned(number(argv[2])), unsigned(number(argv[3])), unsigned(number(argv[4])),
                          argc == 6);
    } else if (command == "geom" && argc == 3) {
        result = geom(display, Window(number(argv[2])));
    } else if (command == "focus" && argc == 2) {
        result = focus(display);
    } else if (command == "pointed" && argc == 2) {
        result = pointed(display);
    } else if (command == "toplevel" && argc == 3) {
        result = toplevel(display, Window(number(argv[2])));
    } else if (command == "close" && argc == 3) {
        result = closeWindow(display, Window(number(argv[2])));
    } else if (command == "netclose" && argc == 3) {
        result = askManagerToClose(display, Window(number(argv[2])));
    }
    XCloseDisplay(display);
    return result < 0 ? usage() : result;
}
