// The display modes: the request the game builds, the two messages, the quit
// on failure, and the second attempt the first activation makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

// Starts the game through WinMain on the recording fake and compares the recorded mode requests
// and error boxes with what the parameter string and the display allow. A normal start yields two
// requests, one while the window is created and one at the first activation, so a refused mode is
// reported twice. Focus changes are sent by hand after StartGame has returned. The fake's settings
// must follow a reset and precede the start or message they are meant to affect.
constexpr const char* kCannotChange = "Nelze změnit nastavení obrazovky!";
constexpr const char* kCannotRead = "Chyba při zjišťování parametrů obrazovky!";

// Keeps only the two display texts, in the order shown. The working folder is empty, so a start
// also raises boxes for pictures that cannot be opened, and those must not count here.
std::vector<std::string> DisplayMessages() {
    std::vector<std::string> texts;
    for (const FakeErrorBox& box : Fake().errorBoxes) {
        if (box.text == kCannotChange || box.text == kCannotRead) {
            EXPECT_EQ(box.caption, "Chyba");
            texts.push_back(box.text);
        }
    }
    return texts;
}

class DisplayModeSwitch : public ShellTest {};

TEST_F(DisplayModeSwitch, EachResolutionIsRequestedExactlyAtTheDesktopsDepth) {
    const struct {
        const char* text;
        uint32_t width, height, desktopBits;
    } rows[] = {
        {"0_AFA", 800, 600, 32},  {"1_AFA", 640, 480, 32},   {"2_AFA", 800, 600, 32},
        {"3_AFA", 1024, 768, 32}, {"4_AFA", 1152, 864, 32}, {"5_AFA", 1280, 1024, 32},
        {"1HAFA", 640, 480, 16},  {"3TAFA", 1024, 768, 16},
    };
    for (const auto& row : rows) {
        // The reset comes before GameApp, whose constructor reads the fake's clock, and the
        // desktop depth is set after it, or the reset would undo it.
        FakeReset();
        gameApp = GameApp();
        Fake().desktopMode.bitsPerPel = row.desktopBits;
        EXPECT_EQ(StartGame(row.text), 0);
        ASSERT_EQ(Fake().modeChanges.size(), 2u) << row.text;
        const DisplayMode& request = Fake().modeChanges[0];
        EXPECT_EQ(request.size, 148);
        EXPECT_EQ(request.driverExtra, 0);
        EXPECT_EQ(request.fields, DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT);
        EXPECT_EQ(request.bitsPerPel, row.desktopBits) << row.text;
        EXPECT_EQ(request.pelsWidth, row.width) << row.text;
        EXPECT_EQ(request.pelsHeight, row.height) << row.text;
        EXPECT_EQ(request.displayFrequency, 0u);
        EXPECT_TRUE(DisplayMessages().empty()) << row.text;
        EXPECT_FALSE(Fake().quitPosted);
    }
}

TEST_F(DisplayModeSwitch, AModeTheDisplayLacksIsReportedAtStartAndAgainAtActivation) {
    Fake().offeredModes = {{640, 480}, {800, 600}, {1280, 1024}};
    EXPECT_EQ(StartGame("4_AFA"), 0);
    EXPECT_EQ(DisplayMessages(), (std::vector<std::string>{kCannotChange, kCannotChange}));
    // The mode was asked for as it is; nothing nearby stood in for it.
    for (const DisplayMode& m : Fake().modeChanges) {
        EXPECT_EQ(m.pelsWidth, 1152u);
        EXPECT_EQ(m.pelsHeight, 864u);
    }
    // The game went on to its message loop, which the quit message ended with 0.
    EXPECT_EQ(CountCalls("PostQuitMessage 0"), 2);
    // The refusal at start does not stop the window from being shown, and showing it brings the
    // activation that asks, and fails, a second time.
    EXPECT_EQ(CountCalls("ShowWindowMaximized"), 1);
}

TEST_F(DisplayModeSwitch, AFailedReadIsReportedAndTheRequestCarriesZeroBits) {
    Fake().readDesktopModeFails = true;
    Fake().offeredModes.clear();  // a request of 0 bits per pixel is refused too
    EXPECT_EQ(StartGame("2_AFA"), 0);
    ASSERT_GE(Fake().modeChanges.size(), 1u);
    EXPECT_EQ(Fake().modeChanges[0].bitsPerPel, 0u);
    EXPECT_EQ(DisplayMessages(), (std::vector<std::string>{kCannotRead, kCannotChange, kCannotChange}));
    // One quit for each message: the failed read, the refusal at start and the refusal at
    // activation.
    EXPECT_EQ(CountCalls("PostQuitMessage 0"), 3);
}

TEST_F(DisplayModeSwitch, LosingTheFocusAndComingBackSwitchesEachTime) {
    ASSERT_EQ(StartGame("1_AFA"), 0);
    Fake().modeChanges.clear();
    for (int round = 0; round < 3; ++round) {
        FakeSend(PM_ACTIVATE, PA_INACTIVE);
        FakeSend(PM_ACTIVATE, PA_ACTIVE);
    }
    ASSERT_EQ(Fake().modeChanges.size(), 6u);
    // Even entries are the returns to the desktop's 1280, odd ones the game's own 640 again.
    for (size_t i = 0; i < 6; i += 2) {
        EXPECT_EQ(Fake().modeChanges[i].pelsWidth, 1280u);
        EXPECT_EQ(Fake().modeChanges[i + 1].pelsWidth, 640u);
    }
    EXPECT_TRUE(DisplayMessages().empty());
}

TEST_F(DisplayModeSwitch, AFailedReturnToTheDesktopIsReportedAndQuits) {
    ASSERT_EQ(StartGame("1_AFA"), 0);
    // Set after the start, so only the way back fails and the single message comes from losing the
    // focus.
    Fake().returnToDesktopFails = true;
    FakeSend(PM_ACTIVATE, PA_INACTIVE);
    EXPECT_EQ(DisplayMessages(), std::vector<std::string>{kCannotChange});
    EXPECT_TRUE(Fake().quitPosted);
}

// A crash (the platform's fatal end) while the game's mode is on, or while
// the desktop's is, asks for the desktop's mode as the way back does, and
// shows nothing; before the desktop's mode is known nothing is asked for.
TEST_F(DisplayModeSwitch, AFatalEndGivesTheDesktopItsModeBack) {
    FakeFatalEnd();
    EXPECT_TRUE(Fake().modeChanges.empty()) << "no last word before the mode is read";
    const struct {
        const char* name;
        bool focused;
    } rows[] = {{"in the game's mode", true}, {"in the desktop's mode", false}};
    for (const auto& row : rows) {
        FakeReset();
        gameApp = GameApp();
        ASSERT_EQ(StartGame("1_AFA"), 0);
        if (!row.focused) FakeSend(PM_ACTIVATE, PA_INACTIVE);
        Fake().modeChanges.clear();
        Fake().calls.clear();
        FakeFatalEnd();
        ASSERT_EQ(Fake().modeChanges.size(), 1u) << row.name;
        EXPECT_EQ(Fake().calls, std::vector<std::string>{"ChangeDisplayMode 1280x1024@32 flags=0"}) << row.name;
        EXPECT_TRUE(DisplayMessages().empty()) << row.name;
    }
}

}  // namespace
