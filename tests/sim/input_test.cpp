// Keys: held flags for the world step, viewpoints on '1' to '6', Escape ends
// the fall; nothing else acts, and codes beyond the table are ignored.
#include "sim_app.h"

using Input = SimApp;

// In the rows a viewpoint key gives code minus 49, so '6' (54) selects 5. Without a range check
// '0' (48) would give -1 and '7' (55) would give 6, and both would show against the starting 2.
TEST_F(Input, KeyDownActsOnlyOnViewpointsAndEscape) {
    const struct {
        int code;
        int viewIndex;  // expected after the key, starting from 2
        int gameOver;
    } rows[] = {
        {49, 0, 0}, {50, 1, 0}, {54, 5, 0}, {51, 2, 0},  // '1', '2', '6', '3'
        {48, 2, 0}, {55, 2, 0},                           // '0' and '7'
        {97, 2, 0}, {102, 2, 0},                          // keypad 1 and 6
        {VK_CODE_LEFT, 2, 0}, {VK_CODE_SPACE, 2, 0}, {VK_CODE_RETURN, 2, 0},
        {VK_CODE_ESCAPE, 2, 1},
    };
    for (const auto& r : rows) {
        // Each row needs its own GameApp because Escape leaves gameOver set. FakeReset goes first,
        // as the constructor seeds the generator from the fake clock.
        FakeReset();
        GameApp fresh;
        fresh.viewIndex = 2;
        EXPECT_EQ(fresh.OnKeyDown(r.code), 1) << "key " << r.code;
        EXPECT_EQ(fresh.keys[r.code], 1) << "key " << r.code;
        EXPECT_EQ(fresh.viewIndex, r.viewIndex) << "key " << r.code;
        EXPECT_EQ(fresh.gameOver, r.gameOver) << "key " << r.code;
        fresh.OnKeyUp(r.code);
        EXPECT_EQ(fresh.keys[r.code], 0) << "key " << r.code;
        EXPECT_EQ(fresh.gameOver, r.gameOver) << "key " << r.code << ": key-up undoes nothing";
    }
}

// The flags hold 0 or 1 and count nothing, so five key-downs are undone by a single key-up.
TEST_F(Input, RepeatsSetTheSameStateAndOneKeyUpClearsIt) {
    for (int k = 0; k < 5; ++k) app.OnKeyDown(VK_CODE_RIGHT);
    EXPECT_EQ(app.keys[VK_CODE_RIGHT], 1);
    app.OnKeyDown(VK_CODE_LEFT);
    app.OnKeyUp(VK_CODE_RIGHT);
    EXPECT_EQ(app.keys[VK_CODE_RIGHT], 0);
    EXPECT_EQ(app.keys[VK_CODE_LEFT], 1) << "other keys keep their flags";
}

TEST_F(Input, CodesBeyondTheTableAreIgnored) {
    GameApp before = app;
    // An ignored code still returns 1, the same answer as a key that acts.
    for (int code : {-1, 256, 1000, -100000}) {
        EXPECT_EQ(app.OnKeyDown(code), 1) << code;
        app.OnKeyUp(code);
    }
    for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(app.keys[k], 0) << k;
    EXPECT_EQ(app.viewIndex, before.viewIndex);
    EXPECT_EQ(app.gameOver, 0);
    EXPECT_EQ(app.world.bottleCount, before.world.bottleCount);
}

TEST_F(Input, MouseIsForwardedButChangesNothing) {
    EXPECT_EQ(app.OnMouseMove(10, 20), 1);
    app.OnMouseButton(257, 5, 5);
    for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(app.keys[k], 0);
    EXPECT_EQ(app.gameOver, 0);
}

// At 3000 the bottle is far above the landing height, so the step has no landing to report and the
// 1 can come only from the key.
TEST_F(Input, EscapeEndsTheFallAndTheStepStillLeavesItSet) {
    Place(0, 0, 3000, 0);
    Play(1);
    app.OnKeyDown(VK_CODE_ESCAPE);
    EXPECT_EQ(app.gameOver, 1);
    Frame(0.1);
    EXPECT_EQ(app.gameOver, 1) << "nothing clears it";
}
