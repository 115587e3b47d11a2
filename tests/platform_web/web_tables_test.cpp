// The web backend's tables: keys by position, and the query decoded into the
// ParameterString byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_query.h"

namespace {

// Checks two pure lookups of the web backend, each with a table of inputs and expected results
// that one loop walks. For keys, a code string first becomes a virtual key number, and that number
// with the Alt and Ctrl state then selects the press and release messages. For the query, one call
// turns the raw text into the parameter string. No state passes between rows, so a row can be
// added or moved freely.
struct KeyRow {
    const char* code;
    bool alt;
    bool ctrl;
    int virtualKey;
    uint32_t downMessage;
};

// The rows that expect 0 are near misses: "KeyAB" and "Digit10" run one character too long, "Keya"
// has the wrong case, and "F0" and "F13" lie just outside F1 to F12.
TEST(WebKeys, CodesBecomeVirtualKeysAndSystemKeysAreSetApart) {
    const KeyRow rows[] = {
        {"Digit1", false, false, 49, PM_KEYDOWN},
        {"Digit6", false, false, 54, PM_KEYDOWN},
        {"Digit0", false, false, 48, PM_KEYDOWN},
        {"Numpad1", false, false, 97, PM_KEYDOWN},  // keypad digits choose no viewpoint
        {"Numpad6", false, false, 102, PM_KEYDOWN},
        {"Numpad0", false, false, 96, PM_KEYDOWN},
        {"Enter", false, false, 13, PM_KEYDOWN},
        {"NumpadEnter", false, false, 13, PM_KEYDOWN},
        {"Escape", false, false, 27, PM_KEYDOWN},
        {"Space", false, false, 32, PM_KEYDOWN},
        {"ArrowLeft", false, false, 37, PM_KEYDOWN},
        {"ArrowUp", false, false, 38, PM_KEYDOWN},
        {"ArrowRight", false, false, 39, PM_KEYDOWN},
        {"ArrowDown", false, false, 40, PM_KEYDOWN},
        {"KeyA", false, false, 'A', PM_KEYDOWN},
        {"KeyZ", false, false, 'Z', PM_KEYDOWN},
        {"F1", false, false, 112, PM_KEYDOWN},
        {"F12", false, false, 123, PM_KEYDOWN},
        {"F10", false, false, 121, PM_SYSKEYDOWN},
        {"F4", true, false, 115, PM_SYSKEYDOWN},
        {"Escape", true, false, 27, PM_SYSKEYDOWN},
        {"AltLeft", false, false, 18, PM_SYSKEYDOWN},
        {"Digit2", true, true, 50, PM_KEYDOWN},  // Ctrl+Alt (AltGr) is not a system key
        {"ShiftLeft", false, false, 16, PM_KEYDOWN},
        {"ControlRight", false, false, 17, PM_KEYDOWN},
        {"Quote", false, false, 222, PM_KEYDOWN},
        {"IntlBackslash", false, false, 226, PM_KEYDOWN},
        {"", false, false, 0, PM_KEYDOWN},
        {"Key", false, false, 0, PM_KEYDOWN},
        {"Keya", false, false, 0, PM_KEYDOWN},
        {"KeyAB", false, false, 0, PM_KEYDOWN},
        {"Digit10", false, false, 0, PM_KEYDOWN},
        {"F0", false, false, 0, PM_KEYDOWN},
        {"F13", false, false, 0, PM_KEYDOWN},
        {"Numpad", false, false, 0, PM_KEYDOWN},
        {"AudioVolumeMute", false, false, 0, PM_KEYDOWN},
    };
    for (const KeyRow& row : rows) {
        EXPECT_EQ(WebVirtualKey(row.code), row.virtualKey) << "code '" << row.code << "'";
        // 0 means the code has no virtual key, so the message in such a row is a filler and is not
        // compared.
        if (row.virtualKey == 0) continue;
        // F10 (121) and Alt itself (18) expect the system message even with both flags false; the
        // other keys need Alt without Ctrl.
        EXPECT_EQ(WebKeyMessage(true, row.virtualKey, row.alt, row.ctrl), row.downMessage) << row.code;
        // The release must fall in the same class as the press: F10 goes down as PM_SYSKEYDOWN and
        // so comes up as PM_SYSKEYUP.
        const uint32_t up = row.downMessage == PM_KEYDOWN ? PM_KEYUP : PM_SYSKEYUP;
        EXPECT_EQ(WebKeyMessage(false, row.virtualKey, row.alt, row.ctrl), up) << row.code;
    }
    EXPECT_EQ(WebVirtualKey(nullptr), 0);
}

TEST(WebQuery, TheQueryIsPercentDecodedByteByByte) {
    const struct {
        const char* search;
        // Decoded bytes need not be valid UTF-8: %FA becomes the single byte 0xFA. The literal
        // after \xC3 is split because the following A would otherwise be read as another hex
        // digit.
        std::string parameterString;
    } rows[] = {
        {"?2_AFA", "2_AFA"},
        {"2_AFA", "2_AFA"},
        {"", ""},
        {"?", ""},
        {"?5_NaN", "5_NaN"},
        {"?%32_%41FA", "2_AFA"},
        {"?2_AFA%20", "2_AFA "},
        {"?2_a%c3A", "2_a\xC3" "A"},
        {"?2+AFA", "2+AFA"},           // '+' is not a blank here
        {"?2_A%FA", "2_A\xFA"},        // two hex digits after '%' always decode
        {"?2_AF%G1", "2_AF%G1"},       // not hex: kept as typed
        {"?2_AFA%", "2_AFA%"},
        {"?2_AFA%4", "2_AFA%4"},
        {"??2_AF", "?2_AF"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParameterStringOfQuery(row.search), row.parameterString) << "query '" << row.search << "'";
}

}  // namespace
