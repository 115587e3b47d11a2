// Controls and records of the recording fake platform, for tests and tools.
// The fake keeps every call in a log, lets a test set the clock and choose what
// the display, the pixel format and the GL context calls answer, and queues
// messages for the message loop. It opens no window and plays no sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

struct FakeErrorBox {
    std::string text;
    std::string caption;
};

struct FakePlatform {
    // Clock.
    int64_t frequency = 1000000000;  // ticks per second
    int64_t counter = 0;
    int64_t timeSeconds = 0;

    // What the platform answers.
    bool registerClassFails = false;
    bool createWindowFails = false;
    bool createContextFails = false;
    bool makeCurrentFails = false;
    bool readDesktopModeFails = false;
    bool returnToDesktopFails = false;  // a change without the full-screen flag is refused
    DisplayMode desktopMode{148, 0, DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT,
                            32, 1280, 1024, 60};
    // Modes the display offers (width, height), all at the desktop's colour
    // depth; a change to any other size or depth fails.
    std::vector<std::pair<int, int>> offeredModes = {
        {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}};
    int cursorCount = 0;  // ShowCursor's display counter
    std::string preferredLanguage;  // what PlatformPreferredLanguage answers; empty: none

    // Records.
    std::vector<std::string> calls;          // one line per platform call, in order
    std::vector<std::string> sounds;         // file names passed to the sound player
    std::vector<FakeErrorBox> errorBoxes;    // message boxes shown
    std::vector<PlatformMessage> posted;     // messages posted, not yet fetched
    std::vector<DisplayMode> modeChanges;    // successful and failed requests alike
    bool quitPosted = false;
    int quitCode = 0;
    PlatformWindowProc windowProc = nullptr;
    void (*lastWord)() = nullptr;  // what PlatformOnFatalEnd was given; FakeFatalEnd runs it
    PlatformWindow* window = nullptr;
    bool windowInvalid = false;
    bool windowMinimized = false;
    bool windowVisible = false;
    // The message loop yields a paint for an invalid window at most this many
    // times before it ends the loop as if the quit message had come (0: never).
    int paintBudget = 0;
};

// The fake's state; FakeReset returns it to the defaults above.
FakePlatform& Fake();
void FakeReset();
// A crash as the fake's program would have it: runs the last word, if any.
void FakeFatalEnd();
// Advances the counter by the given seconds (rounded to whole ticks).
void FakeAdvanceSeconds(double seconds);
// Delivers a message to the window procedure as the platform would.
intptr_t FakeSend(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
