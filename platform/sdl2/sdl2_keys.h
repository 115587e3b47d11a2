// Keys as the game knows them: SDL scancodes turned into Windows virtual-key
// codes, and the choice between an ordinary and a system key message.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

// The virtual-key code of a key by its position on the keyboard, so the digit
// row gives '1' to '6' on any layout; 0 for keys the game has no code for.
// The keypad follows NumLock (KMOD_NUM in modifiers): on, its digits; off,
// the keys printed beside them (the arrows, Home, End, ...).
int Sdl2VirtualKey(SDL_Scancode scancode, uint16_t modifiers);
// PM_KEYDOWN/PM_KEYUP, or PM_SYSKEYDOWN/PM_SYSKEYUP for F10, the Alt keys and
// keys pressed while Alt (without Ctrl) is held.
uint32_t Sdl2KeyMessage(bool down, SDL_Scancode scancode, uint16_t modifiers);
