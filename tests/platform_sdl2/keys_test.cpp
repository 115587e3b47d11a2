// Keys by position: what each key of the board becomes for the game.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl2/sdl2_keys.h"

namespace {

// Checks the two functions that turn a scancode and modifier bits into a virtual key number and
// into the message for a press or a release. The first test walks a table and asks both functions
// about each row, working out the release message from the press. The second runs over the whole
// scancode range, where no exact number is expected, and checks only that the result stays within
// the table's bounds. A row holds everything its checks need, so the order of rows does not
// matter.
struct KeyRow {
    SDL_Scancode scancode;
    // SDL modifier bits handed to both functions along with the key. The left Alt row passes none
    // and still expects a system message, so there the scancode alone must decide.
    uint16_t modifiers;
    // 0 means no virtual key, as for the unknown and mute rows, which still expect the plain key
    // message.
    int virtualKey;
    uint32_t downMessage;
};

TEST(Sdl2Keys, ScancodesBecomeVirtualKeysAndSystemKeysAreSetApart) {
    // Keypad scancodes stand here both with and without KMOD_NUM, as the bit changes the answer:
    // KP_6 is 102 with it and 39, the same as the right arrow, without.
    const KeyRow rows[] = {
        {SDL_SCANCODE_1, KMOD_NONE, 49, PM_KEYDOWN},
        {SDL_SCANCODE_6, KMOD_NONE, 54, PM_KEYDOWN},
        {SDL_SCANCODE_6, KMOD_LSHIFT, 54, PM_KEYDOWN},  // the Czech layout's '6' needs no shift
        {SDL_SCANCODE_0, KMOD_NONE, 48, PM_KEYDOWN},
        {SDL_SCANCODE_KP_1, KMOD_NUM, 97, PM_KEYDOWN},   // keypad digits choose no viewpoint
        {SDL_SCANCODE_KP_6, KMOD_NUM, 102, PM_KEYDOWN},
        {SDL_SCANCODE_KP_0, KMOD_NUM, 96, PM_KEYDOWN},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 110, PM_KEYDOWN},
        // NumLock off: the keys printed beside the digits, so the keypad steers.
        {SDL_SCANCODE_KP_4, KMOD_NONE, 37, PM_KEYDOWN},
        {SDL_SCANCODE_KP_8, KMOD_NONE, 38, PM_KEYDOWN},
        {SDL_SCANCODE_KP_6, KMOD_NONE, 39, PM_KEYDOWN},
        {SDL_SCANCODE_KP_2, KMOD_NONE, 40, PM_KEYDOWN},
        {SDL_SCANCODE_KP_7, KMOD_NONE, 36, PM_KEYDOWN},
        {SDL_SCANCODE_KP_9, KMOD_NONE, 33, PM_KEYDOWN},
        {SDL_SCANCODE_KP_1, KMOD_NONE, 35, PM_KEYDOWN},
        {SDL_SCANCODE_KP_3, KMOD_NONE, 34, PM_KEYDOWN},
        {SDL_SCANCODE_KP_5, KMOD_NONE, 12, PM_KEYDOWN},
        {SDL_SCANCODE_KP_0, KMOD_NONE, 45, PM_KEYDOWN},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 46, PM_KEYDOWN},
        {SDL_SCANCODE_KP_4, KMOD_LSHIFT, 37, PM_KEYDOWN},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13, PM_KEYDOWN},
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, 107, PM_KEYDOWN},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 13, PM_KEYDOWN},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13, PM_KEYDOWN},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, PM_KEYDOWN},
        {SDL_SCANCODE_SPACE, KMOD_NONE, 32, PM_KEYDOWN},
        {SDL_SCANCODE_LEFT, KMOD_NONE, 37, PM_KEYDOWN},
        {SDL_SCANCODE_UP, KMOD_NONE, 38, PM_KEYDOWN},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, 39, PM_KEYDOWN},
        {SDL_SCANCODE_DOWN, KMOD_NONE, 40, PM_KEYDOWN},
        {SDL_SCANCODE_A, KMOD_NONE, 'A', PM_KEYDOWN},
        {SDL_SCANCODE_Z, KMOD_NONE, 'Z', PM_KEYDOWN},
        {SDL_SCANCODE_F1, KMOD_NONE, 112, PM_KEYDOWN},
        {SDL_SCANCODE_F10, KMOD_NONE, 121, PM_SYSKEYDOWN},
        {SDL_SCANCODE_F4, KMOD_LALT, 115, PM_SYSKEYDOWN},
        {SDL_SCANCODE_ESCAPE, KMOD_RALT, 27, PM_SYSKEYDOWN},
        {SDL_SCANCODE_LEFT, KMOD_LALT, 37, PM_SYSKEYDOWN},
        {SDL_SCANCODE_LALT, KMOD_NONE, 18, PM_SYSKEYDOWN},
        {SDL_SCANCODE_2, KMOD_LALT | KMOD_LCTRL, 50, PM_KEYDOWN},  // Ctrl+Alt is not a system key
        {SDL_SCANCODE_LSHIFT, KMOD_NONE, 16, PM_KEYDOWN},
        {SDL_SCANCODE_RCTRL, KMOD_NONE, 17, PM_KEYDOWN},
        {SDL_SCANCODE_UNKNOWN, KMOD_NONE, 0, PM_KEYDOWN},
        {SDL_SCANCODE_AUDIOMUTE, KMOD_NONE, 0, PM_KEYDOWN},
    };
    for (const KeyRow& row : rows) {
        EXPECT_EQ(Sdl2VirtualKey(row.scancode, row.modifiers), row.virtualKey)
            << SDL_GetScancodeName(row.scancode) << " mod " << row.modifiers;
        EXPECT_EQ(Sdl2KeyMessage(true, row.scancode, row.modifiers), row.downMessage)
            << SDL_GetScancodeName(row.scancode) << " mod " << row.modifiers;
        // A release must be of the same kind as its press: F10 expects PM_SYSKEYUP, while 2 with
        // Ctrl+Alt expects PM_KEYUP.
        const uint32_t up = row.downMessage == PM_KEYDOWN ? PM_KEYUP : PM_SYSKEYUP;
        EXPECT_EQ(Sdl2KeyMessage(false, row.scancode, row.modifiers), up) << SDL_GetScancodeName(row.scancode);
    }
}

TEST(Sdl2Keys, NoKeyMapsOutsideTheKeyTable) {
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        // Both NumLock states are tried because keypad keys have a different number in each.
        for (uint16_t modifiers : {KMOD_NONE, KMOD_NUM}) {
            const int vk = Sdl2VirtualKey(static_cast<SDL_Scancode>(s), modifiers);
            // 0 is within range, being the answer for keys that map to nothing.
            EXPECT_GE(vk, 0);
            EXPECT_LT(vk, 256) << SDL_GetScancodeName(static_cast<SDL_Scancode>(s));
        }
    }
}

}  // namespace
