// kd_e2e_xprobe: looks at a running X server the way a player's eyes would,
// for the end-to-end scripts.
//   find NAME [SECONDS]   waits for a window titled NAME, prints its id
//   gone NAME [SECONDS]   waits until no window is titled NAME
//   state ID              prints the window's WM_STATE: Normal, Iconic or Withdrawn
//   drawn [SECONDS]       waits until the screen shows a drawn frame (many
//                         colours, mostly not black); prints what it saw
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

std::string WindowName(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success && data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return name;
    }
    XTextProperty text{};
    if (XGetWMName(display, window, &text) && text.value) {
        name.assign(reinterpret_cast<char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return name;
}

Window FindByName(Display* display, Window root, const std::string& wanted) {
    Window parentOut = 0, rootOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootOut, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (WindowName(display, children[i]) == wanted) found = children[i];
        else found = FindByName(display, children[i], wanted);
    }
    if (children) XFree(children);
    return found;
}

template <typename Check>
bool WaitFor(double seconds, Check check) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

int WmState(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int state = 0;  // Withdrawn
    if (XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &after, &data) == Success && data && count >= 1) {
        state = static_cast<int>(reinterpret_cast<long*>(data)[0]);
    }
    if (data) XFree(data);
    return state;
}

bool FrameDrawn(Display* display, bool report) {
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    XImage* image = XGetImage(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return false;
    std::set<unsigned long> colours;
    long dark = 0, samples = 0;
    for (int y = 0; y < height; y += 4) {
        for (int x = 0; x < width; x += 4) {
            const unsigned long pixel = XGetPixel(image, x, y);
            colours.insert(pixel);
            if ((pixel & 0xFFFFFFul) < 0x080808ul) ++dark;
            ++samples;
        }
    }
    XDestroyImage(image);
    const double darkShare = samples ? static_cast<double>(dark) / static_cast<double>(samples) : 1.0;
    if (report)
        std::printf("screen %dx%d, %zu colours, %.0f%% black\n", width, height, colours.size(), darkShare * 100.0);
    return colours.size() >= 8 && darkShare < 0.8;
}

// Windows come and go while the tree is walked; a vanished one is no error here.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

int Usage() {
    std::fprintf(stderr, "usage: kd_e2e_xprobe find|gone NAME [SECONDS] | state ID | drawn [SECONDS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "kd_e2e_xprobe: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    const std::string command = argv[1];
    const Window root = DefaultRootWindow(display);
    if ((command == "find" || command == "gone") && argc >= 3) {
        const double seconds = argc >= 4 ? std::atof(argv[3]) : 10.0;
        Window found = 0;
        const bool want = command == "find";
        const bool ok = WaitFor(seconds, [&] {
            found = FindByName(display, root, argv[2]);
            return (found != 0) == want;
        });
        if (ok && want) std::printf("0x%lx\n", found);
        return ok ? 0 : 1;
    }
    if (command == "state" && argc >= 3) {
        const int state = WmState(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
        std::printf("%s\n", state == NormalState ? "Normal" : state == IconicState ? "Iconic" : "Withdrawn");
        return 0;
    }
    if (command == "drawn") {
        const double seconds = argc >= 3 ? std::atof(argv[2]) : 10.0;
        const bool ok = WaitFor(seconds, [&] { return FrameDrawn(display, false); });
        FrameDrawn(display, true);
        return ok ? 0 : 1;
    }
    return Usage();
}
