// SDL2 backend, keys: scancode to virtual-key code. Keys are mapped by their
// position (scancode), not by the symbol the layout prints on them, so the
// viewpoint keys 1 to 6 work on a Czech keyboard as on an English one. With
// NumLock on the keypad digits keep their own codes (96 to 105) and choose no
// viewpoint; with NumLock off they are the keys printed beside them, so the
// keypad's arrows steer. Both Enter keys are Enter. Depends on SDL2's
// scancode table only.
#include "platform/sdl2/sdl2_keys.h"

#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace {

struct KeyRow {
    SDL_Scancode scancode;
    int virtualKey;
};

constexpr KeyRow kKeyTable[] = {
    {SDL_SCANCODE_RETURN, VK_CODE_RETURN}, {SDL_SCANCODE_KP_ENTER, VK_CODE_RETURN}, {SDL_SCANCODE_ESCAPE, VK_CODE_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_CODE_BACK}, {SDL_SCANCODE_TAB, VK_CODE_TAB}, {SDL_SCANCODE_SPACE, VK_CODE_SPACE},
    {SDL_SCANCODE_PAUSE, VK_CODE_PAUSE}, {SDL_SCANCODE_CAPSLOCK, VK_CODE_CAPITAL},
    {SDL_SCANCODE_PAGEUP, VK_CODE_PRIOR}, {SDL_SCANCODE_PAGEDOWN, VK_CODE_NEXT}, {SDL_SCANCODE_END, VK_CODE_END},
    {SDL_SCANCODE_HOME, VK_CODE_HOME}, {SDL_SCANCODE_LEFT, VK_CODE_LEFT}, {SDL_SCANCODE_UP, VK_CODE_UP},
    {SDL_SCANCODE_RIGHT, VK_CODE_RIGHT}, {SDL_SCANCODE_DOWN, VK_CODE_DOWN}, {SDL_SCANCODE_PRINTSCREEN, VK_CODE_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_CODE_INSERT}, {SDL_SCANCODE_DELETE, VK_CODE_DELETE},
    {SDL_SCANCODE_LSHIFT, VK_CODE_SHIFT}, {SDL_SCANCODE_RSHIFT, VK_CODE_SHIFT}, {SDL_SCANCODE_LCTRL, VK_CODE_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CODE_CONTROL}, {SDL_SCANCODE_LALT, VK_CODE_MENU}, {SDL_SCANCODE_RALT, VK_CODE_MENU},
    {SDL_SCANCODE_LGUI, VK_CODE_LWIN}, {SDL_SCANCODE_RGUI, VK_CODE_RWIN}, {SDL_SCANCODE_APPLICATION, VK_CODE_APPS},
    {SDL_SCANCODE_KP_0, VK_CODE_NUMPAD0}, {SDL_SCANCODE_KP_MULTIPLY, VK_CODE_MULTIPLY}, {SDL_SCANCODE_KP_PLUS, VK_CODE_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_CODE_SUBTRACT}, {SDL_SCANCODE_KP_PERIOD, VK_CODE_DECIMAL}, {SDL_SCANCODE_KP_DIVIDE, VK_CODE_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_CODE_NUMLOCK}, {SDL_SCANCODE_SCROLLLOCK, VK_CODE_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_CODE_OEM_1}, {SDL_SCANCODE_EQUALS, VK_CODE_OEM_PLUS}, {SDL_SCANCODE_COMMA, VK_CODE_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_CODE_OEM_MINUS}, {SDL_SCANCODE_PERIOD, VK_CODE_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_CODE_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_CODE_OEM_3}, {SDL_SCANCODE_LEFTBRACKET, VK_CODE_OEM_4}, {SDL_SCANCODE_BACKSLASH, VK_CODE_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_CODE_OEM_6}, {SDL_SCANCODE_APOSTROPHE, VK_CODE_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_CODE_OEM_102},
};

// The keypad with NumLock off: 0 to 9, then the decimal point.
constexpr KeyRow kKeypadWithoutNumLock[] = {
    {SDL_SCANCODE_KP_0, VK_CODE_INSERT}, {SDL_SCANCODE_KP_1, VK_CODE_END}, {SDL_SCANCODE_KP_2, VK_CODE_DOWN}, {SDL_SCANCODE_KP_3, VK_CODE_NEXT},
    {SDL_SCANCODE_KP_4, VK_CODE_LEFT}, {SDL_SCANCODE_KP_5, VK_CODE_CLEAR}, {SDL_SCANCODE_KP_6, VK_CODE_RIGHT}, {SDL_SCANCODE_KP_7, VK_CODE_HOME},
    {SDL_SCANCODE_KP_8, VK_CODE_UP}, {SDL_SCANCODE_KP_9, VK_CODE_PRIOR}, {SDL_SCANCODE_KP_PERIOD, VK_CODE_DELETE},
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
    if (InRange(scancode, SDL_SCANCODE_A, SDL_SCANCODE_Z)) return VK_CODE_A + (scancode - SDL_SCANCODE_A);
    if (InRange(scancode, SDL_SCANCODE_1, SDL_SCANCODE_9)) return VK_CODE_1 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return VK_CODE_0;
    if (InRange(scancode, SDL_SCANCODE_F1, SDL_SCANCODE_F12)) return VK_CODE_F1 + (scancode - SDL_SCANCODE_F1);
    if (InRange(scancode, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9))
        return VK_CODE_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    for (const KeyRow& row : kKeyTable) {
        if (row.scancode == scancode) return row.virtualKey;
    }
    return 0;
}

uint32_t Sdl2KeyMessage(bool down, SDL_Scancode scancode, uint16_t modifiers) {
    const int virtualKey = Sdl2VirtualKey(scancode, modifiers);
    const bool altOnly = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
    const bool system = virtualKey == VK_CODE_F10 || virtualKey == VK_CODE_MENU || altOnly;
    if (system) return down ? PM_SYSKEYDOWN : PM_SYSKEYUP;
    return down ? PM_KEYDOWN : PM_KEYUP;
}
