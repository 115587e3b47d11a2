// A GameApp drawing into a real Mesa context (OSMesa), with pictures whose
// colours say which texture a pixel came from, a hand-placed world, the
// recording fake for the clock and the posted messages, and the projection
// arithmetic to find where a world point lands on the screen.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"
#include "tests/assets/bmp_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/screenshot/offscreen_gl.h"

// Fixture picture colours.
constexpr Rgb kGroundColour{0, 160, 0};
constexpr Rgb kCloudColour{255, 255, 255};
constexpr Rgb kSkin1Colour{255, 0, 0};
constexpr Rgb kSkin2Colour{255, 255, 0};
constexpr Rgb kEndColour{255, 255, 255};

// The digit font: cell k (0..9) a flat grey of this level, the rest black.
inline int DigitLevel(int digit) { return 60 + digit * 20; }

inline std::vector<uint8_t> DigitFontBmp() {
    BmpSpec spec;
    spec.width = spec.height = 64;
    return BuildBmp(spec, FilePixels24(64, 64, [](int x, int y) {
        int column = x / 16, rowFromTop = (63 - y) / 16;
        int digit = rowFromTop * 4 + column;
        uint8_t level = digit < 10 ? static_cast<uint8_t>(DigitLevel(digit)) : 0;
        return Rgb{level, level, level};
    }));
}

struct ScreenPoint {
    double x, y;  // pixels, x from the left, y from the top
    bool inFront;
};

inline bool Near(RgbPixel p, Rgb expected, int tolerance = 3) {
    return std::abs(p.r - expected.r) <= tolerance && std::abs(p.g - expected.g) <= tolerance &&
           std::abs(p.b - expected.b) <= tolerance;
}

inline std::string Show(RgbPixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        FakeReset();
        ASSERT_TRUE(folder.Made() && inFolder.Entered());
        WritePictures();
        OpenScreen(kWidth, kHeight);
        app = std::make_unique<GameApp>();
        app->window = reinterpret_cast<PlatformWindow*>(&windowToken);
        app->Resize(kWidth, kHeight);
        app->InitGlState();
        app->LoadTextures();
        ASSERT_TRUE(Fake().errorBoxes.empty());
        PlacePlayer(0.0f, 3000.0f, 0.0f);
        app->worldClock.Start();
    }

    void TearDown() override {
        if (app) app->ReleaseTextures();
        gl.Close();
    }

    virtual void WritePictures() {
        ASSERT_TRUE(WriteBytes("air.bmp", SolidBmp(8, 8, kGroundColour)));
        ASSERT_TRUE(WriteBytes("flaska.bmp", SolidBmp(8, 8, kSkin2Colour)));
        ASSERT_TRUE(WriteBytes("lahev2.bmp", SolidBmp(8, 8, kSkin1Colour)));
        ASSERT_TRUE(WriteBytes("oblaka.bmp", SolidBmp(8, 8, kCloudColour)));
        ASSERT_TRUE(WriteBytes("vontgame.bmp", SolidBmp(128, 64, kEndColour)));
        ASSERT_TRUE(WriteBytes("font.bmp", DigitFontBmp()));
    }

    void OpenScreen(int width, int height) {
        ASSERT_TRUE(gl.Open(width, height)) << gl.Error();
        if (app) app->Resize(width, height);
    }

    // The player's bottle alone, at rest, and no tanks.
    void PlacePlayer(float x, float y, float z) {
        Bottle& player = app->world.bottles[0];
        player.Reset(FlatBottle, 1);
        player.SetPosition(x, y, z);
        player.SetVelocity(0.0f, 0.0f, 0.0f);
        player.SetMass(50);
        app->world.bottleCount = 1;
        app->world.tankCount = 0;
    }

    int AddTank(float x, float y, float z) {
        World& world = app->world;
        world.tanks[world.tankCount].SetPosition(x, y, z);
        world.tanks[world.tankCount].SetActive(1);
        return world.tankCount++;
    }

    // Where a world point appears with the current viewpoint: shift by the
    // view's offset from the player's bottle, pitch about x, then perspective
    // (60 degrees vertically).
    ScreenPoint Project(double x, double y, double z) const {
        const CameraView& view = app->views[app->viewIndex];
        const Bottle& player = app->world.bottles[0];
        double sx = x + view.dx - player.X(), sy = y + view.dy - player.Y(), sz = z + view.dz - player.Z();
        double a = view.pitch * M_PI / 180.0;
        double ey = sy * std::cos(a) - sz * std::sin(a);
        double ez = sy * std::sin(a) + sz * std::cos(a);
        return EyeToScreen(sx, ey, ez);
    }

    ScreenPoint EyeToScreen(double ex, double ey, double ez) const {
        double f = 1.0 / std::tan(M_PI / 6.0);
        double aspect = static_cast<double>(gl.Width()) / gl.Height();
        double nx = f / aspect * ex / -ez, ny = f * ey / -ez;
        return {(nx + 1.0) / 2.0 * gl.Width(), (1.0 - ny) / 2.0 * gl.Height(), ez < 0.0};
    }

    RgbPixel At(const ScreenPoint& p) const {
        return gl.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    TempFolder folder{"render"};
    ScopedChdir inFolder{folder.Path()};
    OffscreenGl gl;
    std::unique_ptr<GameApp> app;
    int windowToken = 0;
};
