// The tests' one way of looking at an X server: a private Xvfb server, finding
// a window by its title, its state, geometry and hints, whether something has
// been drawn, and pictures of a window or the screen as PNG files.
//
// Windows come and go while a test looks (a dialog closes, a message box is
// answered): every call here works on a connection of its own whose errors
// are ignored, so a window that vanishes mid-search is simply not found, and
// asking after a window that is gone answers "no" instead of ending the
// process, as Xlib's default error handler would.
#pragma once

#include <sys/types.h>

#include <string>

// A private virtual X server, started on a free display number; DISPLAY
// points to it for as long as it runs. It ends with the test process too.
class XvfbServer {
public:
    bool Start(int width = 1024, int height = 768);
    void Stop();
    ~XvfbServer() { Stop(); }
    const std::string& Display() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

enum class XShown { Any, Viewable };

struct _XDisplay;

// A window of another program: a connection of its own, a 200 x 100 window
// titled `title`, mapped. For tests in which another program takes the
// focus (xdotool's windowactivate). It goes with the object.
class OtherProgramWindow {
public:
    explicit OtherProgramWindow(const std::string& title);
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
    // False when there was no X server to open it on.
    bool Open() const { return window != 0; }

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};

// The window's title: _NET_WM_NAME (UTF-8) where set, else WM_NAME; empty
// when it has none or is gone.
std::string WindowTitle(unsigned long window);
// The first window titled name (anywhere in the tree); 0 after timeoutSeconds.
// With XShown::Viewable only a window that is mapped and visible counts.
unsigned long FindWindowByName(const std::string& name, double timeoutSeconds,
                               XShown shown = XShown::Viewable);
// Waits until no window is titled name; false after timeoutSeconds.
bool WaitUntilNoWindow(const std::string& name, double timeoutSeconds);
// WM_STATE as the window manager set it: "Normal", "Iconic" or "Withdrawn".
std::string WindowState(unsigned long window);

// Sends the window manager's close request, as the close box does.
void CloseWindowLikeCloseBox(unsigned long window);
// The window's position on the screen and its size, as the X server has them.
bool WindowGeometry(unsigned long window, int* x, int* y, int* width, int* height);
// The size limits the window asks of a window manager.
bool WindowSizeLimits(unsigned long window, int* minW, int* minH, int* maxW, int* maxH);
// The window's Motif hints (flags, functions, decorations, ...); false when
// it has none.
bool WindowMotifHints(unsigned long window, long hints[5]);

// Waits until the window shows more than one colour (it has been drawn).
bool WaitUntilDrawn(unsigned long window, double timeoutSeconds);
// Whether the whole screen shows a drawn frame of the game: many colours,
// mostly not black. summary (if given) says what was seen.
bool ScreenShowsFrame(std::string* summary = nullptr);
// Whether the window's area of the screen shows the game's end screen: a
// picture in the middle and nothing but black along its left and top edges,
// where a running fall always shows its sky or its ground. summary (if
// given) says what was seen.
bool WindowShowsEndScreen(unsigned long window, std::string* summary = nullptr);

// What the bar over a watched fall says, read from the window's bottom edge:
// "matched" (its played part green: the replay ended as the fall did),
// "differs" (red) or "playing" (blue); empty when no bar is seen. summary
// (if given) counts the pixels of each.
std::string WindowWatchBarState(unsigned long window, std::string* summary = nullptr);

// The text another program holds in the selection named selection
// ("CLIPBOARD", or "PRIMARY" for the middle button's), asked for as UTF-8
// the way a program pasting it asks; false when no one holds it or no
// answer came within timeoutSeconds.
bool ReadSelectionText(const std::string& selection, std::string* text, double timeoutSeconds);

// Saves what the window shows (0: the whole screen) as a PNG file. With
// onScreen the window's area is cut from the screen, with whatever lies on
// top of it; otherwise the window's own contents are read.
bool SaveWindowPng(unsigned long window, const std::string& path, std::string* error,
                   bool onScreen = false);
