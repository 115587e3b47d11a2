// Game controllers through the real Win32 backend under Wine: XInputGetState
// replaced by a stand-in whose controllers the test plugs in, moves, presses
// and pulls out (Wine has no controller here), the backend's own loop reading
// them, and the key messages the window procedure receives, case by case
// (tests/gamepad/pad_cases.h, the table the SDL2 backend is held to).
#include <windows.h>
#include <xinput.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32/win32_gamepads.h"
#include "tests/gamepad/key_text.h"
#include "tests/gamepad/pad_cases.h"
#include "tests/windows/xinput_pad.h"

namespace {

// ---------------------------------------------------------------------------
// The stand-in for XInput: four slots the test fills.

struct StandInPad {
    bool connected;
    XINPUT_STATE state;
    int reads;
};
StandInPad standIn[XUSER_MAX_COUNT];

DWORD WINAPI StandInGetState(DWORD userIndex, XINPUT_STATE* state) {
    if (userIndex >= XUSER_MAX_COUNT) return ERROR_BAD_ARGUMENTS;
    ++standIn[userIndex].reads;
    if (!standIn[userIndex].connected) return ERROR_DEVICE_NOT_CONNECTED;
    *state = standIn[userIndex].state;
    return ERROR_SUCCESS;
}

// A case's state as XInput gives it: the stick's y counts upwards there.
void SetState(int pad, uint32_t buttons, int16_t x, int16_t y) {
    XINPUT_STATE& state = standIn[pad].state;
    state.dwPacketNumber += 1;
    state.Gamepad = XInputPadOf(buttons, x, y);
}

// ---------------------------------------------------------------------------
// The window and the loop.

std::string received;

intptr_t RecordingProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    AppendKey(&received, message, wparam);
    if (message == PM_PAINT) return 0;  // never validated, as the game does
    return PlatformDefWindowProc(window, message, wparam, lparam);
}

void Pump(double seconds) {
    const int64_t end = PlatformCounter() + static_cast<int64_t>(seconds * PlatformCounterFrequency());
    PlatformMessage msg{};
    while (PlatformCounter() < end && PlatformGetMessage(&msg)) {
        PlatformTranslateMessage(&msg);
        PlatformDispatchMessage(&msg);
        Sleep(1);
    }
}

// Pumps until `done` holds, for `seconds` at most; false when it never did.
// Waits on what the test needs, so a loaded machine only makes it slower.
template <typename Done>
bool PumpUntil(Done done, double seconds) {
    const int64_t end = PlatformCounter() + static_cast<int64_t>(seconds * PlatformCounterFrequency());
    PlatformMessage msg{};
    while (!done()) {
        if (PlatformCounter() >= end || !PlatformGetMessage(&msg)) return done();
        PlatformTranslateMessage(&msg);
        PlatformDispatchMessage(&msg);
        Sleep(1);
    }
    return true;
}

// No key message waits in the queue: what the backend posted has been handled.
bool NoKeyMessageQueued() {
    MSG m;
    return !PeekMessageW(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
}

// A digit on the keyboard, pressed and let go, as the system posts the keys.
void PressDigit(HWND window, char digit) {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(digit, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, static_cast<WPARAM>(digit), scan | 1);
    PostMessageW(window, WM_KEYUP, static_cast<WPARAM>(digit), static_cast<LPARAM>(0xC0000001u) | scan);
}

class Win32Gamepads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(PlatformRegisterWindowClass("GamepadClass", RecordingProc));
    }
    void SetUp() override {
        for (StandInPad& pad : standIn) pad = StandInPad{};
        Win32UseXInput(StandInGetState);
        window = PlatformCreateWindow("GamepadClass", "Gamepad keys", 10, 10, 320, 240);
        ASSERT_NE(window, nullptr);
        PlatformShowWindowMaximized(window);
        PumpUntil([this] { return GetForegroundWindow() == Hwnd(); }, 20);
        ASSERT_EQ(GetForegroundWindow(), Hwnd()) << "the window did not come to the front";
        Pump(0.2);
        received.clear();
    }
    void TearDown() override {
        Win32UseXInput(nullptr);
        if (window) DestroyWindow(Hwnd());
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    HWND Hwnd() const { return reinterpret_cast<HWND>(window); }

    // Does the step, then pumps until the backend has read the controller
    // twice since (so it has seen the step; an empty slot is looked at once
    // a second) and handled every key message that followed.
    void Play(const PadStep& step) {
        const int reads = standIn[step.pad].reads;
        switch (step.action) {
        case kPlugIn:
            SetState(step.pad, step.buttons, step.x, step.y);
            standIn[step.pad].connected = true;
            break;
        case kHold: SetState(step.pad, step.buttons, step.x, step.y); break;
        case kPullOut: standIn[step.pad].connected = false; break;
        case kKeyboard:
            PressDigit(Hwnd(), static_cast<char>(step.buttons));
            EXPECT_TRUE(PumpUntil(NoKeyMessageQueued, 20)) << "the digit's keys were never handled";
            return;
        }
        const bool seen = PumpUntil(
            [&] { return standIn[step.pad].reads >= reads + 2 && NoKeyMessageQueued(); }, 20);
        EXPECT_TRUE(seen) << "controller " << step.pad << " was not read again within 20 s";
    }

    PlatformWindow* window = nullptr;
};

TEST_F(Win32Gamepads, EveryCaseOfTheTableGivesItsKeys) {
    for (const PadCase& c : PadCases()) {
        for (size_t i = 0; i < c.steps.size(); ++i) {
            received.clear();
            Play(c.steps[i]);
            EXPECT_EQ(SortedKeys(received), SortedKeys(c.steps[i].keys)) << c.name << ", step " << i;
        }
    }
}

TEST_F(Win32Gamepads, AwayFromTheGameAControllerLetsGoButPressesNothingUntilTheFocusIsBack) {
    Play(PlugIn());
    Play(Hold(kPadDown, "+Down"));
    EXPECT_EQ(received, "+Down");
    HWND other = CreateWindowExW(0, L"STATIC", L"Another program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    PumpUntil([this] { return GetForegroundWindow() != Hwnd(); }, 20);
    ASSERT_NE(GetForegroundWindow(), Hwnd());
    Play(HoldOn(0, kPadEast, -32768, 0, ""));  // down let go, B and left pressed
    Play(Hold(kPadEast, ""));
    EXPECT_EQ(received, "+Down -Down") << "away from the game, only letting go counts";
    SetForegroundWindow(Hwnd());
    PumpUntil([this] { return GetForegroundWindow() == Hwnd(); }, 20);
    ASSERT_EQ(GetForegroundWindow(), Hwnd());
    const int reads = standIn[0].reads;
    PumpUntil([&] { return standIn[0].reads >= reads + 2 && NoKeyMessageQueued(); }, 20);
    EXPECT_EQ(received, "+Down -Down +Escape") << "what is held when the focus comes back is pressed";
    Play(Hold(0, "-Escape"));
    Play(PullOut());
    EXPECT_EQ(received, "+Down -Down +Escape -Escape");
    DestroyWindow(other);
}

TEST_F(Win32Gamepads, AConnectedControllerIsReadEveryFewMillisecondsAnEmptySlotOnceASecond) {
    Play(PlugIn(0));
    for (StandInPad& pad : standIn) pad.reads = 0;
    Pump(1.5);
    EXPECT_GE(standIn[0].reads, 60) << "the controller plugged in was read too seldom";
    EXPECT_LE(standIn[0].reads, 190) << "the controller plugged in was read more often than it reports";
    for (int i = 1; i < XUSER_MAX_COUNT; ++i) {
        EXPECT_GE(standIn[i].reads, 1) << "empty slot " << i << " never looked at";
        EXPECT_LE(standIn[i].reads, 2) << "empty slot " << i << " looked at too often";
    }
}

}  // namespace
