// Web backend, keys: KeyboardEvent.code to virtual-key code. The code names
// the physical key (the US board's legend), so the viewpoint keys 1 to 6 work
// on a Czech layout as on an English one. The keypad digits keep their own
// codes (96 to 105) and choose no viewpoint; both Enter keys are Enter.
// Depends on nothing but the platform header.
#include "platform/web/web_keys.h"

#include <cstring>

#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace {

struct KeyRow {
    const char* code;
    int virtualKey;
};

constexpr KeyRow kKeyTable[] = {
    {"Enter", VK_CODE_RETURN}, {"NumpadEnter", VK_CODE_RETURN}, {"Escape", VK_CODE_ESCAPE}, {"Backspace", VK_CODE_BACK}, {"Tab", VK_CODE_TAB},
    {"Space", VK_CODE_SPACE}, {"Pause", VK_CODE_PAUSE}, {"CapsLock", VK_CODE_CAPITAL}, {"PageUp", VK_CODE_PRIOR}, {"PageDown", VK_CODE_NEXT},
    {"End", VK_CODE_END}, {"Home", VK_CODE_HOME}, {"ArrowLeft", VK_CODE_LEFT}, {"ArrowUp", VK_CODE_UP}, {"ArrowRight", VK_CODE_RIGHT},
    {"ArrowDown", VK_CODE_DOWN}, {"PrintScreen", VK_CODE_SNAPSHOT}, {"Insert", VK_CODE_INSERT}, {"Delete", VK_CODE_DELETE},
    {"ShiftLeft", VK_CODE_SHIFT}, {"ShiftRight", VK_CODE_SHIFT}, {"ControlLeft", VK_CODE_CONTROL}, {"ControlRight", VK_CODE_CONTROL},
    {"AltLeft", VK_CODE_MENU}, {"AltRight", VK_CODE_MENU}, {"MetaLeft", VK_CODE_LWIN}, {"MetaRight", VK_CODE_RWIN},
    {"ContextMenu", VK_CODE_APPS}, {"NumpadMultiply", VK_CODE_MULTIPLY}, {"NumpadAdd", VK_CODE_ADD},
    {"NumpadSubtract", VK_CODE_SUBTRACT}, {"NumpadDecimal", VK_CODE_DECIMAL}, {"NumpadDivide", VK_CODE_DIVIDE},
    {"NumLock", VK_CODE_NUMLOCK}, {"ScrollLock", VK_CODE_SCROLL}, {"Semicolon", VK_CODE_OEM_1}, {"Equal", VK_CODE_OEM_PLUS},
    {"Comma", VK_CODE_OEM_COMMA}, {"Minus", VK_CODE_OEM_MINUS}, {"Period", VK_CODE_OEM_PERIOD}, {"Slash", VK_CODE_OEM_2}, {"Backquote", VK_CODE_OEM_3},
    {"BracketLeft", VK_CODE_OEM_4}, {"Backslash", VK_CODE_OEM_5}, {"BracketRight", VK_CODE_OEM_6}, {"Quote", VK_CODE_OEM_7},
    {"IntlBackslash", VK_CODE_OEM_102},
};

// The number after a prefix ("Digit7" -> 7), or -1 when code is not prefix
// and one or two digits.
int NumberAfter(const char* code, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (std::strncmp(code, prefix, length) != 0) return -1;
    const char* digits = code + length;
    const size_t count = std::strlen(digits);
    if (count < 1 || count > 2) return -1;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return -1;
        value = value * 10 + (digits[i] - '0');
    }
    return value;
}

int LetterKey(const char* code) {
    if (std::strncmp(code, "Key", 3) != 0 || std::strlen(code) != 4) return 0;
    return code[3] >= 'A' && code[3] <= 'Z' ? code[3] : 0;
}

}  // namespace

int WebVirtualKey(const char* code) {
    if (!code) return 0;
    if (int letter = LetterKey(code)) return letter;
    const int digit = NumberAfter(code, "Digit");
    if (digit >= 0 && digit <= 9) return VK_CODE_0 + digit;
    const int pad = NumberAfter(code, "Numpad");
    if (pad >= 0 && pad <= 9) return VK_CODE_NUMPAD0 + pad;
    const int function = NumberAfter(code, "F");
    if (function >= 1 && function <= 12) return VK_CODE_F1 - 1 + function;
    for (const KeyRow& row : kKeyTable) {
        if (std::strcmp(row.code, code) == 0) return row.virtualKey;
    }
    return 0;
}

uint32_t WebKeyMessage(bool down, int virtualKey, bool altHeld, bool ctrlHeld) {
    const bool system = virtualKey == VK_CODE_F10 || virtualKey == VK_CODE_MENU || (altHeld && !ctrlHeld);
    if (system) return down ? PM_SYSKEYDOWN : PM_SYSKEYUP;
    return down ? PM_KEYDOWN : PM_KEYUP;
}
