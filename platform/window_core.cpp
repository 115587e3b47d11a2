// The window and message core (window_core.h): the class, the window, its
// flags, the queues and the loop shared by the SDL2 and browser backends.
#include "platform/window_core.h"

#include <deque>
#include <string>

#include "platform/virtual_keys.h"

namespace {

// Feeds a game loop one message at a time and routes each to the registered window procedure.
// PlatformGetMessage pulls from the queues and the backend through NextMessage,
// PlatformDispatchMessage passes the result to CoreDeliver, and PlatformDefWindowProc supplies the
// closing and paint bookkeeping. All share one window, its flags and the queues, with no locking.
// A class must be registered before CoreMayCreate agrees; CoreAdopt then comes before CoreCreated
// or CoreAbandon.
struct MessageQueue {
    std::deque<PlatformMessage> posted;
    std::deque<PlatformMessage> input;  // a burst of the system's input, after its first message
    bool quitPending = false;
    int quitCode = 0;
};

PlatformWindowProc windowProc = nullptr;
std::string windowClassName;
PlatformWindow* liveWindow = nullptr;
WindowFlags flags{};
MessageQueue queue;
int cursorCounter = 0;  // the cursor shows while this is 0 or more

// The first message of a queue, taken out of it; false when it is empty.
bool TakeFront(std::deque<PlatformMessage>& from, PlatformMessage* msg) {
    if (from.empty()) return false;
    *msg = from.front();
    from.pop_front();
    return true;
}

bool PaintDue() { return liveWindow && flags.invalid && flags.visible && !flags.minimized; }

// Closing destroys the window: it loses the activation first, then is destroyed.
void DestroyWindow(PlatformWindow* window) {
    if (window != liveWindow) return;
    if (flags.active) {
        // Cleared before delivery, so a focus loss reported later finds the state unchanged and
        // yields no second message.
        flags.active = false;
        CoreDeliver(PM_ACTIVATE, PA_INACTIVE, 0);
    }
    // Sent while liveWindow is still set, because CoreDeliver drops everything without one.
    CoreDeliver(PM_DESTROY, 0, 0);
    BackendDestroyNative(window);
    liveWindow = nullptr;
}

// The order platform.h gives: posted, input, the quit, a paint.
bool NextMessage(PlatformMessage* msg) {
    for (;;) {
        // Short-circuiting asks the backend only when both queues are empty, so a queued burst
        // stays ahead of newer events.
        if (TakeFront(queue.posted, msg) || TakeFront(queue.input, msg) || BackendNextEvent(msg))
            return true;
        if (queue.quitPending) {
            // The quit is handed out once; a further call would go on to wait.
            queue.quitPending = false;
            *msg = PlatformMessage{nullptr, PM_QUIT, static_cast<uintptr_t>(queue.quitCode), 0};
            return false;
        }
        if (PaintDue() && BackendMayPaint()) {
            BackendPaintBegins();
            *msg = CoreMessage(PM_PAINT);
            return true;
        }
        // A paint still due here is one BackendMayPaint held back.
        BackendWait(PaintDue());
    }
}

}  // namespace

PlatformWindow* CoreWindow() { return liveWindow; }

WindowFlags& CoreFlags() { return flags; }

PlatformMessage CoreMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return PlatformMessage{liveWindow, message, wparam, lparam};
}

intptr_t CoreDeliver(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!windowProc || !liveWindow) return 0;
    return windowProc(liveWindow, message, wparam, lparam);
}

bool CoreMayCreate(const char* className) {
    return windowProc && windowClassName == className && !liveWindow;
}

void CoreAdopt(PlatformWindow* window) {
    liveWindow = window;
    flags = WindowFlags{};
}

bool CoreCreated() {
    // Only -1 refuses the window; 0 or any other result keeps it.
    if (CoreDeliver(PM_CREATE, 0, 0) != -1) return true;
    liveWindow = nullptr;
    return false;
}

void CoreAbandon() { liveWindow = nullptr; }

void CoreShown() {
    flags.visible = true;
    flags.minimized = false;
    flags.invalid = true;
}

bool CoreActivate() {
    if (!liveWindow || flags.active) return false;
    flags.active = true;
    CoreDeliver(PM_ACTIVATE, PA_ACTIVE, 0);
    return true;
}

bool CoreFocusChanged(bool gained, uintptr_t how, PlatformMessage* msg) {
    if (!liveWindow || flags.active == gained) return false;
    // The flag changes now, but the message is returned for the loop to dispatch, unlike
    // CoreActivate, which delivers at once.
    flags.active = gained;
    *msg = CoreMessage(PM_ACTIVATE, gained ? how : static_cast<uintptr_t>(PA_INACTIVE));
    return true;
}

void CoreQueueInput(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (liveWindow) queue.input.push_back(CoreMessage(message, wparam, lparam));
}

bool CoreTakeInput(PlatformMessage* msg) { return TakeFront(queue.input, msg); }

bool PlatformRegisterWindowClass(const char* className, PlatformWindowProc proc) {
    if (!proc || !BackendStartWindows()) return false;
    windowClassName = className;
    windowProc = proc;
    return true;
}

void PlatformUpdateWindow(PlatformWindow* window) {
    // This paint overtakes whatever is queued and does not ask BackendMayPaint.
    if (window != liveWindow || !PaintDue()) return;
    BackendPaintBegins();
    CoreDeliver(PM_PAINT, 0, 0);
}

void PlatformInvalidateWindow(PlatformWindow* window) {
    if (window == liveWindow) flags.invalid = true;
}

void PlatformShowCursor(bool show) {
    // Calls nest: from 0, two hides give -2, one show gives -1 and the cursor stays hidden until a
    // second show reaches 0.
    cursorCounter += show ? 1 : -1;
    BackendShowCursor(cursorCounter >= 0);
}

bool PlatformGetMessage(PlatformMessage* msg) {
    const bool more = NextMessage(msg);
    BackendMessageTaken(*msg);
    return more;
}

void PlatformTranslateMessage(const PlatformMessage*) {}

intptr_t PlatformDispatchMessage(const PlatformMessage* msg) {
    // Drops the quit message, whose window is null, and messages left over from a destroyed
    // window.
    if (!msg->window || msg->window != liveWindow) return 0;
    return CoreDeliver(msg->message, msg->wparam, msg->lparam);
}

intptr_t PlatformDefWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t) {
    if (window != liveWindow) return 0;
    switch (message) {
    case PM_CLOSE: DestroyWindow(window); break;
    // Nothing else here clears the flag after a paint, so a procedure that keeps PM_PAINT to
    // itself is sent it again.
    case PM_PAINT: flags.invalid = false; break;
    case PM_SYSKEYDOWN:
        // Posted, not handled here, so the window procedure sees PM_CLOSE first and can keep the
        // window open.
        if (wparam == VK_CODE_F4) PlatformPostMessage(window, PM_CLOSE, 0, 0);  // Alt+F4
        break;
    default: break;
    }
    return 0;
}

void PlatformPostMessage(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    queue.posted.push_back(PlatformMessage{window, message, wparam, lparam});
}

void PlatformPostQuitMessage(int exitCode) {
    // Messages already waiting still go out first; a repeated call before then just replaces the
    // exit code.
    queue.quitPending = true;
    queue.quitCode = exitCode;
}
