// SDL2 backend, game controllers: SDL's game-controller events turned into
// the key messages of platform/gamepad_keys.h. Not part of the platform
// contract; the window's message loop calls these.
#pragma once

#include <SDL2/SDL.h>

#include "platform/gamepad_keys.h"

// Starts SDL's game controllers (video must be started). False, with a line
// on standard error, when SDL cannot: the game then runs without them.
bool Sdl2StartGamepads();
// A controller plugged in or pulled out, a button or the left stick moved:
// writes the key messages that follow to `out` (room for kGamepadMaxKeys)
// and returns how many; any other event gives none.
int Sdl2GamepadEvent(const SDL_Event& event, bool focused, GamepadKey* out);
// The window got the focus: what the open controllers hold is pressed now.
// `out` has room for kGamepadAllKeys.
int Sdl2GamepadsFocused(GamepadKey* out);
// A message the loop hands the game: its digits are the view the shoulder
// buttons step from.
void Sdl2GamepadKeyDelivered(uint32_t message, uintptr_t wparam);
