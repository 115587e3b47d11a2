// The scene and the frame on a real Mesa context, read back pixel by pixel:
// the score, the end screen, the effects switch, collected tanks, where the
// viewpoints put the player's bottle, a scene that only draws, the frame's
// switch from the running scene to the end screen, the closing keys, and the
// tanks' colour from the cloud picture.
#include "tests/render/render_fixture.h"

#include <string>
#include <vector>

#include "game/assets/error_report.h"

namespace {

constexpr Rgb kTankOpaque{26, 26, 204};  // (0.1, 0.1, 0.8) x the white cloud corner
constexpr Rgb kBottleBottomOpaque{230, 0, 0};  // the bottom disc: 0.9 x the red skin

bool IsBottleRed(RgbPixel p) { return p.r > 150 && p.g < 80 && p.b < 80; }

Rgb Tinted(int level, float r, float g, float b) {
    return {static_cast<uint8_t>(std::lround(level * r)), static_cast<uint8_t>(std::lround(level * g)),
            static_cast<uint8_t>(std::lround(level * b))};
}

using SceneTest = RenderTest;

// Two digits, a leading zero, at the lower right: the tens cell centred at
// (1.2, -0.95) and the units cell at (1.4, -0.95) in eye space at depth 2.
TEST_F(SceneTest, ScoreShowsTwoDigitsAtTheLowerRight) {
    struct Case {
        int collected, tens, units;
    };
    for (Case c : {Case{0, 0, 0}, Case{7, 0, 7}, Case{19, 1, 9}, Case{30, 3, 0}}) {
        SCOPED_TRACE("collected " + std::to_string(c.collected));
        PlacePlayer(0.0f, 3000.0f, 0.0f);
        for (int i = 0; i < c.collected; ++i) app->world.bottles[0].AddTank();
        app->RenderFrame();

        ScreenPoint tens = EyeToScreen(1.2, -0.95, -2.0), units = EyeToScreen(1.4, -0.95, -2.0);
        EXPECT_GT(tens.x, kWidth / 2);
        EXPECT_GT(tens.y, kHeight * 3 / 4);
        EXPECT_LT(units.x, kWidth);
        RgbPixel left = At(tens), right = At(units);
        EXPECT_TRUE(Near(left, Tinted(DigitLevel(c.tens), 0.2f, 0.2f, 0.5f))) << Show(left);
        EXPECT_TRUE(Near(right, Tinted(DigitLevel(c.units), 0.2f, 0.2f, 0.5f))) << Show(right);
    }
}

// A 2 : 1 picture over the middle 65 % x 43 % of a 4 : 3 frame, black around,
// the final score beside it, and the same picture from every viewpoint.
TEST_F(SceneTest, EndScreenCoversTheMiddleAndLeavesTheRestBlack) {
    for (int i = 0; i < 12; ++i) app->world.bottles[0].AddTank();
    app->gameOver = 1;
    app->Paint();
    std::vector<uint8_t> firstView = gl.ReadRgb();

    const Rgb white{255, 255, 255}, black{0, 0, 0};
    // Picture edges: x 140.2 to 659.8, y 170.1 to 429.9.
    for (auto [x, y] : {std::pair{146, 176}, {654, 176}, {146, 424}, {654, 424}, {400, 300}})
        EXPECT_TRUE(Near(gl.Pixel(x, y), white)) << x << "," << y << " " << Show(gl.Pixel(x, y));
    for (auto [x, y] : {std::pair{134, 300}, {666, 300}, {400, 164}, {400, 436}, {2, 2}, {797, 2},
                        {2, 597}, {400, 597}})
        EXPECT_TRUE(Near(gl.Pixel(x, y), black)) << x << "," << y << " " << Show(gl.Pixel(x, y));
    EXPECT_TRUE(Near(At(EyeToScreen(1.2, -0.95, -2.0)), Tinted(DigitLevel(1), 0.4f, 0.4f, 1.0f)));
    EXPECT_TRUE(Near(At(EyeToScreen(1.4, -0.95, -2.0)), Tinted(DigitLevel(2), 0.4f, 0.4f, 1.0f)));

    app->viewIndex = 4;
    app->Paint();
    EXPECT_EQ(gl.ReadRgb(), firstView);
}

// Sample points of a small scene from straight above (viewpoint 4): the
// player's bottle in the middle, a tank beside it, bare ground in the corner.
struct SampleScene {
    ScreenPoint bottle, tank, digits;
    RgbPixel bottlePixel, tankPixel, digitPixel, groundPixel;
};

class EffectsTest : public RenderTest {
protected:
    SampleScene Render(int effects) {
        app->settings.effects = effects;
        app->viewIndex = 3;
        AddTank(20.0f, 2980.0f, -2.5f);
        app->RenderFrame();
        SampleScene s;
        s.bottle = Project(0.0, 3000.0, 0.0);
        s.tank = Project(20.0, 2986.0, 0.0);  // the top of the coil
        s.digits = EyeToScreen(1.4, -0.95, -2.0);
        s.bottlePixel = At(s.bottle);
        s.tankPixel = At(s.tank);
        s.digitPixel = At(s.digits);
        s.groundPixel = gl.Pixel(10, 10);
        return s;
    }
};

TEST_F(EffectsTest, WithEffectsOffNothingIsBlended) {
    SampleScene s = Render(0);
    EXPECT_TRUE(Near(s.groundPixel, kGroundColour)) << Show(s.groundPixel);
    EXPECT_TRUE(Near(s.bottlePixel, kBottleBottomOpaque)) << Show(s.bottlePixel);
    EXPECT_TRUE(Near(s.tankPixel, kTankOpaque)) << Show(s.tankPixel);
    EXPECT_TRUE(Near(s.digitPixel, Tinted(DigitLevel(0), 0.2f, 0.2f, 0.5f))) << Show(s.digitPixel);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// The same scene with effects on lets the ground show through all three.
TEST_F(EffectsTest, WithEffectsOnTheGroundShowsThrough) {
    SampleScene s = Render(1);
    EXPECT_TRUE(Near(s.groundPixel, kGroundColour));
    EXPECT_GT(s.bottlePixel.g, 5) << Show(s.bottlePixel);     // 30 % of what lies behind
    EXPECT_GT(s.tankPixel.g, 150) << Show(s.tankPixel);       // added to the ground
    EXPECT_GT(s.tankPixel.b, 100) << Show(s.tankPixel);
    EXPECT_GT(s.digitPixel.g, 150) << Show(s.digitPixel);     // digits added too
}

TEST_F(SceneTest, CollectedTanksAreNotDrawn) {
    app->viewIndex = 3;
    int kept = AddTank(20.0f, 2980.0f, -2.5f);
    int collected = AddTank(-20.0f, 2980.0f, -2.5f);
    app->world.tanks[collected].SetActive(0);
    app->RenderFrame();
    EXPECT_TRUE(Near(At(Project(20.0, 2986.0, 0.0)), kTankOpaque));
    RgbPixel gone = At(Project(-20.0, 2986.0, 0.0));
    EXPECT_TRUE(Near(gone, kGroundColour)) << Show(gone);
    EXPECT_EQ(app->world.tanks[kept].IsActive(), 1);
}

// The bottle appears where the view transform puts it: shifted by the view's
// offset, then pitched. With the defaults, viewpoint 1 has it below the
// middle of the screen, 5 above it, 4 in the middle.
TEST_F(SceneTest, PlayersBottleAppearsWhereTheViewpointPutsIt) {
    struct Case {
        int viewIndex;
        double expectedY;  // from the view table, as a check on Project itself
    };
    for (Case c : {Case{0, 404.0}, Case{1, 331.0}, Case{3, 300.0}, Case{4, 196.0}, Case{5, 314.0}}) {
        SCOPED_TRACE("viewIndex " + std::to_string(c.viewIndex));
        app->viewIndex = c.viewIndex;
        app->RenderFrame();
        ScreenPoint bottle = Project(0.0, 3000.0, 0.0);
        ASSERT_TRUE(bottle.inFront);
        EXPECT_NEAR(bottle.x, 400.0, 1.0);
        EXPECT_NEAR(bottle.y, c.expectedY, 2.0);
        EXPECT_TRUE(IsBottleRed(At(bottle))) << Show(At(bottle));
        // Nothing red a quarter of the screen to either side.
        for (int x : {200, 600}) {
            RgbPixel away = gl.Pixel(x, static_cast<int>(bottle.y));
            EXPECT_FALSE(IsBottleRed(away)) << x << " " << Show(away);
        }
    }
}

// The scene and the end screen draw the state as they find it: nothing
// moves, nothing is collected, no sound, no message, no lap of the clock.
TEST_F(SceneTest, TheSceneAndTheEndScreenOnlyDraw) {
    app->settings.sound = 1;
    app->world.soundOn = 1;
    PlacePlayer(0.0f, 20.0f, 0.0f);  // about to land, a tank in reach
    app->world.bottles[0].SetVelocity(10.0f, 150.0f, 0.0f);
    AddTank(2.0f, 20.0f, 0.0f);
    Bottle& opponent = app->world.bottles[1];  // touching the player
    opponent.Reset(RoundBottle, 2);
    opponent.SetPosition(3.0f, 20.0f, 0.0f);
    opponent.SetMass(50);
    app->world.bottleCount = 2;
    app->keys[VK_CODE_LEFT] = app->keys[VK_CODE_ESCAPE] = 1;
    app->endScreenTime = 5.0f;
    const World before = app->world;
    FakeAdvanceSeconds(0.5);
    const size_t callsBefore = Fake().calls.size();

    app->RenderFrame();
    app->DrawEndScreen();
    app->DrawScore(1.3f, -1.1f, 7);

    const World& after = app->world;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(after.bottles[i].Y(), before.bottles[i].Y()) << i;
        EXPECT_EQ(after.bottles[i].Vx(), before.bottles[i].Vx()) << i;
        EXPECT_EQ(after.bottles[i].Vy(), before.bottles[i].Vy()) << i;
    }
    EXPECT_EQ(after.tanks[0].IsActive(), 1);
    EXPECT_EQ(after.landed, 0);
    EXPECT_EQ(app->gameOver, 0);
    EXPECT_EQ(app->quitting, 0);
    EXPECT_EQ(app->endScreenTime, 5.0f);
    EXPECT_EQ(Fake().calls.size(), callsBefore) << "no platform call: no sound, no message";
    EXPECT_TRUE(Fake().posted.empty());
    EXPECT_FLOAT_EQ(app->worldClock.Lap(), 0.5f) << "the clock was not lapped";
}

TEST_F(SceneTest, FrameThatLandsIsStillTheSceneAndTheNextIsTheEndScreen) {
    app->viewIndex = 3;
    PlacePlayer(0.0f, 15.5f, 0.0f);
    app->world.bottles[0].SetVelocity(0.0f, 150.0f, 0.0f);
    FakeAdvanceSeconds(0.01);  // 1.5 units down: below 15
    app->Paint();
    ASSERT_EQ(app->gameOver, 1);
    EXPECT_TRUE(Near(gl.Pixel(10, 10), kGroundColour));
    EXPECT_TRUE(IsBottleRed(gl.Pixel(400, 300)));

    app->Paint();
    EXPECT_TRUE(Near(gl.Pixel(10, 10), Rgb{0, 0, 0}));
    EXPECT_TRUE(Near(gl.Pixel(400, 300), kEndColour));
}

TEST_F(SceneTest, AfterEscapeTheNextFrameIsTheEndScreenAndTheWorldStops) {
    app->viewIndex = 3;
    app->world.bottles[0].SetVelocity(0.0f, 150.0f, 0.0f);
    FakeAdvanceSeconds(0.1);
    app->Paint();
    EXPECT_FLOAT_EQ(app->world.bottles[0].Y(), 2985.0f);  // one step of 15 units
    EXPECT_TRUE(Near(gl.Pixel(10, 10), kGroundColour));

    app->OnKeyDown(VK_CODE_ESCAPE);
    FakeAdvanceSeconds(0.1);
    app->Paint();
    EXPECT_TRUE(Near(gl.Pixel(400, 300), kEndColour));
    EXPECT_TRUE(Near(gl.Pixel(10, 10), Rgb{0, 0, 0}));
    EXPECT_FLOAT_EQ(app->world.bottles[0].Y(), 2985.0f);
}

TEST_F(SceneTest, RunningFrameLeavesTheModelviewAsItFoundIt) {
    app->viewIndex = 1;
    app->RenderFrame();
    GLint mode = 0, depth = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(depth, 1);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

class ClosingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        app->gameOver = 1;
    }
    // One end-screen frame after the given seconds; the posted close requests.
    size_t FrameAfter(double seconds) {
        FakeAdvanceSeconds(seconds);
        app->Paint();
        return Fake().posted.size();
    }
};

TEST_F(ClosingTest, SpaceEscapeOrEnterHeldClosesOnlyAfterTheDelay) {
    for (int key : {int{VK_CODE_SPACE}, int{VK_CODE_ESCAPE}, int{VK_CODE_RETURN}}) {
        SCOPED_TRACE("key " + std::to_string(key));
        FakeReset();
        app->worldClock.Start();
        app->endScreenTime = 0.0f;
        app->quitting = 0;
        app->keys[key] = 1;
        EXPECT_EQ(FrameAfter(0.8), 0u);
        EXPECT_EQ(FrameAfter(0.8), 0u);  // exactly 1.6 s: not yet
        EXPECT_EQ(app->quitting, 0);
        ASSERT_EQ(FrameAfter(0.01), 1u);
        const PlatformMessage& close = Fake().posted[0];
        EXPECT_EQ(close.message, static_cast<uint32_t>(PM_CLOSE));
        EXPECT_EQ(close.window, app->window);
        EXPECT_EQ(close.wparam, 0u);
        EXPECT_EQ(close.lparam, 0);
        EXPECT_EQ(app->quitting, 1);
        EXPECT_EQ(FrameAfter(0.1), 1u);  // asked once
        app->keys[key] = 0;
    }
}

TEST_F(ClosingTest, OtherKeysAndReleasedKeysNeverClose) {
    for (int key : {int{VK_CODE_LEFT}, int{VK_CODE_UP}, int{VK_CODE_1}, 65, 0, 255}) app->keys[key] = 1;
    // Enter pressed and released within the delay does nothing.
    app->keys[VK_CODE_RETURN] = 1;
    EXPECT_EQ(FrameAfter(1.0), 0u);
    app->keys[VK_CODE_RETURN] = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(FrameAfter(0.5), 0u);
    EXPECT_EQ(app->quitting, 0);
    EXPECT_GT(app->endScreenTime, 5.0f);
}

// The platform hears once, as the delay runs out, that the end screen can
// close, with the line in the game's language; nothing is held meanwhile.
TEST_F(ClosingTest, ThePlatformHearsOnceThatTheEndScreenCanClose) {
    auto told = [] {
        std::vector<std::string> lines;
        for (const std::string& call : Fake().calls)
            if (call.rfind("EndScreenClosable ", 0) == 0) lines.push_back(call.substr(18));
        return lines;
    };
    for (Language language : {Language::Czech, Language::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        SetGameLanguage(language);
        FakeReset();
        app->worldClock.Start();
        app->endScreenTime = 0.0f;
        FrameAfter(0.8);
        FrameAfter(0.8);  // exactly 1.6 s: not yet
        EXPECT_TRUE(told().empty());
        FrameAfter(0.01);
        FrameAfter(0.5);
        FrameAfter(3.0);
        EXPECT_EQ(told(), std::vector<std::string>{PlayerText(TextId::EndGoOn, language)});
        EXPECT_EQ(Fake().posted.size(), 0u);
    }
    SetGameLanguage(Language::Czech);
}

// The tanks take their colour from the cloud texture's corner (s = 0, t = 1).
// Under GL_CLAMP Mesa blends that corner with the black border, three parts
// in four, which turns the coils near black; the cloud slot clamps to the
// edge texel instead, so the corner's own colour tints them.
TEST_F(SceneTest, TanksTakeTheFullColourOfTheCloudCorner) {
    app->viewIndex = 3;
    AddTank(20.0f, 2980.0f, -2.5f);
    app->RenderFrame();
    RgbPixel tank = At(Project(20.0, 2986.0, 0.0));
    EXPECT_TRUE(Near(tank, kTankOpaque)) << Show(tank);

    glBindTexture(GL_TEXTURE_2D, app->textures[Clouds].glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    app->RenderFrame();
    RgbPixel clamped = At(Project(20.0, 2986.0, 0.0));
    EXPECT_LT(clamped.b, kTankOpaque.b / 3) << "GL_CLAMP now keeps the corner: " << Show(clamped);
}

// The picture's corner decides the tint: a red corner gives dark red tanks.
class CloudCornerTest : public RenderTest {
protected:
    void WritePictures() override {
        RenderTest::WritePictures();
        BmpSpec spec;
        spec.width = spec.height = 8;
        // Top-left as seen (the last row of the file, first pixel) red, the rest white.
        ASSERT_TRUE(WriteBytes("oblaka.bmp", BuildBmp(spec, FilePixels24(8, 8, [](int x, int y) {
                                   return x == 0 && y == 7 ? Rgb{255, 0, 0} : Rgb{255, 255, 255};
                               }))));
    }
};

TEST_F(CloudCornerTest, ChangingTheCornerPixelChangesEveryTank) {
    app->viewIndex = 3;
    AddTank(20.0f, 2980.0f, -2.5f);
    AddTank(-20.0f, 2980.0f, -2.5f);
    app->RenderFrame();
    for (double x : {20.0, -20.0}) {
        RgbPixel tank = At(Project(x, 2986.0, 0.0));
        EXPECT_TRUE(Near(tank, Rgb{26, 0, 0})) << x << " " << Show(tank);
    }
}

}  // namespace
