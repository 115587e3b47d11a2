// Win32 backend, game controllers, through XInput: the four controller slots
// of XInputGetState, read from the message loop, their states turned into key
// messages (platform/gamepad_keys.h) that are posted to the game's window like
// the keyboard's, so they reach the window procedure through the same loop.
//
// XInput is loaded when first wanted, xinput1_4.dll (Windows 8 and later) or
// else xinput9_1_0.dll (every Windows since Vista); without either there is
// no controller and the game plays on the keyboard. The DLLs are looked up
// the usual way, the game's own folder first, so an XInput wrapper a player
// puts beside the game (to use a controller XInput does not know) works.
//
// How often: a connected controller is read every 8 ms, the rate at which an
// XInput controller reports over USB, so nothing it sends is missed; an empty
// slot once a second, since asking an empty slot is slow (it looks for new
// devices) and a controller plugged in is then in play within a second.
//
// Depends on XInput, loaded at run time.
#include "platform/win32/win32_gamepads.h"

#include <initializer_list>

#include "platform/gamepad_keys.h"
#include "platform/platform.h"

namespace {

constexpr DWORD kSlots = XUSER_MAX_COUNT;  // 4
constexpr double kConnectedPeriod = 0.008;
constexpr double kEmptyPeriod = 1.0;

struct XInputSlot {
    bool connected;
    double nextRead;  // seconds on the performance counter
};

struct ButtonRow {
    WORD xinput;
    uint32_t bit;
};

constexpr ButtonRow kButtons[] = {
    {XINPUT_GAMEPAD_DPAD_UP, kPadUp},       {XINPUT_GAMEPAD_DPAD_DOWN, kPadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, kPadLeft},   {XINPUT_GAMEPAD_DPAD_RIGHT, kPadRight},
    {XINPUT_GAMEPAD_A, kPadSouth},          {XINPUT_GAMEPAD_B, kPadEast},
    {XINPUT_GAMEPAD_START, kPadStart},      {XINPUT_GAMEPAD_BACK, kPadBack},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, kPadLeftShoulder},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, kPadRightShoulder},
};

XInputSlot slots[kSlots];
GamepadKeys translator;
Win32XInputGetState getState = nullptr;
bool loadTried = false;

double Seconds() {
    return static_cast<double>(PlatformCounter()) / static_cast<double>(PlatformCounterFrequency());
}

Win32XInputGetState LoadXInput() {
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        HMODULE module = LoadLibraryW(name);
        if (!module) continue;
        FARPROC found = GetProcAddress(module, "XInputGetState");
        if (found) return reinterpret_cast<Win32XInputGetState>(reinterpret_cast<void*>(found));
        FreeLibrary(module);
    }
    return nullptr;
}

Win32XInputGetState XInput() {
    if (!getState && !loadTried) {
        loadTried = true;
        getState = LoadXInput();
    }
    return getState;
}

// XInput's stick counts up towards the top; the translator's y runs downwards.
GamepadState StateOf(const XINPUT_GAMEPAD& pad) {
    GamepadState state{};
    for (const ButtonRow& row : kButtons) {
        if (pad.wButtons & row.xinput) state.buttons |= row.bit;
    }
    state.stickX = pad.sThumbLX;
    state.stickY = -static_cast<int32_t>(pad.sThumbLY);
    return state;
}

// A key message as the keyboard's would come: repeat count 1 and the key's
// scan code; the arrows are extended keys; a key-up has its two top bits set.
LPARAM KeyParameter(const GamepadKey& key) {
    const UINT scanCode = MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_VSC);
    const bool arrow = key.virtualKey >= VK_LEFT && key.virtualKey <= VK_DOWN;
    uint32_t bits = 1u | ((scanCode & 0xFFu) << 16) | (arrow ? 1u << 24 : 0u);
    if (key.message == WM_KEYUP) bits |= 0xC0000000u;
    return static_cast<LPARAM>(static_cast<int32_t>(bits));
}

void Read(DWORD slot, Win32XInputGetState get, HWND window, bool focused) {
    XINPUT_STATE state{};
    GamepadKey keys[kGamepadMaxKeys];
    int n = 0;
    if (get(slot, &state) == ERROR_SUCCESS) {
        slots[slot].connected = true;
        n = translator.Update(static_cast<int>(slot), StateOf(state.Gamepad), focused, keys);
    } else if (slots[slot].connected) {
        slots[slot].connected = false;
        n = translator.Unplug(static_cast<int>(slot), keys);
    }
    for (int i = 0; i < n; ++i) PostMessageW(window, keys[i].message, keys[i].virtualKey, KeyParameter(keys[i]));
}

}  // namespace

void Win32UseXInput(Win32XInputGetState standIn) {
    getState = standIn;
    loadTried = standIn != nullptr;
    for (XInputSlot& slot : slots) slot.nextRead = 0.0;
}

DWORD Win32PollGamepads(HWND window) {
    Win32XInputGetState get = XInput();
    if (!get || !window || !IsWindow(window)) return INFINITE;
    const bool focused = GetForegroundWindow() == window;
    const double now = Seconds();
    double next = now + kEmptyPeriod;
    for (DWORD i = 0; i < kSlots; ++i) {
        if (now >= slots[i].nextRead) {
            Read(i, get, window, focused);
            slots[i].nextRead = now + (slots[i].connected ? kConnectedPeriod : kEmptyPeriod);
        }
        if (slots[i].nextRead < next) next = slots[i].nextRead;
    }
    return static_cast<DWORD>((next - now) * 1000.0) + 1;
}

void Win32GamepadKeyDelivered(UINT message, WPARAM wparam) {
    translator.KeyDelivered(message, wparam);
}
