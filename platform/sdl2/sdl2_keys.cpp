// SDL2 backend, keys: scancode to virtual-key code. Keys are mapped by their
// position (scancode), not by the symbol the layout prints on them, so the
// viewpoint keys 1 to 6 work on a Czech keyboard as on an English one. With
// NumLock on the keypad digits keep their own codes (96 to 105) and choose no
// viewpoint; with NumLock off they are the keys printed beside them, so the
// keypad's arrows steer. Both Enter keys are Enter. Depends on SDL2's
// scancode table only.
#include "platform/sdl2/sdl2_keys.h"

#include "platform/platform.h"

namespace {

struct KeyRow {
    SDL_Scancode scancode;
    int virtualKey;
};

constexpr int kVkF10 = 121;
constexpr int kVkMenu = 18;  // Alt

constexpr KeyRow kKeyTable[] = {
    {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9}, {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAUSE, 19}, {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PAGEUP, 33}, {SDL_SCANCODE_PAGEDOWN, 34}, {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36}, {SDL_SCANCODE_LEFT, 37}, {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39}, {SDL_SCANCODE_DOWN, 40}, {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45}, {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LSHIFT, 16}, {SDL_SCANCODE_RSHIFT, 16}, {SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_RCTRL, 17}, {SDL_SCANCODE_LALT, kVkMenu}, {SDL_SCANCODE_RALT, kVkMenu},
    {SDL_SCANCODE_LGUI, 91}, {SDL_SCANCODE_RGUI, 92}, {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96}, {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109}, {SDL_SCANCODE_KP_PERIOD, 110}, {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187}, {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189}, {SDL_SCANCODE_PERIOD, 190}, {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192}, {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// The keypad with NumLock off: 0 to 9, then the decimal point.
constexpr KeyRow kKeypadWithoutNumLock[] = {
    {SDL_SCANCODE_KP_0, 45}, {SDL_SCANCODE_KP_1, 35}, {SDL_SCANCODE_KP_2, 40}, {SDL_SCANCODE_KP_3, 34},
    {SDL_SCANCODE_KP_4, 37}, {SDL_SCANCODE_KP_5, 12}, {SDL_SCANCODE_KP_6, 39}, {SDL_SCANCODE_KP_7, 36},
    {SDL_SCANCODE_KP_8, 38}, {SDL_SCANCODE_KP_9, 33}, {SDL_SCANCODE_KP_PERIOD, 46},
};

bool InRange(SDL_Scancode scancode, SDL_Scancode first, SDL_Scancode last) {
    return scancode >= first && scancode <= last;
}

}  // namespace

int Sdl2VirtualKey(SDL_Scancode scancode, uint16_t modifiers) {
    if (!(modifiers & KMOD_NUM)) {
        for (const KeyRow& row : kKeypadWithoutNumLock) {
            if (row.scancode == scancode) return row.virtualKey;
        }
    }
    if (InRange(scancode, SDL_SCANCODE_A, SDL_SCANCODE_Z)) return 'A' + (scancode - SDL_SCANCODE_A);
    if (InRange(scancode, SDL_SCANCODE_1, SDL_SCANCODE_9)) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (InRange(scancode, SDL_SCANCODE_F1, SDL_SCANCODE_F12)) return 112 + (scancode - SDL_SCANCODE_F1);
    if (InRange(scancode, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9))
        return 97 + (scancode - SDL_SCANCODE_KP_1);
    for (const KeyRow& row : kKeyTable) {
        if (row.scancode == scancode) return row.virtualKey;
    }
    return 0;
}

uint32_t Sdl2KeyMessage(bool down, SDL_Scancode scancode, uint16_t modifiers) {
    const int virtualKey = Sdl2VirtualKey(scancode, modifiers);
    const bool altOnly = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
    const bool system = virtualKey == kVkF10 || virtualKey == kVkMenu || altOnly;
    if (system) return down ? PM_SYSKEYDOWN : PM_SYSKEYUP;
    return down ? PM_KEYDOWN : PM_KEYUP;
}
