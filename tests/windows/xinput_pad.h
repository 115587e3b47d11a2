// A controller's state in XInput's form, from the bits of the controller
// tables (platform/gamepad_keys.h, tests/gamepad/pad_cases.h) and the stick
// as the translator counts it. For the backend's test and the stand-in DLL.
#pragma once

#include <windows.h>
#include <xinput.h>

#include <cstdint>

#include "tests/gamepad/pad_cases.h"

struct XInputPadButton {
    uint32_t bit;
    WORD xinput;
};

constexpr XInputPadButton kXInputPadButtons[] = {
    {kPadUp, XINPUT_GAMEPAD_DPAD_UP},       {kPadDown, XINPUT_GAMEPAD_DPAD_DOWN},
    {kPadLeft, XINPUT_GAMEPAD_DPAD_LEFT},   {kPadRight, XINPUT_GAMEPAD_DPAD_RIGHT},
    {kPadSouth, XINPUT_GAMEPAD_A},          {kPadEast, XINPUT_GAMEPAD_B},
    {kPadStart, XINPUT_GAMEPAD_START},      {kPadBack, XINPUT_GAMEPAD_BACK},
    {kPadLeftShoulder, XINPUT_GAMEPAD_LEFT_SHOULDER},
    {kPadRightShoulder, XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {kCaseX, XINPUT_GAMEPAD_X},             {kCaseY, XINPUT_GAMEPAD_Y},
    {kCaseStickClick, XINPUT_GAMEPAD_LEFT_THUMB},
};

inline SHORT XInputAxis(int value) {
    return static_cast<SHORT>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

// Buttons as bits, the stick's x and y with y counting downwards; XInput's y
// counts upwards.
inline XINPUT_GAMEPAD XInputPadOf(uint32_t buttons, int x, int y) {
    XINPUT_GAMEPAD pad{};
    for (const XInputPadButton& b : kXInputPadButtons) {
        if (buttons & b.bit) pad.wButtons |= b.xinput;
    }
    pad.sThumbLX = XInputAxis(x);
    pad.sThumbLY = XInputAxis(-y);
    return pad;
}
