// The tests' X helper; see x_helper.h.
#include "tests/support/x_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "tests/support/wait_for.h"
#include "tools/png/png_file.h"

// ---------------------------------------------------------------------------
// The X server

bool XvfbServer::Start(int width, int height) {
    // The server chooses a free display number itself and writes it, with a newline, to the
    // descriptor named by -displayfd; this pipe brings it back. The number also shows that the
    // server is ready for connections.
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Only the read end closes on exec. The write end must stay open across it, because the server
    // writes to it.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // Both strings are built before the fork, so the child has nothing to allocate before it
    // execs. 1280 by 720 gives "1280x720x24".
    const std::string displayFd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid = fork();
    if (pid == 0) {
        // The server goes with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Only the server's error output is dropped; without /dev/null it goes to the test's own.
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the test, which exit would run and flush a second time.
        _exit(127);
    }
    // With the parent's copy closed, a server that dies closes the last write end, so the read
    // below sees end of file at once instead of waiting out the poll.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    std::string number;
    // Each byte may take up to 15 s. The loop ends at the newline, at end of file or on a
    // time-out, so "99\n" leaves "99" and a failed exec leaves nothing.
    struct pollfd p = {fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // Stop also reaps the child, so a failed start leaves no process behind.
    if (number.empty()) {
        Stop();
        return false;
    }
    // Set in the environment, the name reaches both XOpenDisplay(nullptr) in this process and the
    // programs the test starts afterwards. An earlier DISPLAY is overwritten.
    display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

// Does nothing without a running child: kill with a pid of 0 or -1 would signal a whole group of
// processes. The wait leaves no zombie, and resetting pid makes a second call harmless.
void XvfbServer::Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

// ---------------------------------------------------------------------------
// Connections whose errors are answers, not the end of the process

namespace {

// Xlib's default handler ends the process on an error such as a window that has just gone. With
// this one the failed call returns its zero or null result, which the callers test.
int IgnoreXError(::Display*, XErrorEvent*) { return 0; }

// One short connection for each question, closed at the end of the scope along with whatever was
// created through it. The display is null when it cannot be opened, so users check it first. The
// error handler holds for the whole process, not just for this connection.
struct XConnection {
    ::Display* display;
    XConnection() {
        XSetErrorHandler(IgnoreXError);
        display = XOpenDisplay(nullptr);
    }
    ~XConnection() {
        if (display) XCloseDisplay(display);
    }
    // A copy would close the same display twice.
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
};

// Prefers the UTF-8 title and falls back to the older WM_NAME when that property is absent. Empty
// when the window has neither or is gone.
std::string TitleOf(::Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts units of four bytes, so up to 4096 bytes of title are read.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    if (data) XFree(data);
    XTextProperty text{};
    if (XGetWMName(display, window, &text) && text.value) {
        title.assign(reinterpret_cast<char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return title;
}

// IsViewable needs the window and all its ancestors mapped, so a mapped window inside a hidden
// frame does not count. Neither does one that is gone.
bool Viewable(::Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// A window gone while the tree is walked fails its queries and is passed over.
Window FindIn(::Display* display, Window parent, const std::string& name, XShown shown) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    // Depth first: a child is tested before its own descendants, and its whole subtree before the
    // next sibling. The descent matters because a window manager may put a program's window inside
    // a frame, so that it is no longer a direct child of the root.
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (TitleOf(display, children[i]) == name &&
            (shown == XShown::Any || Viewable(display, children[i]))) {
            found = children[i];
        }
        if (!found) found = FindIn(display, children[i], name, shown);
    }
    if (children) XFree(children);
    return found;
}

// Gives 0 for a display that cannot be opened as well as for no match. FindWindowByName takes that
// as "not yet", WaitUntilNoWindow as "gone".
Window FindNow(const std::string& name, XShown shown) {
    XConnection x;
    return x.display ? FindIn(x.display, DefaultRootWindow(x.display), name, shown) : 0;
}

}  // namespace

std::string WindowTitle(unsigned long window) {
    XConnection x;
    return x.display ? TitleOf(x.display, window) : std::string();
}

unsigned long FindWindowByName(const std::string& name, double timeoutSeconds, XShown shown) {
    Window found = 0;
    // The lambda keeps its last find in `found`, so after a time-out this is 0. A time-out of 0
    // still looks once.
    WaitFor([&] { return (found = FindNow(name, shown)) != 0; }, timeoutSeconds);
    return found;
}

bool WaitUntilNoWindow(const std::string& name, double timeoutSeconds) {
    // Asks for any window, shown or not: one that is merely hidden still exists and keeps the wait
    // going.
    return WaitFor([&] { return FindNow(name, XShown::Any) == 0; }, timeoutSeconds);
}

std::string WindowState(unsigned long window) {
    XConnection x;
    if (!x.display) return "Withdrawn";
    const Atom wmState = XInternAtom(x.display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A window manager sets WM_STATE on the windows it manages, so a window without the property
    // counts as withdrawn.
    long state = WithdrawnState;
    if (XGetWindowProperty(x.display, window, wmState, 0, 2, False, wmState, &type, &format,
                           &count, &after, &data) == Success && data && count >= 1) {
        // Xlib hands over 32-bit properties as an array of long, even where long has 64 bits;
        // reading them as 32-bit integers would go wrong there. The first item is the state.
        state = reinterpret_cast<long*>(data)[0];
    }
    if (data) XFree(data);
    return state == NormalState ? "Normal" : state == IconicState ? "Iconic" : "Withdrawn";
}

OtherProgramWindow::OtherProgramWindow(const std::string& title) {
    XSetErrorHandler(IgnoreXError);
    // The connection stays open as long as the object, since the server destroys a client's
    // windows when its connection closes. To the server this is a separate client from any other
    // connection in the test.
    display = XOpenDisplay(nullptr);
    if (!display) return;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(display, window, title.c_str());
    XMapWindow(display, window);
    // Waits until the server has handled the requests, so the window exists when the constructor
    // returns.
    XSync(display, False);
}

OtherProgramWindow::~OtherProgramWindow() {
    if (!display) return;
    if (window) XDestroyWindow(display, window);
    XCloseDisplay(display);
}

// Asks the program to close, as a window manager does for the close box, instead of destroying its
// window. The program can thus run its own closing code, and may take its time or refuse.
void CloseWindowLikeCloseBox(unsigned long window) {
    XConnection x;
    if (!x.display) return;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it has selected.
    XSendEvent(x.display, window, False, NoEventMask, &event);
    XSync(x.display, False);
}

// The owner answers with a SelectionNotify sent to our window and the text
// in its property; a text too large for one property would come in pieces
// (INCR), which nothing here needs to read.
bool ReadSelectionText(const std::string& selection, std::string* text, double timeoutSeconds) {
    XConnection c;
    if (!c.display) return false;
    ::Display* d = c.display;
    // Never mapped: it serves only as the address for the answer and the holder of the property,
    // and goes when the connection closes.
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom name = XInternAtom(d, selection.c_str(), False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom property = XInternAtom(d, "KD_TEST_SELECTION", False);
    XConvertSelection(d, name, utf8, property, window, CurrentTime);
    XFlush(d);
    XEvent event;
    // Polled, because a blocking XNextEvent would wait for ever on an owner that does not answer.
    bool answered = WaitFor([&] { return XCheckTypedWindowEvent(d, window, SelectionNotify, &event) == True; },
                            timeoutSeconds);
    // A property of None is a refusal: nobody owns the selection, or the owner cannot give it as
    // UTF-8.
    if (!answered || event.xselection.property == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The property is deleted once read in full. An answer of another type, INCR included, gives
    // false and leaves *text as it was.
    const bool read = XGetWindowProperty(d, window, property, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                                         &count, &after, &data) == Success && data && type == utf8;
    if (read) text->assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return read;
}

bool WindowGeometry(unsigned long window, int* x, int* y, int* width, int* height) {
    XConnection c;
    XWindowAttributes attributes;
    if (!c.display || !XGetWindowAttributes(c.display, window, &attributes)) return false;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own (0, 0) gives its place on the screen.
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
    // Limits that were not supplied have no meaningful value, so both flags are required and the
    // outputs are left alone without them.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return false;
    *minW = hints.min_width;
    *minH = hints.min_height;
    *maxW = hints.max_width;
    *maxH = hints.max_height;
    return true;
}

bool WindowMotifHints(unsigned long window, long hints[5]) {
    XConnection x;
    if (!x.display) return false;
    // Looks the atom up without creating it: if the server does not know the name, no window can
    // carry the property.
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
    // All five items or nothing: `hints` is written only when the property is whole. The items
    // arrive as longs, as in WindowState.
    bool complete = format == 32 && count == 5;
    for (unsigned long i = 0; complete && i < 5; ++i) hints[i] = reinterpret_cast<long*>(data)[i];
    XFree(data);
    return complete;
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

// What a window (0: the screen) shows, as 8-bit RGB rows.
struct Picture {
    // Rows follow each other without padding, so pixel (x, y) starts at (y * width + x) * 3. In a
    // picture 640 wide, pixel (2, 1) is at byte 1926.
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// The number of zero bits below the mask: 16 for 0xff0000, 8 for 0xff00. The test for 0 keeps an
// empty mask from looping for ever.
int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// With onScreen the pixels come from the root window at the window's place, so anything lying over
// it is in the picture; otherwise the window itself is read. On failure *error says which step
// failed.
bool Grab(unsigned long window, bool onScreen, Picture* picture, std::string* error) {
    XConnection x;
    if (!x.display) {
        *error = "cannot open the display";
        return false;
    }
    const Window root = DefaultRootWindow(x.display);
    Window source = window ? window : root;
    XWindowAttributes attributes;
    int left = 0, top = 0;
    Window child = 0;
    if (!XGetWindowAttributes(x.display, source, &attributes) ||
        (onScreen && window && !XTranslateCoordinates(x.display, window, root, 0, 0, &left, &top, &child))) {
        *error = "no such window";
        return false;
    }
    if (onScreen) source = root;
    // Fails for a window that is not viewable or a rectangle that reaches off the screen; the
    // ignored X error then shows up as a null image.
    XImage* image = XGetImage(x.display, source, left, top, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        *error = "XGetImage failed";
        return false;
    }
    picture->width = attributes.width;
    picture->height = attributes.height;
    picture->rgb.resize(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 3);
    const int rs = ShiftOf(image->red_mask), gs = ShiftOf(image->green_mask), bs = ShiftOf(image->blue_mask);
    unsigned char* out = picture->rgb.data();
    for (int y = 0; y < picture->height; ++y) {
        for (int xx = 0; xx < picture->width; ++xx, out += 3) {
            const unsigned long pixel = XGetPixel(image, xx, y);
            // The shifted value is taken as the finished byte, which holds for channels of 8 bits,
            // as on the 24-bit screen Start asks for.
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> rs);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> gs);
            out[2] = static_cast<unsigned char>((pixel & image->blue_mask) >> bs);
        }
    }
    XDestroyImage(image);
    return true;
}

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
    return WritePngFile(path, picture.width, picture.height, 3, picture.rgb.data(), error);
}
}  // namespace

bool WaitUntilDrawn(unsigned long window, double timeoutSeconds) {
    return WaitFor([&] {
        Picture picture;
        std::string error;
        if (!Grab(window, false, &picture, &error)) return false;
        // One pixel that differs from the first is enough; a window of a single colour counts as
        // not drawn yet. A failed grab also means "not yet" and is tried again until the deadline.
        for (size_t i = 3; i < picture.rgb.size(); i += 3) {
            if (std::memcmp(&picture.rgb[i], &picture.rgb[0], 3) != 0) return true;
        }
        return false;
    }, timeoutSeconds);
}

bool ScreenShowsFrame(std::string* summary) {
    Picture picture;
    std::string error;
    if (!Grab(0, false, &picture, &error)) {
        if (summary) *summary = error;
        return false;
    }
    std::set<unsigned long> colours;
    long dark = 0, samples = 0;
    // Every fourth pixel each way is enough for the shares: a 640 by 480 screen gives 160 * 120 =
    // 19200 samples.
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            const unsigned char* p = &picture.rgb[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + x) * 3];
            colours.insert(static_cast<unsigned long>(p[0]) << 16 | p[1] << 8 | p[2]);
            if (p[0] < 8 && p[1] < 8 && p[2] < 8) ++dark;
            ++samples;
        }
    }
    const double darkShare = samples ? static_cast<double>(dark) / static_cast<double>(samples) : 1.0;
    if (summary) {
        char text[128];
        std::snprintf(text, sizeof text, "screen %dx%d, %zu colours, %.0f%% black", picture.width,
                      picture.height, colours.size(), darkShare * 100.0);
        *summary = text;
    }
    // Both are needed: a plain fill has too few colours, and a few bright marks on an empty screen
    // leave too much black.
    return colours.size() >= 8 && darkShare < 0.8;
}

namespace {

bool IsBlack(const unsigned char* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }

// The share of black among every fourth pixel of the picture's rectangle
// (fractions of its width and height).
double BlackShare(const Picture& picture, double left, double top, double right, double bottom) {
    // The right and bottom edges are excluded. For 0.0 to 0.1 of a width of 640, x runs 0, 4, ...
    // 60, which is 16 columns. A rectangle without samples counts as wholly black.
    long black = 0, samples = 0;
    for (int y = static_cast<int>(top * picture.height); y < static_cast<int>(bottom * picture.height); y += 4) {
        for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); x += 4) {
            black += IsBlack(&picture.rgb[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + x) * 3]);
            ++samples;
        }
    }
    return samples ? static_cast<double>(black) / static_cast<double>(samples) : 1.0;
}

}  // namespace

bool WindowShowsEndScreen(unsigned long window, std::string* summary) {
    Picture picture;
    std::string error;
    if (!Grab(window, true, &picture, &error)) {
        if (summary) *summary = error;
        return false;
    }
    // The picture spans the middle 65 % x 43 %: the outer tenth on the left
    // and the top are the cleared background, the centre is the picture.
    const double left = BlackShare(picture, 0.0, 0.0, 0.1, 1.0);
    const double top = BlackShare(picture, 0.0, 0.0, 1.0, 0.1);
    // Well inside the picture, which in the middle of the window spans 0.175 to 0.825 across and
    // 0.285 to 0.715 down.
    const double centre = BlackShare(picture, 0.3, 0.35, 0.7, 0.65);
    if (summary) {
        char text[160];
        std::snprintf(text, sizeof text, "%dx%d, black: %.0f%% of the left edge, %.0f%% of the top, %.0f%% of the centre",
                      picture.width, picture.height, left * 100.0, top * 100.0, centre * 100.0);
        *summary = text;
    }
    // Comparing with 1.0 is exact here, because equal counts divide to exactly 1. A single sampled
    // pixel that is not black in either margin therefore fails the test.
    return left == 1.0 && top == 1.0 && centre < 0.9;
}

std::string WindowWatchBarState(unsigned long window, std::string* summary) {
    Picture picture;
    std::string error;
    if (!Grab(window, true, &picture, &error)) {
        if (summary) *summary = error;
        return std::string();
    }
    // The bar lies in the lowest 64 pixels; its played part is one of three
    // saturated colours over a dark band.
    long green = 0, red = 0, blue = 0;
    // A height of 480 gives rows 416 to 479; a window of 64 rows or fewer is read whole.
    for (int y = picture.height > 64 ? picture.height - 64 : 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = &picture.rgb[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + x) * 3];
            // The three ranges do not overlap, so a pixel counts once at most: (60, 200, 90) is
            // green, (80, 150, 230) is blue.
            if (p[1] > 180 && p[0] < 130 && p[2] < 130) ++green;
            else if (p[0] > 200 && p[1] < 110 && p[2] < 100) ++red;
            else if (p[2] > 200 && p[0] < 130 && p[1] > 120 && p[1] < 190) ++blue;
        }
    }
    if (summary) {
        char text[128];
        std::snprintf(text, sizeof text, "bar pixels: %ld green, %ld red, %ld blue", green, red, blue);
        *summary = text;
    }
    const long most = std::max(green, std::max(red, blue));
    // Fewer than 50 pixels of the leading colour means no bar, reported as an empty string like a
    // failed grab; the summary tells the two apart. On a tie green goes before red, and red before
    // blue.
    if (most < 50) return std::string();
    return most == green ? "matched" : most == red ? "differs" : "playing";
}

bool SaveWindowPng(unsigned long window, const std::string& path, std::string* error, bool onScreen) {
    Picture picture;
    // Nothing is written unless the grab succeeds, and *error comes from whichever step failed.
    return Grab(window, onScreen, &picture, error) && WritePng(path, picture, error);
}
