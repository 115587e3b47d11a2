// WinMain's run on the fake, start to end: the order in which the window,
// the GL context, the display mode and the world come into being, what a
// failed Init leaves behind, and the close that ends the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

// Runs WinMain on the fake and compares the recorded platform calls and the resulting gameApp with
// what a start, a failed start or a close should leave. The fake's failure switches and
// paintBudget are set before StartGame; paintBudget is the number of paints the message loop
// delivers before it ends. StartGame returns with the window and the game still in place, so the
// close tests go on from there with messages of their own. Tests that try several cases reset the
// fake and then gameApp before each one.
class WinMainRun : public ShellTest {};

TEST_F(WinMainRun, StartsUpInTheOrderOfARun) {
    // Two paints from the loop, plus the one UpdateWindow delivers, make the three swaps at the
    // end of the list.
    Fake().paintBudget = 2;
    EXPECT_EQ(StartGame("2_AFA"), 0);
    const std::vector<std::string> expected = {
        "RegisterWindowClass MainWndClass",
        "CreateWindow MainWndClass Kelvadro 10 10 800 600",
        "GetDC",
        "ChoosePixelFormat colorBits=32 depthBits=32 flags=0x25",
        "SetPixelFormat 1",
        "CreateGLContext",
        "MakeCurrent context",
        "ReadDesktopMode",
        "ChangeDisplayMode 800x600@32 flags=4",
        "RaiseWindow",
        "ShowWindowMaximized",
        "ChangeDisplayMode 800x600@32 flags=4",  // the first activation applies it again
        "ShowCursor 0",
        "UpdateWindow",
        "SwapBuffers",  // the first paint, delivered by UpdateWindow
        "SwapBuffers",  // then as long as the loop runs
        "SwapBuffers",
    };
    // The filter drops other calls, such as the error boxes for pictures missing from the empty
    // folder.
    EXPECT_EQ(CallsStartingWith({"Register", "CreateWindow", "GetDC", "ChoosePixel", "SetPixel",
                                 "CreateGL", "MakeCurrent", "ReadDesktop", "ChangeDisplay", "Raise",
                                 "ShowWindow", "ShowCursor", "UpdateWindow", "SwapBuffers"}),
              expected);
    // The world was set up inside the creation event, before the window was shown.
    EXPECT_EQ(gameApp.world.bottleCount, 5);
    EXPECT_EQ(gameApp.world.tankCount, 30);
    EXPECT_EQ(gameApp.settings.resolutionIndex, 2);
    EXPECT_EQ(gameApp.window, Fake().window);
    // The cursor was hidden exactly once. A second hide would need two shows to bring it back.
    EXPECT_EQ(Fake().cursorCount, -1);
}

// Init starts worldClock right after the world's setup, so the first frame's
// step measures from there; and it hands the world the sound setting, which
// decides whether knocks draw.
TEST_F(WinMainRun, TheWorldStartsItsClockAndLearnsTheSoundSettingInInit) {
    const struct {
        const char* text;
        int soundOn;
    } rows[] = {{"2_AFA", 1}, {"2_AFN", 0}};
    for (const auto& row : rows) {
        FakeReset();
        gameApp = GameApp();
        // The fake's clock moves after gameApp was made. A first step measured from that moment
        // would last 42 seconds, and the bottle would have left its starting height.
        FakeAdvanceSeconds(42.0);  // time before the start belongs to no step
        Fake().paintBudget = 1;
        EXPECT_EQ(StartGame(row.text), 0) << row.text;
        // Without a frame the bottle would be unmoved anyway, and the checks below would prove
        // nothing.
        ASSERT_GE(CountCalls("SwapBuffers"), 1) << row.text << ": frames ran";
        EXPECT_EQ(gameApp.world.bottles[0].Y(), 6870.0f) << row.text << ": the steps took no time";
        EXPECT_EQ(gameApp.world.bottles[0].Vy(), 0.0f) << row.text;
        EXPECT_EQ(gameApp.world.soundOn, row.soundOn) << row.text;
    }
}

// The fourth character's distance from 'A' is the number of bottles: 'B' gives 1, 'a' gives 97 -
// 65 = 32 and \x7f gives 127 - 65 = 62. A distance of 0 stands for four.
TEST_F(WinMainRun, BottleNumberZeroPlaysFourAndOnePlaysThePlayerAlone) {
    const struct {
        const char* text;
        int bottles;
    } rows[] = {{"0_AAA", 4}, {"1_ABA", 1}, {"1_AaA", 32}, {"1_A\x7f" "A", 62}};
    for (const auto& row : rows) {
        FakeReset();
        gameApp = GameApp();
        EXPECT_EQ(StartGame(row.text), 0) << row.text;
        EXPECT_EQ(gameApp.world.bottleCount, row.bottles) << row.text;
    }
}

TEST_F(WinMainRun, TheLetterHAsksForSixteenColourBitsButKeepsTheDesktopDepth) {
    EXPECT_EQ(StartGame("3HAFA"), 0);
    EXPECT_EQ(CallsStartingWith({"ChoosePixelFormat"}),
              std::vector<std::string>{"ChoosePixelFormat colorBits=16 depthBits=32 flags=0x25"});
    ASSERT_FALSE(Fake().modeChanges.empty());
    // The 16 bits go into the pixel format only; the mode request still follows the desktop, which
    // has 32 here.
    EXPECT_EQ(Fake().modeChanges[0].bitsPerPel, 32u);
}

TEST_F(WinMainRun, AFailedContextEndsTheGameWithoutTouchingTheDisplay) {
    struct Row {
        bool createFails;
        bool makeCurrentFails;
        std::vector<std::string> calls;
    };
    // Clean-up undoes just what was done: with no context there is only the device context to
    // release, while a context that cannot be made current is deleted first.
    const Row rows[] = {
        {true, false, {"GetDC", "CreateGLContext", "ReleaseDC"}},
        {false, true, {"GetDC", "CreateGLContext", "MakeCurrent context", "DeleteGLContext", "ReleaseDC"}},
    };
    for (const Row& row : rows) {
        FakeReset();
        gameApp = GameApp();
        Fake().createContextFails = row.createFails;
        Fake().makeCurrentFails = row.makeCurrentFails;
        // Paints are on offer, so a game that carried on after the failure would show up as
        // SwapBuffers calls.
        Fake().paintBudget = 5;
        EXPECT_EQ(StartGame("2_AFA"), 0);
        EXPECT_EQ(CallsStartingWith({"GetDC", "CreateGL", "MakeCurrent", "DeleteGL", "ReleaseDC"}), row.calls);
        EXPECT_TRUE(Fake().modeChanges.empty());
        EXPECT_EQ(CountCalls("ReadDesktopMode"), 0);
        EXPECT_EQ(CountCalls("ShowWindowMaximized"), 0);
        EXPECT_EQ(CountCalls("SwapBuffers"), 0);
        EXPECT_TRUE(Fake().errorBoxes.empty());
        EXPECT_EQ(gameApp.world.bottleCount, 0);
    }
}

TEST_F(WinMainRun, RegistrationOrCreationFailingEndsWithCodeZeroAndNoMessage) {
    // The first pass fails the registration, the second the window's creation. Both end with 0,
    // unlike a refused parameter string, which ends with 1.
    for (int which = 0; which < 2; ++which) {
        FakeReset();
        gameApp = GameApp();
        Fake().registerClassFails = which == 0;
        Fake().createWindowFails = which == 1;
        EXPECT_EQ(StartGame("2_AFA"), 0);
        EXPECT_TRUE(Fake().errorBoxes.empty());
        EXPECT_TRUE(Fake().modeChanges.empty());
    }
}

TEST_F(WinMainRun, TheEndScreenCloseRestoresTheDesktopWithoutMinimisingThenShutsDown) {
    ASSERT_EQ(StartGame("3_AFA"), 0);
    Fake().calls.clear();
    gameApp.quitting = 1;
    FakeSend(PM_CLOSE);
    // The close is left to the default procedure, and the rest follows from it: first the loss of
    // focus, which restores cursor and desktop, then the destruction, which frees the context and
    // posts the quit. With quitting set, no MinimizeWindow stands between them.
    EXPECT_EQ(Fake().calls, (std::vector<std::string>{
                                "DefWindowProc 0x0010",
                                "ShowCursor 1",
                                "ChangeDisplayMode 1280x1024@32 flags=0",
                                "MakeCurrent none",
                                "DeleteGLContext",
                                "ReleaseDC",
                                "PostQuitMessage 0",
                            }));
    EXPECT_FALSE(Fake().windowMinimized);
    // The start took the count to -1, and the one show on the way out brings it back to 0.
    EXPECT_EQ(Fake().cursorCount, 0);
    EXPECT_EQ(gameApp.dc, nullptr);
    EXPECT_EQ(gameApp.glContext, nullptr);
    // The posted quit makes the next read return false, and its wparam carries the exit code 0.
    PlatformMessage msg{};
    EXPECT_FALSE(PlatformGetMessage(&msg));
    EXPECT_EQ(msg.wparam, 0u);
}

// Here quitting is still 0, so the loss of focus during the close takes the same path as switching
// to another program and minimises before the desktop mode returns.
TEST_F(WinMainRun, ASystemCloseAlsoMinimisesOnItsWayOut) {
    ASSERT_EQ(StartGame("3_AFA"), 0);
    Fake().calls.clear();
    FakeSend(PM_CLOSE);
    EXPECT_EQ(CallsStartingWith({"ShowCursor", "MinimizeWindow", "ChangeDisplayMode", "PostQuit"}),
              (std::vector<std::string>{"ShowCursor 1", "MinimizeWindow",
                                        "ChangeDisplayMode 1280x1024@32 flags=0", "PostQuitMessage 0"}));
}

}  // namespace
