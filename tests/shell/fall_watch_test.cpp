// A fall played on the recording fake is kept in the data folder, and the
// kept fall watched again passes through the same worlds: to the end, back
// and forth on the bar's keys, at other speeds. A replay that ends otherwise
// is said once; a fall file or link that cannot be played is named in a box.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "falls/fall_folder.h"
#include "falls/fall_link.h"
#include "falls/fall_messages.h"
#include "falls/fall_pack.h"
#include "falls/fall_shelf.h"
#include "game/render/watch_bar.h"
#include "game/sim/rules_fingerprint.h"
#include "tests/shell/fall_shell_fixture.h"

namespace {

TEST_F(FallTest, AFallToTheGroundIsKeptAsItWasPlayed) {
    const World played = PlayAFall();
    const int steps = static_cast<int>(gameApp.tape.Steps());
    const FallRecord fall = TheKeptFall();
    EXPECT_EQ(fall.header.seed, 1797600000u);
    EXPECT_EQ(fall.header.rules, RulesFingerprint());
    EXPECT_EQ(fall.header.bottles, played.bottleCount);
    EXPECT_EQ(fall.header.tanks, kTankCount);
    EXPECT_TRUE(fall.header.sound);
    EXPECT_FALSE(fall.header.escaped);
    EXPECT_EQ(fall.header.tanksCollected, played.bottles[0].TanksCollected());
    EXPECT_EQ(fall.header.date, 1797600000);
    ASSERT_EQ(static_cast<int>(fall.dt.size()), steps);
    EXPECT_TRUE(SameBottles(WorldAfter(fall, steps), played));
    // Arrows were held in some steps, each on its own.
    EXPECT_NE(std::count(fall.arrows.begin(), fall.arrows.end(), kArrowLeft), 0);
    EXPECT_NE(std::count(fall.arrows.begin(), fall.arrows.end(), kArrowDown), 0);
    // Kept once: later frames of the end screen keep nothing more.
    Frame(0.5);
    Frame(0.5);
    EXPECT_EQ(FallFileNames(shelf).size(), 1u);
    EXPECT_TRUE(FallBoxes().empty());
}

TEST_F(FallTest, WatchingPassesThroughTheSameWorlds) {
    const World played = PlayAFall(700);
    const FallRecord fall = TheKeptFall();
    EXPECT_TRUE(fall.header.escaped);
    const std::string file = WriteFall(fall, "watched.kdfall");
    Fake().paintBudget = 0;
    ASSERT_EQ(Watch(file), 0);
    ASSERT_TRUE(gameApp.watch.active);
    EXPECT_TRUE(SameBottles(gameApp.world, WorldAfter(fall, 0)));
    // At the normal speed a frame plays the steps of its time.
    Frame(1.0);
    const int afterASecond = gameApp.watch.stepsPlayed;
    EXPECT_GT(afterASecond, 25);
    EXPECT_LT(afterASecond, 40);
    EXPECT_TRUE(SameBottles(gameApp.world, WorldAfter(fall, afterASecond)));
    // Eight times the speed.
    for (int i = 0; i < 3; ++i) Key(VK_CODE_UP);
    Frame(1.0);
    EXPECT_GT(gameApp.watch.stepsPlayed, afterASecond + 200);
    // Paused, nothing moves; back five seconds, then to the start.
    Key(VK_CODE_SPACE);
    const int paused = gameApp.watch.stepsPlayed;
    Frame(2.0);
    EXPECT_EQ(gameApp.watch.stepsPlayed, paused);
    Key(VK_CODE_LEFT);
    EXPECT_LT(gameApp.watch.stepsPlayed, paused);
    EXPECT_TRUE(SameBottles(gameApp.world, WorldAfter(fall, gameApp.watch.stepsPlayed)));
    // The start: only the steps of no time (the first frame's) are played.
    Key(VK_CODE_HOME);
    EXPECT_EQ(gameApp.watch.time, 0.0);
    EXPECT_LE(gameApp.watch.stepsPlayed, 1);
    EXPECT_TRUE(SameBottles(gameApp.world, WorldAfter(fall, gameApp.watch.stepsPlayed)));
    // The bar: a click a third of the way along its track.
    const WatchBarRect track = WatchTrack(gameApp.clientWidth, gameApp.clientHeight);
    const int x = static_cast<int>(track.left + (track.right - track.left) / 3.0f);
    const int y = gameApp.clientHeight - 30;
    FakeSend(PM_LBUTTONDOWN, 0, static_cast<intptr_t>((y << 16) | x));
    FakeSend(PM_LBUTTONUP, 0, static_cast<intptr_t>((y << 16) | x));
    EXPECT_NEAR(gameApp.watch.time / gameApp.watch.Length(), 1.0 / 3.0, 0.02);
    EXPECT_TRUE(SameBottles(gameApp.world, WorldAfter(fall, gameApp.watch.stepsPlayed)));
    // The end: the same world the fall ended in, and it says it matched.
    Key(VK_CODE_END);
    EXPECT_EQ(gameApp.watch.stepsPlayed, gameApp.watch.Steps());
    EXPECT_TRUE(SameBottles(gameApp.world, played));
    EXPECT_EQ(gameApp.watch.outcome, WatchOutcome::Matched);
    EXPECT_TRUE(FallBoxes().empty());
    // The views change as in play; Escape closes the window.
    Key(VK_CODE_1 + 3);
    EXPECT_EQ(gameApp.viewIndex, 3);
    Key(VK_CODE_ESCAPE);
    EXPECT_EQ(gameApp.quitting, 1);
}

// A long fall: going back starts from a world kept on the way, and comes to
// the same world as playing from the start.
TEST_F(FallTest, GoingBackComesToTheSameWorlds) {
    FallRecord fall = MadeUp();
    fall.dt.clear();
    fall.arrows.clear();
    for (int i = 0; i < 9000; ++i) {
        fall.dt.push_back(0.004f + 0.0003f * static_cast<float>(i % 7));
        fall.arrows.push_back(static_cast<uint8_t>((i / 300) % 16));
    }
    const World end = WorldAfter(fall, 9000);
    fall.header.escaped = end.landed == 0;
    fall.header.tanksCollected = end.bottles[0].TanksCollected();
    Fake().paintBudget = 0;
    ASSERT_EQ(Watch(WriteFall(fall, "long.kdfall")), 0);
    Key(VK_CODE_END);
    EXPECT_EQ(gameApp.watch.outcome, WatchOutcome::Matched);
    EXPECT_EQ(gameApp.watch.kept.size(), 9000u / kWatchKeptEvery + 1);
    for (int back = 0; back < 8; ++back) {
        Key(VK_CODE_LEFT);
        SCOPED_TRACE(gameApp.watch.stepsPlayed);
        EXPECT_TRUE(SameBottles(gameApp.world, WorldAfter(fall, gameApp.watch.stepsPlayed)));
    }
    Key(VK_CODE_RIGHT);
    EXPECT_TRUE(SameBottles(gameApp.world, WorldAfter(fall, gameApp.watch.stepsPlayed)));
    EXPECT_TRUE(FallBoxes().empty());
}

TEST_F(FallTest, AReplayThatEndsOtherwiseIsSaidOnce) {
    PlayAFall(300);
    const FallRecord fall = TheKeptFall();
    struct Case {
        const char* what;
        int moreTanks;
        uint32_t rules;
        TextId said;
    } cases[] = {
        {"another result, the same rules", 1, fall.header.rules, TextId::WatchDiffers},
        {"another version's rules", 1, fall.header.rules ^ 1u, TextId::WatchDiffersRules},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FallRecord changed = fall;
        changed.header.tanksCollected = fall.header.tanksCollected + c.moreTanks;
        changed.header.rules = c.rules;
        ASSERT_EQ(Watch(WriteFall(changed, "changed.kdfall")), 0);
        Key(VK_CODE_END);
        Key(VK_CODE_END);
        Frame(1.0);
        EXPECT_EQ(gameApp.watch.outcome, WatchOutcome::Differs);
        EXPECT_EQ(FallBoxes(), std::vector<std::string>{PlayerText(c.said)});
    }
}

TEST_F(FallTest, AFallThatCannotBePlayedIsNamed) {
    const FallRecord fall = MadeUp();
    std::vector<uint8_t> bytes = PackFall(fall);
    bytes.resize(bytes.size() / 2);
    std::ofstream(folder / "cut.kdfall", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(folder / "picture.kdfall") << "BM not a fall";
    const std::string link = "https://kelvadro.example/game.html#" + FallLinkFragment(PackFall(fall));
    struct Case {
        std::string source;
        std::string said;
    } cases[] = {
        {folder / "cut.kdfall", FallProblemMessage(FallError::Truncated, folder / "cut.kdfall", Language::Czech)},
        {folder / "picture.kdfall",
         FallProblemMessage(FallError::NotAFall, folder / "picture.kdfall", Language::Czech)},
        {folder / "missing.kdfall", FallProblemMessage(FallError::None, folder / "missing.kdfall", Language::Czech)},
        {folder.Path(), FallProblemMessage(FallError::None, folder.Path(), Language::Czech)},
        {link.substr(0, link.size() - 8), FallProblemMessage(FallError::Truncated, "", Language::Czech)},
        {"#fall=S0RG!", FallProblemMessage(FallError::Damaged, "", Language::Czech)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Watch(c.source), 1);
        ASSERT_EQ(Fake().errorBoxes.size(), 1u);
        EXPECT_EQ(Fake().errorBoxes[0].text, c.said);
        EXPECT_EQ(Fake().window, nullptr) << "a window was made for a fall that cannot be played";
    }
    // The link itself plays.
    Fake().paintBudget = 0;
    EXPECT_EQ(Watch(link), 0);
    EXPECT_TRUE(gameApp.watch.active);
    EXPECT_TRUE(FallBoxes().empty());
}

TEST_F(FallTest, AFallThatCannotBeKeptIsSaidOnceAndLosesNothing) {
    ASSERT_EQ(system(("mkdir -p " + folder / "data" + " && touch " + folder / "data/kelvadro").c_str()), 0);
    PlayAFall(100);
    Frame(0.5);
    Frame(0.5);
    EXPECT_EQ(FallBoxes(), std::vector<std::string>{PlayerText(TextId::FallNotKept)});
}

}  // namespace
