// MainWndProc's event table, driven message by message on a started game.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

// Sends single messages to a game already started at 1024x768 and checks the platform calls, the
// gameApp fields or the GL state they leave behind. SetUp runs WinMain and then empties the call
// and mode records, so a test sees only what its own messages caused. Where a test compares the
// full call list, an extra call fails it as surely as a missing one. Size and mouse messages carry
// two numbers in one value, the first in the low 16 bits: 5 and 6 pack to 6 * 65536 + 5 = 393221.
intptr_t Pack(int low, int high) {
    return static_cast<intptr_t>((static_cast<uint32_t>(high) << 16) | static_cast<uint32_t>(low));
}

class EventTable : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_EQ(StartGame("3_AFA"), 0);
        Fake().calls.clear();
        Fake().modeChanges.clear();
    }
};

// Losing the focus shows the cursor, minimises and then restores the desktop mode; with quitting
// set the minimising is left out but the desktop still comes back. Activation by a click makes no
// platform call at all.
TEST_F(EventTable, ActivationStatesDriveTheModeTheCursorAndMinimising) {
    struct Row {
        uintptr_t wparam;
        int quitting;
        std::vector<std::string> calls;
        bool minimized;
    };
    const Row rows[] = {
        {PA_ACTIVE, 0, {"ChangeDisplayMode 1024x768@32 flags=4", "ShowCursor 0"}, false},
        {PA_INACTIVE, 0, {"ShowCursor 1", "MinimizeWindow", "ChangeDisplayMode 1280x1024@32 flags=0"}, true},
        {PA_INACTIVE, 1, {"ShowCursor 1", "ChangeDisplayMode 1280x1024@32 flags=0"}, false},
        {PA_CLICKACTIVE, 0, {}, false},
        // The high word (the minimised flag) is not looked at.
        {0x10000u | PA_ACTIVE, 0, {"ChangeDisplayMode 1024x768@32 flags=4", "ShowCursor 0"}, false},
        {0x10000u | PA_INACTIVE, 0, {"ShowCursor 1", "MinimizeWindow", "ChangeDisplayMode 1280x1024@32 flags=0"}, true},
    };
    for (const Row& row : rows) {
        Fake().calls.clear();
        // An inactive row leaves this set, which would spoil the next row's check.
        Fake().windowMinimized = false;
        gameApp.quitting = row.quitting;
        EXPECT_EQ(FakeSend(PM_ACTIVATE, row.wparam), 0) << row.wparam;
        EXPECT_EQ(Fake().calls, row.calls) << "wparam " << row.wparam << " quitting " << row.quitting;
        EXPECT_EQ(Fake().windowMinimized, row.minimized) << row.wparam;
    }
}

TEST_F(EventTable, EveryKeyDownInvalidatesAndKeyUpClearsOnlyItsFlag) {
    for (int repeat = 0; repeat < 3; ++repeat) EXPECT_EQ(FakeSend(PM_KEYDOWN, VK_CODE_LEFT), 0);
    EXPECT_EQ(CountCalls("InvalidateWindow"), 3);
    EXPECT_EQ(gameApp.keys[VK_CODE_LEFT], 1);
    FakeSend(PM_KEYDOWN, '4');
    // The digit key also picks a view, counted from 0, so '4' gives index 3.
    EXPECT_EQ(gameApp.viewIndex, 3);
    FakeSend(PM_KEYUP, VK_CODE_LEFT);
    EXPECT_EQ(gameApp.keys[VK_CODE_LEFT], 0);
    EXPECT_EQ(gameApp.keys['4'], 1);
    EXPECT_EQ(CountCalls("InvalidateWindow"), 4);
}

TEST_F(EventTable, CodesBeyondTheKeyTableAndSystemKeysSetNoFlag) {
    FakeSend(PM_KEYDOWN, 256);
    // Cast to unsigned, -1 is the largest possible code. A range check made on a signed value
    // would let it through and index before the table.
    FakeSend(PM_KEYDOWN, static_cast<uintptr_t>(-1));
    FakeSend(PM_SYSKEYDOWN, VK_CODE_ESCAPE);
    EXPECT_EQ(gameApp.gameOver, 0);
    EXPECT_EQ(gameApp.keys[VK_CODE_ESCAPE], 0);
    EXPECT_EQ(CountCalls("DefWindowProc"), 3);
    EXPECT_EQ(CountCalls("InvalidateWindow"), 0);
}

TEST_F(EventTable, PaintDrawsAndSwapsWithoutEverValidating) {
    for (int i = 0; i < 3; ++i) FakeSend(PM_PAINT);
    // The full list shows that nothing marks the window as painted. It stays invalid, so the loop
    // goes on asking for frames.
    EXPECT_EQ(Fake().calls, (std::vector<std::string>{"SwapBuffers", "SwapBuffers", "SwapBuffers"}));
}

TEST_F(EventTable, MouseMovesInvalidateAndButtonsDoNothing) {
    FakeSend(PM_MOUSEMOVE, 0, Pack(100, 200));
    for (uint32_t m : {PM_LBUTTONDOWN, PM_LBUTTONUP, PM_RBUTTONDOWN, PM_RBUTTONUP})
        EXPECT_EQ(FakeSend(m, 0, Pack(5, 6)), 0);
    EXPECT_EQ(Fake().calls, std::vector<std::string>{"InvalidateWindow"});
}

TEST_F(EventTable, OtherMessagesGoToTheDefaultProcedure) {
    FakeSend(0x0020);  // a message the game has no row for
    FakeSend(PM_SYSKEYUP, 'A');
    EXPECT_EQ(Fake().calls, (std::vector<std::string>{"DefWindowProc 0x0020", "DefWindowProc 0x0105"}));
}

TEST_F(EventTable, DestroyShutsDownThenPostsTheQuitMessage) {
    // The context is released from the thread before it is deleted, and the device context goes
    // after it; the quit message comes last.
    FakeSend(PM_DESTROY);
    EXPECT_EQ(Fake().calls, (std::vector<std::string>{"MakeCurrent none", "DeleteGLContext", "ReleaseDC",
                                                      "PostQuitMessage 0"}));
    EXPECT_TRUE(Fake().quitPosted);
}

struct Viewport {
    GLint x, y, width, height;
    double aspect;
};

Viewport CurrentViewport() {
    Viewport v{};
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    v = {box[0], box[1], box[2], box[3], 0.0};
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Element 5 of a perspective matrix is f and element 0 is f / aspect. At 1024x768 that is
    // about 1.732 / 1.299 = 1.333.
    v.aspect = projection[5] / projection[0];  // f / (f / aspect)
    return v;
}

// The aspect is width over height, so a height of 0 would divide by zero. Taken as 1, a size of
// 800x0 gives an aspect of 800.
TEST_F(EventTable, SizeSetsTheViewportAndAHeightOfZeroCountsAsOne) {
    const struct {
        int width, height;
        Viewport expected;
    } rows[] = {
        {1024, 768, {0, 0, 1024, 768, 1024.0 / 768.0}},
        {800, 0, {0, 0, 800, 1, 800.0}},
        {640, 480, {0, 0, 640, 480, 640.0 / 480.0}},
    };
    for (const auto& row : rows) {
        FakeSend(PM_SIZE, 0, Pack(row.width, row.height));
        const Viewport v = CurrentViewport();
        EXPECT_EQ(v.width, row.expected.width);
        EXPECT_EQ(v.height, row.expected.height);
        EXPECT_NEAR(v.aspect, row.expected.aspect, 1e-6 * row.expected.aspect) << row.width << "x" << row.height;
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        EXPECT_NEAR(projection[5], 1.0 / std::tan(30.0 * 3.14159265358979 / 180.0), 1e-6);
        // near 1, far 12000: the depth row of a perspective matrix
        EXPECT_NEAR(projection[10], -(12000.0 + 1.0) / (12000.0 - 1.0), 1e-6);
        // A resize has to switch back from the projection matrix, or later model transforms would
        // be multiplied into it.
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

}  // namespace
