// X helpers for the launcher's dialog tests: a private Xvfb server, finding a
// window by its caption, closing it the way a close box does, its geometry and
// size hints, and its picture saved as a PNG file.
#pragma once

#include <string>

// A private virtual X server, started on a free display number; DISPLAY
// points to it for as long as it runs.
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

// The first window named name, or 0 after timeoutSeconds.
unsigned long FindWindowByName(const std::string& name, double timeoutSeconds);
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
// Saves what the window shows as a PNG file; false with a message on failure.
bool SaveWindowPng(unsigned long window, const std::string& path, std::string* error);
