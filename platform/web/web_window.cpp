// Web backend, windows and messages: the one game window is the page's
// canvas, and the message loop is shaped like the game expects: posted
// messages first, then the browser's events turned into messages, then the
// quit message, then a paint whenever the window is visible, not minimised
// and still invalid. After each frame the loop waits for the browser to show
// it (the game's stack is suspended meanwhile, so its blocking loop keeps its
// shape); a minimised window waits for the next event instead.
//
// Focus: the page losing the focus (another tab, another window) is the
// deactivation; its return is the activation, which also brings a minimised
// window back. Controllers are read once a turn (web_gamepads.cpp); their key
// messages come out of the loop before the browser's next events. Limits:
// one window class and one window; a click that brings the focus back to a
// window that was not minimised is the click activation.
// Depends on the page's JavaScript (library_kelvadro.js).
#include <deque>
#include <string>

#include "platform/web/web_backend.h"
#include "platform/web/web_gamepads.h"
#include "platform/web/web_keys.h"

namespace {

enum EventKind { kKeyDown = 1, kKeyUp, kFocusIn, kFocusOut, kMouseMove, kButtonDown, kButtonUp };
enum EventFlags { kAltHeld = 1, kCtrlHeld = 2, kButtonsHeld = 4, kRightButton = 8 };

struct MessageQueue {
    std::deque<PlatformMessage> posted;
    std::deque<PlatformMessage> controller;  // key messages of the controllers, in order
    bool quitPending = false;
    int quitCode = 0;
};

PlatformWindowProc windowProc = nullptr;
std::string windowClassName;
PlatformWindow theWindow{};
PlatformWindow* liveWindow = nullptr;
MessageQueue queue;
int windowWidth = 0, windowHeight = 0;  // as the last size message told the game
int cursorCounter = 0;  // the cursor shows while this is 0 or more
bool frameShownSinceWait = false;

intptr_t Deliver(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!windowProc || !liveWindow) return 0;
    return windowProc(liveWindow, message, wparam, lparam);
}

intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}

PlatformMessage Message(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0) {
    return PlatformMessage{liveWindow, message, wparam, lparam};
}

bool FocusGained(int flags, PlatformMessage* msg) {
    if (liveWindow->active) return false;
    liveWindow->active = true;
    const bool wasMinimized = liveWindow->minimized;
    liveWindow->minimized = false;
    liveWindow->invalid = true;
    const bool clicked = !wasMinimized && (flags & kButtonsHeld);
    *msg = Message(PM_ACTIVATE, clicked ? PA_CLICKACTIVE : PA_ACTIVE);
    return true;
}

bool FocusLost(PlatformMessage* msg) {
    if (!liveWindow->active) return false;
    liveWindow->active = false;
    *msg = Message(PM_ACTIVATE, PA_INACTIVE);
    return true;
}

bool TranslateEvent(int kind, int x, int y, int flags, const char* code, PlatformMessage* msg) {
    if (!liveWindow) return false;
    switch (kind) {
    case kKeyDown:
    case kKeyUp: {
        const int virtualKey = WebVirtualKey(code);
        if (virtualKey == 0) return false;
        *msg = Message(WebKeyMessage(kind == kKeyDown, virtualKey, flags & kAltHeld, flags & kCtrlHeld),
                       static_cast<uintptr_t>(virtualKey));
        return true;
    }
    case kFocusIn: return FocusGained(flags, msg);
    case kFocusOut: return FocusLost(msg);
    case kMouseMove: *msg = Message(PM_MOUSEMOVE, 0, PackPoint(x, y)); return true;
    case kButtonDown:
    case kButtonUp: {
        const bool right = flags & kRightButton;
        const uint32_t down = right ? PM_RBUTTONDOWN : PM_LBUTTONDOWN;
        *msg = Message(kind == kButtonDown ? down : down + 1, 0, PackPoint(x, y));
        return true;
    }
    default: return false;
    }
}

bool NextBrowserEvent(PlatformMessage* msg) {
    int kind = 0, x = 0, y = 0, flags = 0;
    char code[32];
    while (kd_web_next_event(&kind, &x, &y, &flags, code, sizeof code)) {
        if (TranslateEvent(kind, x, y, flags, code, msg)) return true;
    }
    return false;
}

bool PaintDue() {
    return liveWindow && liveWindow->invalid && liveWindow->visible && !liveWindow->minimized;
}

// The controllers as they are now, as key messages in the queue.
void ReadControllers() {
    if (!liveWindow) return;
    GamepadKey keys[kGamepadAllKeys];
    const int count = WebGamepadsRead(liveWindow->active, keys);
    for (int i = 0; i < count; ++i)
        queue.controller.push_back(Message(keys[i].message, keys[i].virtualKey));
}

// The first message of a queue, taken out of it; false when it is empty.
bool TakeFront(std::deque<PlatformMessage>& from, PlatformMessage* msg) {
    if (from.empty()) return false;
    *msg = from.front();
    from.pop_front();
    return true;
}

// Closing destroys the window: it loses the activation first, then is destroyed.
void DestroyWindow(PlatformWindow* window) {
    if (window != liveWindow) return;
    if (window->active) {
        window->active = false;
        Deliver(PM_ACTIVATE, PA_INACTIVE, 0);
    }
    Deliver(PM_DESTROY, 0, 0);
    liveWindow = nullptr;
}

}  // namespace

PlatformWindow* WebWindow() { return liveWindow; }

bool PlatformRegisterWindowClass(const char* className, PlatformWindowProc proc) {
    if (!proc) return false;
    kd_web_start();
    windowClassName = className;
    windowProc = proc;
    return true;
}

PlatformWindow* PlatformCreateWindow(const char* className, const char*, int, int, int width,
                                     int height) {
    if (!windowProc || windowClassName != className || liveWindow) return nullptr;
    theWindow = PlatformWindow{};
    windowWidth = windowHeight = 0;
    theWindow.dc.window = &theWindow;
    liveWindow = &theWindow;
    if (!kd_web_canvas_size(width, height) || Deliver(PM_CREATE, 0, 0) == -1) {
        liveWindow = nullptr;
        return nullptr;
    }
    // The game's creation usually changes the display mode: the size the
    // game is told is the canvas's as it is now.
    if (windowWidth == 0) windowWidth = width, windowHeight = height;
    Deliver(PM_SIZE, 0, PackPoint(windowWidth, windowHeight));
    return liveWindow;
}

void PlatformRaiseWindow(PlatformWindow*) {}

void PlatformShowWindowMaximized(PlatformWindow* window) {
    if (window != liveWindow) return;
    window->visible = true;
    window->minimized = false;
    window->invalid = true;
    // Showing activates, as the page is the player's when the game starts.
    if (!window->active) {
        window->active = true;
        Deliver(PM_ACTIVATE, PA_ACTIVE, 0);
    }
}

void PlatformMinimizeWindow(PlatformWindow* window) {
    if (window == liveWindow) window->minimized = true;
}

void PlatformUpdateWindow(PlatformWindow* window) {
    if (window == liveWindow && PaintDue()) {
        kd_web_paint_begins();
        Deliver(PM_PAINT, 0, 0);
    }
}

void PlatformInvalidateWindow(PlatformWindow* window) {
    if (window == liveWindow) window->invalid = true;
}

void PlatformShowCursor(bool show) {
    cursorCounter += show ? 1 : -1;
    kd_web_show_cursor(cursorCounter >= 0);
}

namespace {

bool NextMessage(PlatformMessage* msg) {
    for (;;) {
        if (TakeFront(queue.posted, msg) || TakeFront(queue.controller, msg) || NextBrowserEvent(msg))
            return true;
        if (queue.quitPending) {
            queue.quitPending = false;
            *msg = PlatformMessage{nullptr, PM_QUIT, static_cast<uintptr_t>(queue.quitCode), 0};
            return false;
        }
        if (PaintDue() && !frameShownSinceWait) {
            kd_web_paint_begins();
            *msg = Message(PM_PAINT);
            return true;
        }
        // One frame a turn of the browser: it shows the frame and gathers
        // events meanwhile. With nothing to paint, wait for an event.
        kd_web_wait_frame(PaintDue() ? 0 : 1);
        frameShownSinceWait = false;
        ReadControllers();
    }
}

}  // namespace

bool PlatformGetMessage(PlatformMessage* msg) {
    const bool more = NextMessage(msg);
    WebGamepadKeyDelivered(msg->message, msg->wparam);
    return more;
}

void WebFrameShown() { frameShownSinceWait = true; }

void WebCanvasResized(int width, int height) {
    if (!liveWindow || (width == windowWidth && height == windowHeight)) return;
    // Inside the creation the size message is still to come (see above);
    // later the full-screen window follows the display mode as a window
    // manager would tell it: a size message in the queue.
    const bool created = windowWidth != 0;
    windowWidth = width;
    windowHeight = height;
    if (created) queue.posted.push_back(Message(PM_SIZE, 0, PackPoint(width, height)));
}

void PlatformTranslateMessage(const PlatformMessage*) {}

intptr_t PlatformDispatchMessage(const PlatformMessage* msg) {
    if (!msg->window || msg->window != liveWindow) return 0;
    return Deliver(msg->message, msg->wparam, msg->lparam);
}

intptr_t PlatformDefWindowProc(PlatformWindow* window, uint32_t message, uintptr_t, intptr_t) {
    if (window != liveWindow) return 0;
    switch (message) {
    case PM_CLOSE: DestroyWindow(window); break;
    case PM_PAINT: window->invalid = false; break;
    default: break;
    }
    return 0;
}

void PlatformPostMessage(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam) {
    queue.posted.push_back(PlatformMessage{window, message, wparam, lparam});
}

void PlatformPostQuitMessage(int exitCode) {
    queue.quitPending = true;
    queue.quitCode = exitCode;
}
