// X helpers of the launcher's dialog tests; see x_session.h.
#include "tests/launcher/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/launcher/test_support.h"

// Builds the argument array execvp wants, closed by a null pointer. The pointers lead into the
// caller's strings, so those must outlive the array and stay unchanged while it is used.
static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(&s[0]);
    pointers.push_back(nullptr);
    return pointers;
}

// ---------------------------------------------------------------------------
// The X server

bool XvfbServer::Start(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Only the reading end closes on exec. The writing end must stay open in Xvfb, which is told
    // its descriptor number through -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     screen, "-nolisten", "tcp", "-noreset"};
    // Made before the fork, so the child allocates nothing between fork and execvp.
    std::vector<char*> argp = Pointers(args);
    pid = fork();
    if (pid == 0) {
        // The server goes with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        execvp("Xvfb", argp.data());
        _exit(127);
    }
    // While the parent held this end open, the read below could not see end of file, and a server
    // that died at once would cost the whole poll timeout.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    std::string number;
    // Xvfb writes its display number and a newline once it accepts connections: "9\n" becomes
    // ":9". The 15 seconds apply to each byte, not to the whole number.
    struct pollfd p = {fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // Nothing was read because execvp failed, the server ended early or it stayed silent. Stop
    // also reaps the child.
    if (number.empty()) {
        Stop();
        return false;
    }
    display = ":" + number;
    // Set in this process, so XOpenDisplay(nullptr) below and children that inherit the
    // environment reach this server.
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

void XvfbServer::Stop() {
    // Makes a second call, such as the destructor's after an explicit Stop, do nothing. It also
    // keeps kill from getting -1, which would signal every process it may.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

// ---------------------------------------------------------------------------
// X11 helpers, each on a connection of its own

namespace {

// Connects to the server DISPLAY names and disconnects at the end of the scope. The display is
// null when the connection fails, so users test it first.
struct XConnection {
    ::Display* display = XOpenDisplay(nullptr);
    ~XConnection() {
        if (display) XCloseDisplay(display);
    }
};

bool HasName(::Display* display, Window window, const std::string& name) {
    char* windowName = nullptr;
    bool same = XFetchName(display, window, &windowName) && windowName && name == windowName;
    if (windowName) XFree(windowName);
    return same;
}

// Searches depth first: each child, then its subtree, before the next sibling. It goes below the
// root's children because a window manager may put a program's window inside a frame of its own.
Window FindIn(::Display* display, Window parent, const std::string& name) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // IsViewable means that the window and all its ancestors are mapped. A hidden window with
        // the right name is passed over.
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && HasName(display, children[i], name)) {
            found = children[i];
        }
        if (!found) found = FindIn(display, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

unsigned long FindWindowByName(const std::string& name, double timeoutSeconds) {
    Window found = 0;
    // Each try opens a new connection, so a failed connection counts as not found yet and is tried
    // again.
    WaitFor([&] {
        XConnection x;
        if (x.display) found = FindIn(x.display, DefaultRootWindow(x.display), name);
        return found != 0;
    }, timeoutSeconds);
    return found;
}

void CloseWindowLikeCloseBox(unsigned long window) {
    XConnection x;
    if (!x.display) return;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    // Format 32 makes Xlib read the data as longs, hence data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    // That client decides whether to close.
    XSendEvent(x.display, window, False, NoEventMask, &event);
    XSync(x.display, False);
}

bool WindowGeometry(unsigned long window, int* x, int* y, int* width, int* height) {
    XConnection c;
    XWindowAttributes attributes;
    if (!c.display || !XGetWindowAttributes(c.display, window, &attributes)) return false;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame. Translating the
    // window's own corner (0, 0) to the root gives the place on the screen.
    if (!XTranslateCoordinates(c.display, window, DefaultRootWindow(c.display), 0, 0, x, y,
                               &child)) {
        return false;
    }
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

bool WindowSizeLimits(unsigned long window, int* minW, int* minH, int* maxW, int* maxH) {
    XConnection x;
    XSizeHints hints;
    long supplied = 0;
    if (!x.display || !XGetWMNormalHints(x.display, window, &hints, &supplied)) return false;
    // Both limits must be set; otherwise the outputs stay untouched.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return false;
    *minW = hints.min_width;
    *minH = hints.min_height;
    *maxW = hints.max_width;
    *maxH = hints.max_height;
    return true;
}

namespace {

// Counts the zero bits below a colour mask: 0xff00 gives 8. The test for an empty mask keeps the
// loop from running forever.
int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<png_byte>& rgb,
              std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in the calls below jumps back to this setjmp, so this branch cleans up for
    // them as well.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        *error = "libpng failed on " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows lie top first without padding: at width 100, row 2 starts at byte 600.
        png_write_row(png, &rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0;
}

}  // namespace

bool WindowMotifHints(unsigned long window, long hints[5]) {
    XConnection x;
    if (!x.display) return false;
    // True means the atom is not created. If no client has ever named it, no window can carry the
    // property.
    Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", True);
    if (motif == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x.display, window, motif, 0, 5, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success || !data) {
        return false;
    }
    bool complete = format == 32 && count == 5;
    // Xlib hands over format 32 data as an array of long, even where long has 64 bits.
    for (unsigned long i = 0; complete && i < 5; ++i) hints[i] = reinterpret_cast<long*>(data)[i];
    XFree(data);
    return complete;
}

// A window that cannot be read counts as one colour, so WaitUntilDrawn keeps waiting instead of
// taking it for drawn.
static bool ShowsOneColour(unsigned long window) {
    XConnection x;
    XWindowAttributes attributes;
    if (!x.display || !XGetWindowAttributes(x.display, window, &attributes)) return true;
    XImage* image = XGetImage(x.display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return true;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool same = true;
    for (int y = 0; y < attributes.height && same; ++y) {
        // Every pixel is compared with the top left one, and the first difference ends both loops.
        for (int xx = 0; xx < attributes.width && same; ++xx) same = XGetPixel(image, xx, y) == first;
    }
    XDestroyImage(image);
    return same;
}

bool WaitUntilDrawn(unsigned long window, double timeoutSeconds) {
    return WaitFor([&] { return !ShowsOneColour(window); }, timeoutSeconds);
}

bool SaveWindowPng(unsigned long window, const std::string& path, std::string* error) {
    XConnection x;
    XWindowAttributes attributes;
    if (!x.display || !XGetWindowAttributes(x.display, window, &attributes)) {
        *error = "no such window";
        return false;
    }
    XImage* image = XGetImage(x.display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        *error = "XGetImage failed";
        return false;
    }
    const int w = attributes.width, h = attributes.height;
    std::vector<png_byte> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    const int rs = ShiftOf(image->red_mask), gs = ShiftOf(image->green_mask),
              bs = ShiftOf(image->blue_mask);
    for (int y = 0; y < h; ++y) {
        for (int xx = 0; xx < w; ++xx) {
            unsigned long pixel = XGetPixel(image, xx, y);
            // Three bytes a pixel: at width 100, column 5 of row 2 starts at byte (200 + 5) * 3 =
            // 615.
            png_byte* out = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + xx) * 3];
            // With a red mask of 0xff0000, the pixel 0x336699 gives 0x33. Taking masks from the
            // image keeps the code independent of the server's channel order.
            out[0] = static_cast<png_byte>((pixel & image->red_mask) >> rs);
            out[1] = static_cast<png_byte>((pixel & image->green_mask) >> gs);
            out[2] = static_cast<png_byte>((pixel & image->blue_mask) >> bs);
        }
    }
    XDestroyImage(image);
    return WritePng(path, w, h, rgb, error);
}
