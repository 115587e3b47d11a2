// Web backend, keys: KeyboardEvent.code to virtual-key code. The code names
// the physical key (the US board's legend), so the viewpoint keys 1 to 6 work
// on a Czech layout as on an English one. The keypad digits keep their own
// codes (96 to 105) and choose no viewpoint; both Enter keys are Enter.
// Depends on nothing but the platform header.
#include "platform/web/web_keys.h"

#include <cstring>

#include "platform/platform.h"

namespace {

struct KeyRow {
    const char* code;
    int virtualKey;
};

constexpr int kVkF10 = 121;
constexpr int kVkMenu = 18;  // Alt

constexpr KeyRow kKeyTable[] = {
    {"Enter", 13}, {"NumpadEnter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Tab", 9},
    {"Space", 32}, {"Pause", 19}, {"CapsLock", 20}, {"PageUp", 33}, {"PageDown", 34},
    {"End", 35}, {"Home", 36}, {"ArrowLeft", 37}, {"ArrowUp", 38}, {"ArrowRight", 39},
    {"ArrowDown", 40}, {"PrintScreen", 44}, {"Insert", 45}, {"Delete", 46},
    {"ShiftLeft", 16}, {"ShiftRight", 16}, {"ControlLeft", 17}, {"ControlRight", 17},
    {"AltLeft", kVkMenu}, {"AltRight", kVkMenu}, {"MetaLeft", 91}, {"MetaRight", 92},
    {"ContextMenu", 93}, {"NumpadMultiply", 106}, {"NumpadAdd", 107},
    {"NumpadSubtract", 109}, {"NumpadDecimal", 110}, {"NumpadDivide", 111},
    {"NumLock", 144}, {"ScrollLock", 145}, {"Semicolon", 186}, {"Equal", 187},
    {"Comma", 188}, {"Minus", 189}, {"Period", 190}, {"Slash", 191}, {"Backquote", 192},
    {"BracketLeft", 219}, {"Backslash", 220}, {"BracketRight", 221}, {"Quote", 222},
    {"IntlBackslash", 226},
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
    if (digit >= 0 && digit <= 9) return '0' + digit;
    const int pad = NumberAfter(code, "Numpad");
    if (pad >= 0 && pad <= 9) return 96 + pad;
    const int function = NumberAfter(code, "F");
    if (function >= 1 && function <= 12) return 111 + function;
    for (const KeyRow& row : kKeyTable) {
        if (std::strcmp(row.code, code) == 0) return row.virtualKey;
    }
    return 0;
}

uint32_t WebKeyMessage(bool down, int virtualKey, bool altHeld, bool ctrlHeld) {
    const bool system = virtualKey == kVkF10 || virtualKey == kVkMenu || (altHeld && !ctrlHeld);
    if (system) return down ? PM_SYSKEYDOWN : PM_SYSKEYUP;
    return down ? PM_KEYDOWN : PM_KEYUP;
}
