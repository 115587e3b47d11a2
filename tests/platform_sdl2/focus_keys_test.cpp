// A key held when the game loses the focus stays held for the game: the SDL2
// backend on a real X server with a window manager, real key presses from
// xdotool and a window of another program taking the focus.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/pump_messages.h"
#include "tests/support/x_helper.h"

namespace {

struct Seen {
    uint32_t message;
    uintptr_t wparam;
};
std::vector<Seen> seen;

intptr_t RecordingProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message != PM_PAINT) seen.push_back({message, wparam});
    if (message == PM_DESTROY) PlatformPostQuitMessage(0);
    return message == PM_PAINT ? 0 : PlatformDefWindowProc(window, message, wparam, lparam);
}

bool SawKey(uint32_t message, uintptr_t key, size_t from = 0) {
    for (size_t i = from; i < seen.size(); ++i) {
        if (seen[i].message == message && seen[i].wparam == key) return true;
    }
    return false;
}

int Activations(uintptr_t state, size_t from = 0) {
    int count = 0;
    for (size_t i = from; i < seen.size(); ++i) {
        if (seen[i].message == PM_ACTIVATE && ((seen[i].wparam & 0xFFFF) != 0) == (state != PA_INACTIVE)) ++count;
    }
    return count;
}

void Xdotool(const std::string& arguments) { ASSERT_EQ(0, std::system(("xdotool " + arguments).c_str())); }

TEST(Sdl2FocusKeys, AKeyHeldWhenTheFocusGoesIsNotReleasedByIt) {
    ASSERT_TRUE(PlatformRegisterWindowClass("FocusClass", RecordingProc));
    PlatformWindow* window = PlatformCreateWindow("FocusClass", "Focus keys", 10, 10, 320, 240);
    ASSERT_NE(nullptr, window);
    PlatformShowWindowMaximized(window);
    ASSERT_TRUE(PumpMessagesUntil([] { return Activations(PA_ACTIVE) >= 1; }, 20));

    Xdotool("search --sync --name '^Focus keys$' windowactivate --sync");
    Xdotool("keydown Left");
    ASSERT_TRUE(PumpMessagesUntil([] { return SawKey(PM_KEYDOWN, 37); }, 20)) << "the key press did not arrive";

    // Another program's window takes the focus while Left is held. The key-ups
    // SDL makes of the loss come before the loss itself.
    OtherProgramWindow other("Another program");
    ASSERT_TRUE(other.Open());
    const size_t away = seen.size();
    Xdotool("search --sync --name '^Another program$' windowactivate --sync");
    EXPECT_TRUE(PumpMessagesUntil([&] { return Activations(PA_INACTIVE, away) >= 1; }, 20))
        << "the game was not told it lost the focus";
    PumpMessages(0.2);
    EXPECT_FALSE(SawKey(PM_KEYUP, 37, away)) << "losing the focus let go of the held key";

    // Let go while away: the release goes to the other program.
    Xdotool("keyup Left");
    PumpMessages(0.5);
    const size_t back = seen.size();
    Xdotool("search --sync --name '^Focus keys$' windowactivate --sync");
    EXPECT_TRUE(PumpMessagesUntil([&] { return Activations(PA_ACTIVE, back) >= 1; }, 20))
        << "the game was not told it has the focus again";
    PumpMessages(0.2);
    EXPECT_FALSE(SawKey(PM_KEYUP, 37, away)) << "the key was let go of while the game had no focus";

    // A new press and release of the key is seen as usual.
    Xdotool("key Left");
    EXPECT_TRUE(PumpMessagesUntil([&] { return SawKey(PM_KEYUP, 37, back); }, 20));

    PlatformPostMessage(window, PM_CLOSE, 0, 0);
    PumpMessages(20);  // ends at the quit message the close brings
}

}  // namespace
