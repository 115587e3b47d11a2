// Keys as the game knows them in the browser: KeyboardEvent.code (the key's
// position on the board, whatever the layout prints on it) turned into a
// Windows virtual-key code, and the choice between an ordinary and a system
// key message. Plain C++, so the tables are tested natively too.
#pragma once

#include <cstdint>

// The virtual-key code of the key with this KeyboardEvent.code, so the digit
// row gives '1' to '6' on any layout; 0 for keys the game has no code for.
int WebVirtualKey(const char* code);
// PM_KEYDOWN/PM_KEYUP, or PM_SYSKEYDOWN/PM_SYSKEYUP for F10, the Alt keys and
// keys pressed while Alt (without Ctrl) is held.
uint32_t WebKeyMessage(bool down, int virtualKey, bool altHeld, bool ctrlHeld);
