// The shell's fixture for kept falls: the fake's clock at a fixed date, the
// data folder in the test's own folder, a fall played by keys on a ragged
// clock, the fall kept there, and the world a fall leaves after its steps.
#pragma once

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "falls/fall_pack.h"
#include "falls/fall_shelf.h"
#include "tests/shell/shell_fixture.h"

inline FallRecord MadeUp() {
    FallRecord fall;
    fall.header.bottles = 5;
    fall.header.tanks = kTankCount;
    fall.header.seed = 42;
    fall.dt.assign(100, 0.02f);
    fall.arrows.assign(100, kArrowLeft);
    return fall;
}

inline bool SameBottles(const World& a, const World& b) {
    return a.bottleCount == b.bottleCount &&
           std::memcmp(a.bottles, b.bottles, sizeof(Bottle) * static_cast<size_t>(a.bottleCount)) == 0 &&
           a.landed == b.landed && std::memcmp(a.tanks, b.tanks, sizeof a.tanks) == 0;
}

class FallTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const char* before = std::getenv("XDG_DATA_HOME");
        savedDataHome = before ? before : "";
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        shelf = folder / "data/kelvadro/falls";
        Fake().timeSeconds = 1797600000;
        gameApp = GameApp();
    }
    void TearDown() override { setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1); }

    void Frame(double seconds) {
        FakeAdvanceSeconds(seconds);
        FakeSend(PM_PAINT);
    }
    void Key(int code) {
        FakeSend(PM_KEYDOWN, static_cast<uintptr_t>(code));
        FakeSend(PM_KEYUP, static_cast<uintptr_t>(code));
    }
    // A fall with the arrows changing and a ragged clock, to its landing or,
    // with escapeAfter, ended by Escape; the world at its end.
    World PlayAFall(int escapeAfter = -1) {
        EXPECT_EQ(StartGame("2_AFA"), 0);  // 800x600, effects, 4 opponents, sound
        const int arrows[] = {VK_CODE_LEFT, VK_CODE_UP, VK_CODE_RIGHT, VK_CODE_DOWN};
        for (int i = 0; i < 4000 && !gameApp.gameOver; ++i) {
            if (i % 60 == 0) FakeSend(PM_KEYDOWN, static_cast<uintptr_t>(arrows[(i / 60) % 4]));
            if (i % 60 == 45) FakeSend(PM_KEYUP, static_cast<uintptr_t>(arrows[(i / 60) % 4]));
            if (i == escapeAfter) FakeSend(PM_KEYDOWN, VK_CODE_ESCAPE);
            Frame(0.03 + 0.0007 * (i % 5));
        }
        EXPECT_TRUE(gameApp.gameOver);
        const World played = gameApp.world;
        Frame(0.02);  // the first end-screen frame keeps the fall
        return played;
    }
    FallRecord TheKeptFall() {
        const Shelf kept = ReadShelf(shelf);
        EXPECT_EQ(kept.falls.size(), 1u);
        EXPECT_TRUE(kept.damaged.empty());
        FallRecord fall;
        int systemError = 0;
        if (!kept.falls.empty()) {
            EXPECT_EQ(ReadShelfFall(shelf, kept.falls[0].name, &fall, &systemError), FallError::None);
        }
        return fall;
    }
    std::string WriteFall(const FallRecord& fall, const char* name) {
        const std::vector<uint8_t> bytes = PackFall(fall);
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder / name;
    }
    int Watch(const std::string& source) {
        FakeReset();
        gameApp = GameApp();
        return WatchMain(source.c_str(), nullptr);
    }
    // The world the fall leaves after its first `steps` steps.
    static World WorldAfter(const FallRecord& fall, int steps) {
        World world{};
        world.rng.Seed(fall.header.seed);
        world.soundOn = fall.header.sound;
        world.SetupWorld(fall.header.bottles, fall.header.tanks);
        for (int i = 0; i < steps; ++i) {
            const uint8_t a = fall.arrows[static_cast<size_t>(i)];
            world.StepWorld(fall.dt[static_cast<size_t>(i)],
                            SteeringKeys{(a & kArrowLeft) != 0, (a & kArrowRight) != 0, (a & kArrowUp) != 0,
                                         (a & kArrowDown) != 0});
        }
        return world;
    }

    // The boxes about falls: the tests' folder has no pictures, so the game's
    // boxes for those come first and are not counted.
    static std::vector<std::string> FallBoxes() {
        std::vector<std::string> texts;
        for (const FakeErrorBox& box : Fake().errorBoxes)
            if (box.text != PlayerText(TextId::CannotOpenFile)) texts.push_back(box.text);
        return texts;
    }

    std::string savedDataHome;
    std::string shelf;
};
