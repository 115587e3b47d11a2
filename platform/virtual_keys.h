// Virtual-key codes: the numbers that PM_KEYDOWN and PM_KEYUP carry in
// wparam, named once for the backends that translate their system's keys,
// the controller translator and the game. The values are Windows' own, so the
// Win32 backend passes its keys straight through. Letters and the main
// keyboard's digits are their capital ASCII characters ('A', '1').
#pragma once

enum VirtualKey : int {
    VK_CODE_BACK = 8,
    VK_CODE_TAB = 9,
    VK_CODE_CLEAR = 12,  // the keypad's 5 with NumLock off
    VK_CODE_RETURN = 13,
    VK_CODE_SHIFT = 16,
    VK_CODE_CONTROL = 17,
    VK_CODE_MENU = 18,  // Alt
    VK_CODE_PAUSE = 19,
    VK_CODE_CAPITAL = 20,
    VK_CODE_ESCAPE = 27,
    VK_CODE_SPACE = 32,
    VK_CODE_PRIOR = 33,  // Page Up
    VK_CODE_NEXT = 34,   // Page Down
    VK_CODE_END = 35,
    VK_CODE_HOME = 36,
    VK_CODE_LEFT = 37,
    VK_CODE_UP = 38,
    VK_CODE_RIGHT = 39,
    VK_CODE_DOWN = 40,
    VK_CODE_SNAPSHOT = 44,  // Print Screen
    VK_CODE_INSERT = 45,
    VK_CODE_DELETE = 46,
    VK_CODE_0 = '0',
    VK_CODE_1 = '1',
    VK_CODE_6 = '6',
    VK_CODE_A = 'A',
    VK_CODE_LWIN = 91,
    VK_CODE_RWIN = 92,
    VK_CODE_APPS = 93,  // the context-menu key
    VK_CODE_NUMPAD0 = 96,
    VK_CODE_MULTIPLY = 106,
    VK_CODE_ADD = 107,
    VK_CODE_SUBTRACT = 109,
    VK_CODE_DECIMAL = 110,
    VK_CODE_DIVIDE = 111,
    VK_CODE_F1 = 112,  // F2 to F12 follow it
    VK_CODE_F4 = 115,
    VK_CODE_F10 = 121,
    VK_CODE_NUMLOCK = 144,
    VK_CODE_SCROLL = 145,
    VK_CODE_OEM_1 = 186,       // ; on a US board
    VK_CODE_OEM_PLUS = 187,    // =
    VK_CODE_OEM_COMMA = 188,
    VK_CODE_OEM_MINUS = 189,
    VK_CODE_OEM_PERIOD = 190,
    VK_CODE_OEM_2 = 191,       // /
    VK_CODE_OEM_3 = 192,       // `
    VK_CODE_OEM_4 = 219,       // [
    VK_CODE_OEM_5 = 220,       // backslash
    VK_CODE_OEM_6 = 221,       // ]
    VK_CODE_OEM_7 = 222,       // '
    VK_CODE_OEM_102 = 226,     // the key between left Shift and Z
};
