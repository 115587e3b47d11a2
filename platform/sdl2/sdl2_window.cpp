// SDL2 backend, windows and messages: the one game window (a hidden,
// borderless SDL window until shown), the window procedure it feeds, and a
// message loop shaped like the game expects: the rest of the key messages of
// one controller event first, then posted messages, then SDL's events turned
// into messages, then the quit message, then a paint whenever the window is
// visible, not minimised and still invalid. Game controllers are keys
// (sdl2_gamepads.cpp): their events become the key messages the keyboard's
// would.
//
// Limits: one window class and one window at a time; activation by a click is
// told apart only by a mouse button held when the focus arrives. SIGINT and
// SIGTERM reach the game as SDL's quit event, which becomes a close request,
// so a killed game leaves the display the way a closed one does.
// Depends on SDL2 (video, events and game controllers).
#include <cstdio>
#include <deque>
#include <string>

#include "platform/sdl2/sdl2_backend.h"
#include "platform/sdl2/sdl2_gamepads.h"
#include "platform/sdl2/sdl2_keys.h"

namespace {

constexpr int kVkF4 = 115;

struct MessageQueue {
    std::deque<PlatformMessage> controller;  // key messages of one controller event, after its first
    std::deque<PlatformMessage> posted;
    bool quitPending = false;
    int quitCode = 0;
};

PlatformWindowProc windowProc = nullptr;
std::string windowClassName;
PlatformWindow theWindow{};
PlatformWindow* liveWindow = nullptr;
MessageQueue queue;
int cursorCounter = 0;  // the cursor shows while this is 0 or more
bool videoStarted = false;

intptr_t Deliver(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!windowProc || !liveWindow) return 0;
    return windowProc(liveWindow, message, wparam, lparam);
}

intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}

intptr_t DrawableSize(PlatformWindow* window) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
    return PackPoint(width, height);
}

bool IsOurWindow(uint32_t windowId) {
    return liveWindow && liveWindow->sdl && SDL_GetWindowID(liveWindow->sdl) == windowId;
}

PlatformMessage Message(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0) {
    return PlatformMessage{liveWindow, message, wparam, lparam};
}

// The first message of a queue, taken out of it; false when it is empty.
bool TakeFront(std::deque<PlatformMessage>& from, PlatformMessage* msg) {
    if (from.empty()) return false;
    *msg = from.front();
    from.pop_front();
    return true;
}

// Key messages of a controller, queued to come out one by one.
void QueueKeys(const GamepadKey* keys, int count) {
    if (!liveWindow) return;
    for (int i = 0; i < count; ++i)
        queue.controller.push_back(Message(keys[i].message, keys[i].virtualKey));
}

// Whatever the controllers hold when the window gets the focus is pressed,
// after the activation.
void QueueHeldByControllers() {
    GamepadKey keys[kGamepadAllKeys];
    QueueKeys(keys, Sdl2GamepadsFocused(keys));
}

bool TranslateController(const SDL_Event& event, PlatformMessage* msg) {
    GamepadKey keys[kGamepadMaxKeys];
    QueueKeys(keys, Sdl2GamepadEvent(event, liveWindow && liveWindow->active, keys));
    return TakeFront(queue.controller, msg);
}

// The focus comes with a mouse button held when the player clicked the window.
uintptr_t ActivationState() {
    return SDL_GetGlobalMouseState(nullptr, nullptr) != 0 ? PA_CLICKACTIVE : PA_ACTIVE;
}

bool TranslateWindowEvent(const SDL_WindowEvent& event, PlatformMessage* msg) {
    if (!IsOurWindow(event.windowID)) return false;
    switch (event.event) {
    // Each change of the focus is told once: showing the window has told
    // its activation already.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (liveWindow->active) return false;
        liveWindow->active = true;
        *msg = Message(PM_ACTIVATE, ActivationState());
        QueueHeldByControllers();
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!liveWindow->active) return false;
        liveWindow->active = false;
        *msg = Message(PM_ACTIVATE, PA_INACTIVE);
        return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        *msg = Message(PM_SIZE, 0, DrawableSize(liveWindow));
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        *msg = Message(PM_CLOSE);
        return true;
    case SDL_WINDOWEVENT_SHOWN: liveWindow->visible = true; liveWindow->invalid = true; break;
    case SDL_WINDOWEVENT_HIDDEN: liveWindow->visible = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: liveWindow->minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: liveWindow->minimized = false; liveWindow->invalid = true; break;
    case SDL_WINDOWEVENT_EXPOSED: liveWindow->invalid = true; break;
    default: break;
    }
    return false;
}

// SDL lets go of every key it saw held when the window loses the focus: the
// key-ups come in one run right before the focus-lost event. The game's
// system sends none (a key held when the focus goes stays held for the game
// until it is pressed and let go again), so those are dropped.
bool ReleasedByFocusLoss() {
    SDL_Event ahead[64];
    const int count = SDL_PeepEvents(ahead, 64, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        if (ahead[i].type == SDL_KEYUP) continue;
        return ahead[i].type == SDL_WINDOWEVENT && ahead[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
               IsOurWindow(ahead[i].window.windowID);
    }
    return false;
}

bool TranslateKey(const SDL_KeyboardEvent& event, PlatformMessage* msg) {
    if (!IsOurWindow(event.windowID)) return false;
    if (event.type == SDL_KEYUP && ReleasedByFocusLoss()) return false;
    const int virtualKey = Sdl2VirtualKey(event.keysym.scancode, event.keysym.mod);
    if (virtualKey == 0) return false;
    const bool down = event.type == SDL_KEYDOWN;
    *msg = Message(Sdl2KeyMessage(down, event.keysym.scancode, event.keysym.mod),
                   static_cast<uintptr_t>(virtualKey));
    return true;
}

bool TranslateMouseButton(const SDL_MouseButtonEvent& event, PlatformMessage* msg) {
    if (!IsOurWindow(event.windowID)) return false;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    uint32_t message = 0;
    if (event.button == SDL_BUTTON_LEFT) message = down ? PM_LBUTTONDOWN : PM_LBUTTONUP;
    if (event.button == SDL_BUTTON_RIGHT) message = down ? PM_RBUTTONDOWN : PM_RBUTTONUP;
    if (message == 0) return false;
    *msg = Message(message, 0, PackPoint(event.x, event.y));
    return true;
}

bool TranslateEvent(const SDL_Event& event, PlatformMessage* msg) {
    switch (event.type) {
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window, msg);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event.key, msg);
    case SDL_MOUSEMOTION:
        if (!IsOurWindow(event.motion.windowID)) return false;
        *msg = Message(PM_MOUSEMOVE, 0, PackPoint(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateMouseButton(event.button, msg);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return TranslateController(event, msg);
    case SDL_QUIT:  // SIGINT, SIGTERM or the session ending: close like the system would
        if (!liveWindow) return false;
        *msg = Message(PM_CLOSE);
        return true;
    default: return false;
    }
}

bool PaintDue() {
    return liveWindow && liveWindow->invalid && liveWindow->visible && !liveWindow->minimized;
}

// Closing destroys the window: it loses the activation first, then is destroyed.
void DestroyWindow(PlatformWindow* window) {
    if (window != liveWindow) return;
    if (window->active) {
        window->active = false;
        Deliver(PM_ACTIVATE, PA_INACTIVE, 0);
    }
    Deliver(PM_DESTROY, 0, 0);
    if (window->sdl) SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    liveWindow = nullptr;
}

}  // namespace

bool Sdl2StartVideo() {
    if (videoStarted) return true;
    // The game decides itself what losing the focus does to the window and the mode.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Kelvadro: cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    // Held for the whole run, so a window made anew for its pixel format does
    // not unload and reload the GL driver. Video is never shut down: the
    // display's mode is back once the window is gone, the process ends soon
    // after, and a clean-up in an exit handler would touch a dead X
    // connection again when the server itself went away.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        std::fprintf(stderr, "Kelvadro: cannot load OpenGL: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    Sdl2StartGamepads();  // without them the keyboard still plays
    videoStarted = true;
    return true;
}

PlatformWindow* Sdl2Window() { return liveWindow; }

bool PlatformRegisterWindowClass(const char* className, PlatformWindowProc proc) {
    if (!proc || !Sdl2StartVideo()) return false;
    windowClassName = className;
    windowProc = proc;
    return true;
}

PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int x, int y,
                                     int width, int height) {
    if (!windowProc || windowClassName != className || liveWindow) return nullptr;
    theWindow = PlatformWindow{};
    theWindow.dc.window = &theWindow;
    if (!Sdl2CreateNativeWindow(&theWindow, title, x, y, width, height, Sdl2DefaultGlAttributes()))
        return nullptr;
    liveWindow = &theWindow;
    if (Deliver(PM_CREATE, 0, 0) == -1) {
        SDL_DestroyWindow(theWindow.sdl);
        theWindow.sdl = nullptr;
        liveWindow = nullptr;
        return nullptr;
    }
    Deliver(PM_SIZE, 0, DrawableSize(liveWindow));
    return liveWindow;
}

void PlatformRaiseWindow(PlatformWindow* window) {
    if (window == liveWindow && window->sdl) SDL_RaiseWindow(window->sdl);
}

int DropFocusChanges(void*, SDL_Event* event) {
    return !(event->type == SDL_WINDOWEVENT && IsOurWindow(event->window.windowID) &&
             (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
              event->window.event == SDL_WINDOWEVENT_FOCUS_LOST));
}

// Waits (a moment at most) until a full-screen window has the size of the
// display's mode, which X hands out after the switch; events wait meanwhile.
void SettleFullscreenSize(SDL_Window* sdl) {
    if (!(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN)) return;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdl), &mode) != 0) return;
    for (int waited = 0; waited < 2000; waited += 10) {
        SDL_PumpEvents();
        int width = 0, height = 0;
        SDL_GetWindowSize(sdl, &width, &height);
        if (width == mode.w && height == mode.h) return;
        SDL_Delay(10);
    }
}

// Showing activates the window and sizes it before the call returns, in that
// order, as on the system the game was made for: the activation switches the
// display to the game's mode, and the size that follows is the mode's, so the
// first paint draws at the game's mode and viewport.
void PlatformShowWindowMaximized(PlatformWindow* window) {
    if (window != liveWindow || !window->sdl) return;
    const bool fullscreen = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullscreen) SDL_MaximizeWindow(window->sdl);
    SDL_ShowWindow(window->sdl);
    window->visible = true;
    window->minimized = false;
    window->invalid = true;
    SDL_RaiseWindow(window->sdl);
    // Showing activates, also where no window manager hands out the focus.
    SDL_SetWindowInputFocus(window->sdl);
    // Whatever the focus did while the window waited to be shown (a message
    // box came and went) is history: this activation replaces it.
    SDL_PumpEvents();
    SDL_FilterEvents(DropFocusChanges, nullptr);
    if (!window->active) {
        window->active = true;
        Deliver(PM_ACTIVATE, PA_ACTIVE, 0);
        QueueHeldByControllers();
    }
    if (window != liveWindow || !window->sdl) return;  // the activation may have closed it
    SettleFullscreenSize(window->sdl);
    Deliver(PM_SIZE, 0, DrawableSize(window));
}

void PlatformMinimizeWindow(PlatformWindow* window) {
    if (window == liveWindow && window->sdl) SDL_MinimizeWindow(window->sdl);
}

void PlatformUpdateWindow(PlatformWindow* window) {
    if (window == liveWindow && PaintDue()) Deliver(PM_PAINT, 0, 0);
}

void PlatformInvalidateWindow(PlatformWindow* window) {
    if (window == liveWindow) window->invalid = true;
}

void PlatformShowCursor(bool show) {
    cursorCounter += show ? 1 : -1;
    SDL_ShowCursor(cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

namespace {

bool NextMessage(PlatformMessage* msg) {
    for (;;) {
        if (TakeFront(queue.controller, msg) || TakeFront(queue.posted, msg)) return true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (TranslateEvent(event, msg)) return true;
        }
        if (queue.quitPending) {
            queue.quitPending = false;
            *msg = PlatformMessage{nullptr, PM_QUIT, static_cast<uintptr_t>(queue.quitCode), 0};
            return false;
        }
        if (PaintDue()) {
            *msg = Message(PM_PAINT);
            return true;
        }
        // Minimised or hidden: sleep until something happens (bounded, so a
        // signal that slips between the poll and the wait is seen soon).
        SDL_WaitEventTimeout(nullptr, 100);
    }
}

}  // namespace

bool PlatformGetMessage(PlatformMessage* msg) {
    const bool more = NextMessage(msg);
    Sdl2GamepadKeyDelivered(msg->message, msg->wparam);
    return more;
}

void PlatformTranslateMessage(const PlatformMessage*) {}

intptr_t PlatformDispatchMessage(const PlatformMessage* msg) {
    if (!msg->window || msg->window != liveWindow) return 0;
    return Deliver(msg->message, msg->wparam, msg->lparam);
}

intptr_t PlatformDefWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                               intptr_t) {
    if (window != liveWindow) return 0;
    switch (message) {
    case PM_CLOSE: DestroyWindow(window); break;
    case PM_PAINT: window->invalid = false; break;
    case PM_SYSKEYDOWN:
        if (wparam == kVkF4) PlatformPostMessage(window, PM_CLOSE, 0, 0);  // Alt+F4
        break;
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

void PlatformErrorBox(const char* text, const char* caption) {
    // Without a display to show it on, the player still gets the message.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}
