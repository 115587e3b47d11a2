// The window and message core of the backends whose system has no window
// procedure of its own (SDL2, the browser): the one registered class and its
// window procedure, the one window and its flags, the queues of posted and
// input messages, the quit message, the message loop in the order platform.h
// states, dispatch, the default window procedure and the cursor's counter.
// These platform.h calls are defined here, once.
//
// A backend keeps its native window and turns its system's events into
// messages. It tells the core what happened through the Core calls, and
// answers the Backend calls at the end of this header, which each backend
// using the core defines (chosen at link time, as the backends are).
// Limits: one window class and one window at a time.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The window's state as the message loop and the default procedure see it.
struct WindowFlags {
    bool invalid;  // the update region: a paint is due while visible
    bool visible;
    bool minimized;
    bool active;
};

// ---------------------------------------------------------------------------
// What the core offers its backend.

// The live window, or null before creation and after destruction.
PlatformWindow* CoreWindow();
// The live window's flags (those of no window when there is none).
WindowFlags& CoreFlags();
// A message for the live window.
PlatformMessage CoreMessage(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
// Hands a message to the window procedure now; 0 without a live window.
intptr_t CoreDeliver(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);

// Creation, in three steps around the backend's own: whether a window of
// this class may be made now (registered, none live); `window` becoming the
// live one with fresh flags; then its creation message, false (and no live
// window) when the procedure refused it. CoreAbandon lets go of a window
// whose native side failed before its creation message.
bool CoreMayCreate(const char* className);
void CoreAdopt(PlatformWindow* window);
bool CoreCreated();
void CoreAbandon();

// Showing marks the window visible, restored and invalid.
void CoreShown();
// The window activated without a click when it is not active yet (showing
// activates); true when the activation message went out now.
bool CoreActivate();
// A change of the focus as the system told it: the activation message (how:
// PA_ACTIVE or PA_CLICKACTIVE; ignored when lost) when the window's state
// really changed, false when it had that state already.
bool CoreFocusChanged(bool gained, uintptr_t how, PlatformMessage* msg);

// Input the system gave in a burst (a controller's keys): queued behind any
// input already waiting; CoreTakeInput hands out the first.
void CoreQueueInput(uint32_t message, uintptr_t wparam, intptr_t lparam = 0);
bool CoreTakeInput(PlatformMessage* msg);

// ---------------------------------------------------------------------------
// What each backend using the core defines.

// Starts what windows need (the display); false when there is none.
bool BackendStartWindows();
// The system's next event as a message; false when none waits.
bool BackendNextEvent(PlatformMessage* msg);
// Whether a paint may be handed out now (the browser: one frame a turn).
bool BackendMayPaint();
// A paint is about to reach the window procedure.
void BackendPaintBegins();
// Waits for the system: for its next frame when a paint is due, otherwise
// until an event comes (bounded, so nothing waits long unseen).
void BackendWait(bool paintDue);
// Every message the loop hands out, as it goes (the controllers count the
// keys the game was given).
void BackendMessageTaken(const PlatformMessage& msg);
// The window is destroyed: its native side goes.
void BackendDestroyNative(PlatformWindow* window);
// The cursor shows or hides over the window.
void BackendShowCursor(bool show);
