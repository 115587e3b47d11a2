// Rules of the setup dialog's controls; see setup_controls.h.
#include "launcher/setup_controls.h"

#include <climits>
#include <cstdint>

// Converts between the text in the dialog's fields and the numbers behind it, without keeping any
// state. The spin edit functions all read text through ParseInteger and bring numbers into range,
// but differ on text that is no number: a step counts from the minimum, while losing focus leaves
// it alone.
int ComboItemOfText(const std::string& text) {
    for (int i = 0; i < kResolutionItemCount; ++i) {
        if (text == ResolutionItemText(i)) return i;
    }
    return -1;
}

std::string ComboTextOfItem(int item) {
    if (item < 0 || item >= kResolutionItemCount) return std::string();
    return ResolutionItemText(item);
}

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ParseInteger(const std::string& text, int* value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Refuses empty text, blanks alone and a lone sign, which would otherwise pass as 0.
    if (i == text.size()) return false;
    // Accumulated as a magnitude in 64 bits so INT_MIN is reachable and any
    // longer run of digits stops as soon as it leaves the int range.
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        // Trailing blanks fail here too: "12 " is not a number.
        if (!IsDigit(text[i])) return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checked after each digit, so magnitude is at most 2147483648 before the next
        // multiplication and cannot overflow 64 bits.
        if (magnitude > limit) return false;
    }
    *value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int ClampInt(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int SpinValueOfText(const std::string& text, int min, int max) {
    int typed = 0;
    if (!ParseInteger(text, &typed)) return min;
    return ClampInt(typed, min, max);
}

std::string SpinTextAfterFocusLoss(const std::string& text, int min, int max) {
    int typed = 0;
    if (!ParseInteger(text, &typed)) return text;
    // Text in range keeps its typed form, such as "007".
    if (typed >= min && typed <= max) return text;
    return std::to_string(ClampInt(typed, min, max));
}

std::string SpinTextAfterStep(const std::string& text, int step, int min, int max) {
    // The typed value is clamped before the step: with a range of 0 to 31, "40" stepped by -1
    // gives 30. The 64-bit sum cannot overflow.
    int64_t next = static_cast<int64_t>(SpinValueOfText(text, min, max)) + step;
    if (next < min) next = min;
    if (next > max) next = max;
    return std::to_string(next);
}
