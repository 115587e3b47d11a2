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
    PumpMessages(1.0);
    ASSERT_GE(Activations(PA_ACTIVE), 1);

    Xdotool("search --sync --name '^Focus keys$' windowactivate --sync");
    Xdotool("keydown Left");
    PumpMessages(0.5);
    ASSERT_TRUE(SawKey(PM_KEYDOWN, 37)) << "the key press did not arrive";

    // Another program's window takes the focus while Left is held.
    OtherProgramWindow other("Another program");
    ASSERT_TRUE(other.Open());
    const size_t away = seen.size();
    Xdotool("search --sync --name '^Another program$' windowactivate --sync");
    PumpMessages(1.0);
    EXPECT_GE(Activations(PA_INACTIVE, away), 1) << "the game was not told it lost the focus";
    EXPECT_FALSE(SawKey(PM_KEYUP, 37, away)) << "losing the focus let go of the held key";

    // Let go while away: the release goes to the other program.
    Xdotool("keyup Left");
    PumpMessages(0.5);
    const size_t back = seen.size();
    Xdotool("search --sync --name '^Focus keys$' windowactivate --sync");
    PumpMessages(1.0);
    EXPECT_GE(Activations(PA_ACTIVE, back), 1) << "the game was not told it has the focus again";
    EXPECT_FALSE(SawKey(PM_KEYUP, 37, away)) << "the key was let go of while the game had no focus";

    // A new press and release of the key is seen as usual.
    Xdotool("key Left");
    PumpMessages(0.5);
    EXPECT_TRUE(SawKey(PM_KEYUP, 37, back));

    PlatformPostMessage(window, PM_CLOSE, 0, 0);
    PumpMessages(1.0);
}

}  // namespace
