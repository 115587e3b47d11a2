// The web backend's game controllers (web_gamepads.cpp); not part of the
// platform contract.
#pragma once

#include <cstdint>

#include "platform/gamepad_keys.h"

// Reads every controller the browser shows and writes the key messages that
// follow to `out` (room for kGamepadAllKeys); returns how many. While the
// window has no focus they only let go of keys.
int WebGamepadsRead(bool focused, GamepadKey* out);
// A key message the window received, from any source (the views the
// shoulder buttons step from).
void WebGamepadKeyDelivered(uint32_t message, uintptr_t wparam);
