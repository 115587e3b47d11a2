// Recording fake of the platform layer. Backs every call of platform.h with
// plain data in FakePlatform, so that tests can drive the game's code paths
// (start-up, window events, display modes, sound requests) without a window,
// a display or an audio device, and then read what the game asked for.
#include "platform/fake/platform_fake.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

// One static object of each of these three types serves as the handle, so callers can do no more
// than pass the pointer on or compare it with null.
struct PlatformWindow {
    int id;
};
struct PlatformDC {
    int id;
};
struct PlatformGLContext {
    int id;
};

namespace {

// Every function below reads or writes this one record, so its answers depend on what earlier
// calls and the test have left in it.
FakePlatform state;
PlatformWindow theWindow{1};
PlatformDC theDC{1};
PlatformGLContext theContext{1};

// The attribute makes the compiler check each call's arguments against its format. It needs a
// declaration of its own, since GCC refuses it on a definition.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...) {
    // vsnprintf cuts a longer line to 255 characters, so compare long file names or messages
    // through sounds and errorBoxes, which keep the whole text.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    state.calls.emplace_back(line);
}

// What the backends check: each field the record names, against the modes
// offered at the desktop's depth.
bool ModeOffered(const DisplayMode& mode) {
    // The depth is checked once, outside the loop, because an offered mode carries only a width
    // and a height.
    if ((mode.fields & DM_FIELD_BITSPERPEL) && mode.bitsPerPel != state.desktopMode.bitsPerPel) return false;
    for (const auto& offered : state.offeredModes) {
        if ((mode.fields & DM_FIELD_PELSWIDTH) && static_cast<uint32_t>(offered.first) != mode.pelsWidth)
            continue;
        if ((mode.fields & DM_FIELD_PELSHEIGHT) && static_cast<uint32_t>(offered.second) != mode.pelsHeight)
            continue;
        return true;
    }
    return false;
}

// The way back takes the desktop's own record, or one that names nothing.
bool IsDesktopRecord(const DisplayMode& mode) {
    const DisplayMode& desktop = state.desktopMode;
    // Without the fields == 0 case all three values must match, whichever of them the fields mark
    // as named.
    return mode.fields == 0 || (mode.pelsWidth == desktop.pelsWidth && mode.pelsHeight == desktop.pelsHeight &&
                                mode.bitsPerPel == desktop.bitsPerPel);
}

}  // namespace

FakePlatform& Fake() { return state; }

// Assigns into the same object, so a reference taken from Fake() stays valid, while the window
// procedure, the queue and the failure switches go back to their initial values.
void FakeReset() { state = FakePlatform{}; }

void FakeFatalEnd() {
    if (state.lastWord) state.lastWord();
}

void FakeAdvanceSeconds(double seconds) {
    // Rounds to the nearest tick: at a frequency of 1000, 0.0166 seconds adds 17. The wall clock
    // in timeSeconds does not move with it.
    state.counter += static_cast<int64_t>(std::llround(seconds * static_cast<double>(state.frequency)));
}

// Calls the procedure directly, past the queue. Before a window exists it passes theWindow, so the
// procedure still gets a handle that is not null.
intptr_t FakeSend(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!state.windowProc) return 0;
    return state.windowProc(state.window ? state.window : &theWindow, message, wparam, lparam);
}

int64_t PlatformCounterFrequency() { return state.frequency; }
int64_t PlatformCounter() { return state.counter; }
int64_t PlatformTimeSeconds() { return state.timeSeconds; }

int PlatformPlaySoundAsync(const char* fileName) {
    state.sounds.emplace_back(fileName);
    Record("PlaySound %s", fileName);
    return 1;
}

void PlatformErrorBox(const char* text, const char* caption) {
    state.errorBoxes.push_back({text, caption});
    Record("ErrorBox %s | %s", caption, text);
}

// A question that changes nothing, so it stays out of the call log.
const char* PlatformPreferredLanguage() { return state.preferredLanguage.c_str(); }

bool PlatformRegisterWindowClass(const char* className, PlatformWindowProc proc) {
    Record("RegisterWindowClass %s", className);
    // Recorded before the refusal, so a failed attempt shows in the log too, and an earlier
    // procedure stays in place.
    if (state.registerClassFails) return false;
    state.windowProc = proc;
    return true;
}

PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int x, int y,
                                     int width, int height) {
    Record("CreateWindow %s %s %d %d %d %d", className, title, x, y, width, height);
    if (state.createWindowFails || !state.windowProc) return nullptr;
    // Set before PM_CREATE, so that calls the procedure makes while handling it already find the
    // window. An answer of -1 takes it back.
    state.window = &theWindow;
    if (state.windowProc(state.window, PM_CREATE, 0, 0) == -1) {
        state.window = nullptr;
        return nullptr;
    }
    // Height in the upper 16 bits, width in the lower: 800 x 600 travels as 0x02580320.
    state.windowProc(state.window, PM_SIZE, 0,
                     static_cast<intptr_t>((static_cast<uint32_t>(height) << 16) |
                                           (static_cast<uint32_t>(width) & 0xFFFF)));
    return state.window;
}

void PlatformRaiseWindow(PlatformWindow*) { Record("RaiseWindow"); }

void PlatformShowWindowMaximized(PlatformWindow*) {
    Record("ShowWindowMaximized");
    state.windowVisible = true;
    state.windowMinimized = false;
    state.windowInvalid = true;
    FakeSend(PM_ACTIVATE, PA_ACTIVE, 0);
    // The size reported is that of the last record passed to PlatformChangeDisplayMode, or the
    // desktop's when there was none.
    const DisplayMode& shown = state.modeChanges.empty() ? state.desktopMode : state.modeChanges.back();
    FakeSend(PM_SIZE, 0,
             static_cast<intptr_t>((shown.pelsHeight << 16) | (shown.pelsWidth & 0xFFFF)));
}

void PlatformMinimizeWindow(PlatformWindow*) {
    Record("MinimizeWindow");
    state.windowMinimized = true;
}

void PlatformUpdateWindow(PlatformWindow*) {
    Record("UpdateWindow");
    // This paint goes straight to the procedure and costs nothing of paintBudget.
    if (state.windowInvalid) FakeSend(PM_PAINT);
}

void PlatformInvalidateWindow(PlatformWindow*) {
    Record("InvalidateWindow");
    state.windowInvalid = true;
}

void PlatformShowCursor(bool show) {
    Record("ShowCursor %d", show ? 1 : 0);
    state.cursorCount += show ? 1 : -1;
}

void PlatformEndScreenClosable(PlatformWindow*, const char* line) {
    Record("EndScreenClosable %s", line ? line : "");
}

bool PlatformGetMessage(PlatformMessage* msg) {
    // Posted messages come first, then a requested quit, then paints, so whatever was posted is
    // handled before the loop ends.
    if (!state.posted.empty()) {
        *msg = state.posted.front();
        state.posted.erase(state.posted.begin());
    } else if (state.quitPosted) {
        *msg = {nullptr, PM_QUIT, static_cast<uintptr_t>(state.quitCode), 0};
        state.quitPosted = false;
    } else if (state.window && state.windowInvalid && state.paintBudget > 0) {
        // The budget bounds the paints of a window that stays invalid: with 3 left, three PM_PAINT
        // come, then PM_QUIT with code 0, and the game's loop ends by itself.
        --state.paintBudget;
        *msg = {state.window, PM_PAINT, 0, 0};
    } else {
        *msg = {nullptr, PM_QUIT, 0, 0};
    }
    return msg->message != PM_QUIT;
}

void PlatformTranslateMessage(const PlatformMessage*) {}

intptr_t PlatformDispatchMessage(const PlatformMessage* msg) {
    if (!state.windowProc || !msg->window) return 0;
    return state.windowProc(msg->window, msg->message, msg->wparam, msg->lparam);
}

intptr_t PlatformDefWindowProc(PlatformWindow* window, uint32_t message, uintptr_t, intptr_t) {
    Record("DefWindowProc 0x%04x", message);
    if (message == PM_CLOSE && window && state.windowProc) {
        // Destroying the window deactivates it first, then destroys it.
        state.windowProc(window, PM_ACTIVATE, PA_INACTIVE, 0);
        state.windowProc(window, PM_DESTROY, 0, 0);
        // Cleared only after PM_DESTROY, so the procedure can still use the window while it cleans
        // up.
        state.window = nullptr;
    }
    return 0;
}

void PlatformPostMessage(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam) {
    Record("PostMessage 0x%04x", message);
    state.posted.push_back({window, message, wparam, lparam});
}

void PlatformPostQuitMessage(int exitCode) {
    Record("PostQuitMessage %d", exitCode);
    // A flag and not a queued message, so even messages posted after this call are delivered
    // before PM_QUIT.
    state.quitPosted = true;
    state.quitCode = exitCode;
}

PlatformDC* PlatformGetDC(PlatformWindow*) {
    Record("GetDC");
    return &theDC;
}

void PlatformReleaseDC(PlatformWindow*, PlatformDC*) { Record("ReleaseDC"); }

int PlatformChoosePixelFormat(PlatformDC*, const PixelFormatDescriptor* pfd) {
    Record("ChoosePixelFormat colorBits=%u depthBits=%u flags=0x%x", pfd->colorBits,
           pfd->depthBits, pfd->flags);
    return 1;
}

bool PlatformSetPixelFormat(PlatformDC*, int format, const PixelFormatDescriptor*) {
    Record("SetPixelFormat %d", format);
    return true;
}

PlatformGLContext* PlatformCreateGLContext(PlatformDC*) {
    Record("CreateGLContext");
    return state.createContextFails ? nullptr : &theContext;
}

bool PlatformMakeCurrent(PlatformDC* dc, PlatformGLContext* context) {
    Record("MakeCurrent %s", context ? "context" : "none");
    // makeCurrentFails touches only the binding of a context; releasing it with null succeeds, so
    // shutdown can be tested after a failed start.
    if (context && (state.makeCurrentFails || !dc)) return false;
    return true;
}

void PlatformDeleteGLContext(PlatformGLContext*) { Record("DeleteGLContext"); }

void PlatformSwapBuffers(PlatformDC*) { Record("SwapBuffers"); }

bool PlatformReadDesktopMode(DisplayMode* mode) {
    Record("ReadDesktopMode");
    // On failure the caller's record is left untouched.
    if (state.readDesktopModeFails) return false;
    *mode = state.desktopMode;
    return true;
}

void PlatformOnFatalEnd(void (*lastWord)()) {
    Record("OnFatalEnd %s", lastWord ? "set" : "none");
    state.lastWord = lastWord;
}

int32_t PlatformChangeDisplayMode(const DisplayMode* mode, uint32_t flags) {
    Record("ChangeDisplayMode %ux%u@%u flags=%u", mode->pelsWidth, mode->pelsHeight,
           mode->bitsPerPel, flags);
    // Stored before the verdict, so tests see refused requests as well.
    state.modeChanges.push_back(*mode);
    // The flag picks the rule: with a 1024 x 768 desktop, an offered 640 x 480 at the desktop's
    // depth passes with it, but without it only the desktop's own record or an empty one does.
    const bool ok = (flags & CDS_FLAG_FULLSCREEN) ? ModeOffered(*mode)
                                                  : !state.returnToDesktopFails && IsDesktopRecord(*mode);
    return ok ? DISP_CHANGE_OK : DISP_CHANGE_FAILED_MODE;
}
