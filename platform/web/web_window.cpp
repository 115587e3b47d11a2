// Web backend, windows and messages: the one game window is the page's
// canvas, and the browser's events become the messages of the window and
// message core (platform/window_core.h), which keeps the queue and the loop.
// After each frame the loop waits for the browser to show it (the game's
// stack is suspended meanwhile, so its blocking loop keeps its shape); a
// minimised window waits for the next event instead.
//
// Focus: the page losing the focus (another tab, another window) is the
// deactivation; its return is the activation, which also brings a minimised
// window back. Controllers are read once a turn (web_gamepads.cpp); their key
// messages are the core's input, out of the loop before the browser's next
// events. Limits: a click that brings the focus back to a window that was
// not minimised is the click activation.
// Depends on the page's JavaScript (web_page.js, web_input.js).
#include "platform/web/web_backend.h"
#include "platform/web/web_gamepads.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_shared.h"
#include "platform/window_core.h"

namespace {

PlatformWindow theWindow{};
int windowWidth = 0, windowHeight = 0;  // as the last size message told the game
bool frameShownSinceWait = false;
bool showing = false;  // inside PlatformShowWindowMaximized, which tells the size itself

intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}

bool FocusGained(int flags, PlatformMessage* msg) {
    WindowFlags& window = CoreFlags();
    if (window.active) return false;
    const bool wasMinimized = window.minimized;
    window.minimized = false;
    window.invalid = true;
    const bool clicked = !wasMinimized && (flags & kEventButtonsHeld);
    return CoreFocusChanged(true, clicked ? PA_CLICKACTIVE : PA_ACTIVE, msg);
}

bool TranslateEvent(int kind, int x, int y, int flags, const char* code, PlatformMessage* msg) {
    if (!CoreWindow()) return false;
    switch (kind) {
    case kEventKeyDown:
    case kEventKeyUp: {
        const int virtualKey = WebVirtualKey(code);
        if (virtualKey == 0) return false;
        *msg = CoreMessage(WebKeyMessage(kind == kEventKeyDown, virtualKey, flags & kEventAltHeld, flags & kEventCtrlHeld),
                           static_cast<uintptr_t>(virtualKey));
        return true;
    }
    case kEventFocusIn: return FocusGained(flags, msg);
    case kEventFocusOut: return CoreFocusChanged(false, PA_INACTIVE, msg);
    case kEventMouseMove: *msg = CoreMessage(PM_MOUSEMOVE, 0, PackPoint(x, y)); return true;
    case kEventButtonDown:
    case kEventButtonUp: {
        const bool right = flags & kEventRightButton;
        const uint32_t down = right ? PM_RBUTTONDOWN : PM_LBUTTONDOWN;
        *msg = CoreMessage(kind == kEventButtonDown ? down : down + 1, 0, PackPoint(x, y));
        return true;
    }
    default: return false;
    }
}

// The controllers as they are now, as key messages in the core's input.
void ReadControllers() {
    if (!CoreWindow()) return;
    GamepadKey keys[kGamepadAllKeys];
    const int count = WebGamepadsRead(CoreFlags().active, keys);
    for (int i = 0; i < count; ++i) CoreQueueInput(keys[i].message, keys[i].virtualKey);
}

}  // namespace

PlatformWindow* WebWindow() { return CoreWindow(); }

PlatformWindow* PlatformCreateWindow(const char* className, const char*, int, int, int width,
                                     int height) {
    if (!CoreMayCreate(className)) return nullptr;
    theWindow = PlatformWindow{};
    windowWidth = windowHeight = 0;
    theWindow.dc.window = &theWindow;
    CoreAdopt(&theWindow);
    if (!kd_web_canvas_size(width, height)) {
        CoreAbandon();
        return nullptr;
    }
    if (!CoreCreated()) return nullptr;
    // The game's creation usually changes the display mode: the size the
    // game is told is the canvas's as it is now.
    if (windowWidth == 0) windowWidth = width, windowHeight = height;
    CoreDeliver(PM_SIZE, 0, PackPoint(windowWidth, windowHeight));
    return CoreWindow();
}

void PlatformRaiseWindow(PlatformWindow*) {}

// Showing activates, as the page is the player's when the game starts, and
// then tells the window its size, before the call returns: the activation
// may have switched the display mode (the canvas's size).
void PlatformShowWindowMaximized(PlatformWindow* window) {
    if (window != CoreWindow()) return;
    CoreShown();
    showing = true;
    CoreActivate();
    showing = false;
    if (window != CoreWindow()) return;  // the activation may have closed it
    CoreDeliver(PM_SIZE, 0, PackPoint(windowWidth, windowHeight));
}

void PlatformMinimizeWindow(PlatformWindow* window) {
    if (window == CoreWindow()) CoreFlags().minimized = true;
}

void WebFrameShown() { frameShownSinceWait = true; }

void WebCanvasResized(int width, int height) {
    if (!CoreWindow() || (width == windowWidth && height == windowHeight)) return;
    // Inside the creation and before the window is shown the size message
    // is still to come (see above); later the full-screen window follows the
    // display mode as a window manager would tell it: a size message in the
    // queue.
    const bool told = windowWidth != 0 && CoreFlags().visible && !showing;
    windowWidth = width;
    windowHeight = height;
    if (told) PlatformPostMessage(CoreWindow(), PM_SIZE, 0, PackPoint(width, height));
}

// What the window and message core asks of this backend.
bool BackendStartWindows() {
    kd_web_start();
    return true;
}

bool BackendNextEvent(PlatformMessage* msg) {
    int kind = 0, x = 0, y = 0, flags = 0;
    char code[32];
    while (kd_web_next_event(&kind, &x, &y, &flags, code, sizeof code)) {
        if (TranslateEvent(kind, x, y, flags, code, msg)) return true;
    }
    return false;
}

// One frame a turn of the browser: it shows the frame and gathers events
// meanwhile.
bool BackendMayPaint() { return !frameShownSinceWait; }

void BackendPaintBegins() { kd_web_paint_begins(); }

// With nothing to paint, wait for an event.
void BackendWait(bool paintDue) {
    kd_web_wait_frame(paintDue ? 0 : 1);
    frameShownSinceWait = false;
    ReadControllers();
}

void BackendMessageTaken(const PlatformMessage& msg) { WebGamepadKeyDelivered(msg.message, msg.wparam); }

void BackendDestroyNative(PlatformWindow*) {}

void BackendShowCursor(bool show) { kd_web_show_cursor(show); }

void PlatformEndScreenClosable(PlatformWindow*, const char* line) { kd_web_end_screen_closable(line ? line : ""); }
