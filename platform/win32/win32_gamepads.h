// Win32 backend, game controllers: XInput's controllers read from the message
// loop and posted to the game's window as the key messages of
// platform/gamepad_keys.h. Not part of the platform contract.
#pragma once

#include <windows.h>
#include <xinput.h>

#include <cstdint>

using Win32XInputGetState = DWORD(WINAPI*)(DWORD userIndex, XINPUT_STATE* state);

// Puts a stand-in for XInputGetState in XInput's place (tests, where no
// controller is plugged in); null goes back to XInput itself. Every
// controller is read again at the next call of Win32PollGamepads.
void Win32UseXInput(Win32XInputGetState getState);
// Reads the controllers that are due and posts the key messages that follow
// to `window`. Returns the milliseconds until the next reading is due
// (INFINITE with no XInput or no window).
DWORD Win32PollGamepads(HWND window);
// A message the loop hands the game: its digits are the view the shoulder
// buttons step from.
void Win32GamepadKeyDelivered(UINT message, WPARAM wparam);
