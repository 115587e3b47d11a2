// SDL2 backend, windows and messages: the one game window (a hidden,
// borderless SDL window until shown) and SDL's events turned into the
// messages of the window and message core (platform/window_core.h), which
// keeps the queue and the loop. Game controllers are keys
// (sdl2_gamepads.cpp): the key messages of one controller event come out one
// after another as the core's input, as the keyboard's would.
//
// Limits: activation by a click is told apart only by a mouse button held
// when the focus arrives. SIGINT and SIGTERM reach the game as SDL's quit
// event, which becomes a close request, so a killed game leaves the display
// the way a closed one does; the signals of a crash or a hang-up get the
// game's last word at the loop's next turn (sdl2_fatal_end.cpp).
// Depends on SDL2 (video, events and game controllers).
#include <cstdio>

#include "platform/sdl2/sdl2_backend.h"
#include "platform/sdl2/sdl2_gamepads.h"
#include "platform/sdl2/sdl2_keys.h"
#include "platform/window_core.h"

namespace {

PlatformWindow theWindow{};
bool videoStarted = false;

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
    PlatformWindow* window = CoreWindow();
    return window && window->sdl && SDL_GetWindowID(window->sdl) == windowId;
}

// Key messages of a controller, queued to come out one by one.
void QueueKeys(const GamepadKey* keys, int count) {
    for (int i = 0; i < count; ++i) CoreQueueInput(keys[i].message, keys[i].virtualKey);
}

// Whatever the controllers hold when the window gets the focus is pressed,
// after the activation.
void QueueHeldByControllers() {
    GamepadKey keys[kGamepadAllKeys];
    QueueKeys(keys, Sdl2GamepadsFocused(keys));
}

bool TranslateController(const SDL_Event& event, PlatformMessage* msg) {
    GamepadKey keys[kGamepadMaxKeys];
    QueueKeys(keys, Sdl2GamepadEvent(event, CoreWindow() && CoreFlags().active, keys));
    return CoreTakeInput(msg);
}

// The focus comes with a mouse button held when the player clicked the window.
uintptr_t ActivationState() {
    return SDL_GetGlobalMouseState(nullptr, nullptr) != 0 ? PA_CLICKACTIVE : PA_ACTIVE;
}

bool TranslateWindowEvent(const SDL_WindowEvent& event, PlatformMessage* msg) {
    if (!IsOurWindow(event.windowID)) return false;
    WindowFlags& flags = CoreFlags();
    switch (event.event) {
    // Each change of the focus is told once: showing the window has told
    // its activation already.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!CoreFocusChanged(true, ActivationState(), msg)) return false;
        QueueHeldByControllers();
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: return CoreFocusChanged(false, PA_INACTIVE, msg);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        *msg = CoreMessage(PM_SIZE, 0, DrawableSize(CoreWindow()));
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        *msg = CoreMessage(PM_CLOSE);
        return true;
    case SDL_WINDOWEVENT_SHOWN: flags.visible = true; flags.invalid = true; break;
    case SDL_WINDOWEVENT_HIDDEN: flags.visible = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: flags.minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: flags.minimized = false; flags.invalid = true; break;
    case SDL_WINDOWEVENT_EXPOSED: flags.invalid = true; break;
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
    *msg = CoreMessage(Sdl2KeyMessage(down, event.keysym.scancode, event.keysym.mod),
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
    *msg = CoreMessage(message, 0, PackPoint(event.x, event.y));
    return true;
}

bool TranslateEvent(const SDL_Event& event, PlatformMessage* msg) {
    switch (event.type) {
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window, msg);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event.key, msg);
    case SDL_MOUSEMOTION:
        if (!IsOurWindow(event.motion.windowID)) return false;
        *msg = CoreMessage(PM_MOUSEMOVE, 0, PackPoint(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateMouseButton(event.button, msg);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return TranslateController(event, msg);
    case SDL_QUIT:  // SIGINT, SIGTERM or the session ending: close like the system would
        if (!CoreWindow()) return false;
        *msg = CoreMessage(PM_CLOSE);
        return true;
    default: return false;
    }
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

PlatformWindow* Sdl2Window() { return CoreWindow(); }

PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int x, int y,
                                     int width, int height) {
    if (!CoreMayCreate(className)) return nullptr;
    theWindow = PlatformWindow{};
    theWindow.dc.window = &theWindow;
    if (!Sdl2CreateNativeWindow(&theWindow, title, x, y, width, height, Sdl2DefaultGlAttributes()))
        return nullptr;
    CoreAdopt(&theWindow);
    if (!CoreCreated()) {
        SDL_DestroyWindow(theWindow.sdl);
        theWindow.sdl = nullptr;
        return nullptr;
    }
    CoreDeliver(PM_SIZE, 0, DrawableSize(&theWindow));
    return CoreWindow();
}

void PlatformRaiseWindow(PlatformWindow* window) {
    if (window == CoreWindow() && window->sdl) SDL_RaiseWindow(window->sdl);
}

// Showing activates the window and sizes it before the call returns, in that
// order, as on the system the game was made for: the activation switches the
// display to the game's mode, and the size that follows is the mode's, so the
// first paint draws at the game's mode and viewport.
void PlatformShowWindowMaximized(PlatformWindow* window) {
    if (window != CoreWindow() || !window->sdl) return;
    const bool fullscreen = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullscreen) SDL_MaximizeWindow(window->sdl);
    SDL_ShowWindow(window->sdl);
    CoreShown();
    SDL_RaiseWindow(window->sdl);
    // Showing activates, also where no window manager hands out the focus.
    SDL_SetWindowInputFocus(window->sdl);
    // Whatever the focus did while the window waited to be shown (a message
    // box came and went) is history: this activation replaces it.
    SDL_PumpEvents();
    SDL_FilterEvents(DropFocusChanges, nullptr);
    if (CoreActivate()) QueueHeldByControllers();
    if (window != CoreWindow() || !window->sdl) return;  // the activation may have closed it
    SettleFullscreenSize(window->sdl);
    CoreDeliver(PM_SIZE, 0, DrawableSize(window));
}

void PlatformMinimizeWindow(PlatformWindow* window) {
    if (window == CoreWindow() && window->sdl) SDL_MinimizeWindow(window->sdl);
}

void PlatformErrorBox(const char* text, const char* caption) {
    // Without a display to show it on, the player still gets the message.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}

// What the window and message core asks of this backend.
bool BackendStartWindows() { return Sdl2StartVideo(); }

bool BackendNextEvent(PlatformMessage* msg) {
    Sdl2SayNotedLastWord();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (TranslateEvent(event, msg)) return true;
    }
    return false;
}

bool BackendMayPaint() { return true; }

void BackendPaintBegins() {}

// Minimised or hidden: sleep until something happens (bounded, so a signal
// that slips between the poll and the wait is seen soon).
void BackendWait(bool) { SDL_WaitEventTimeout(nullptr, 100); }

void BackendMessageTaken(const PlatformMessage& msg) { Sdl2GamepadKeyDelivered(msg.message, msg.wparam); }

void BackendDestroyNative(PlatformWindow* window) {
    if (window->sdl) SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
}

void BackendShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

// The desktop's game shows its end picture as it is: its keys say enough.
void PlatformEndScreenClosable(PlatformWindow*, const char*) {}
