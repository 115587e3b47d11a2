// kelvadro-replay run as a program: its arguments are checked, its records
// match the same fall run here on GameApp, its digest sums up those records,
// and it stops where the fall ends.
#include <random>
#include <vector>

#include "game/assets/sound_effects.h"
#include "replay_tool.h"
#include "sim_app.h"

// Several rows lie one past a limit: 65 bottles, 129 tanks and the seed 2^32, while 64, 128 and
// 4294967295 are accepted further down. Options count only before the seed, so "7 4 --silent" is
// refused. A refusal comes before any record is printed, hence the empty output.
TEST(Replay, RejectsBadArgumentsWithUsage) {
    const char* rows[] = {"",          "7",          "x 4",        "7 0",         "7 65",
                          "7 4 129",   "7 4 -1",     "4294967296 4", "-1 4",      "7 4 30 1",
                          "7 4x",      "' 7' 4",     "7 ''",
                          "--every 0 7 4", "--every x 7 4", "--every 1000001 7 4", "--every",
                          "--loud 7 4", "7 4 --silent", "--every 5"};
    for (const char* args : rows) {
        // The step line is a valid one, so exit code 2 can come only from the arguments.
        const ReplayRun run = RunReplay(args, "0.1\n");
        EXPECT_EQ(run.exitCode, 2) << "args '" << args << "'";
        EXPECT_NE(run.err.find("usage: kelvadro-replay [--silent] [--every N] SEED BOTTLES [TANKS]"), std::string::npos)
            << "args '" << args << "': " << run.err;
        EXPECT_EQ(run.out, "") << "args '" << args << "'";
    }
}

// A bad step line ends the run with code 1, unlike bad arguments, which give 2.
TEST(Replay, RejectsABadStepLineAndKeepsWhatCameBefore) {
    const struct {
        const char* badLine;
        const char* says;
    } rows[] = {{"0.1 LX", "KEYS may hold only"}, {"fast", "DT must be"},    {"-0.1", "DT must be"},
                {"nan", "DT must be"},           {"1e300", "DT must be"},   {"0.1 L R", "at most one word"},
                {"0.1e", "DT must be"}};
    for (const auto& r : rows) {
        const ReplayRun run = RunReplay("7 2 0", std::string("0.1 L\n\n0.2\n") + r.badLine + "\n0.1\n");
        EXPECT_EQ(run.exitCode, 1) << r.badLine;
        EXPECT_NE(run.err.find("line 4: "), std::string::npos) << r.badLine << ": " << run.err;
        EXPECT_NE(run.err.find(r.says), std::string::npos) << r.badLine << ": " << run.err;
        // 0.200000003 is 0.2 held as a float and printed with nine digits.
        EXPECT_NE(run.out.find("step 2 0.200000003 0\n"), std::string::npos) << r.badLine << ": " << run.out;
        EXPECT_EQ(run.out.find("step 3"), std::string::npos) << r.badLine;
    }
}

TEST(Replay, MatchesTheSameFallRunOnGameApp) {
    // A whole fall of 32 bottles: ordinary frames, random keys, one stall,
    // blank lines. The expected records come from GameApp driven here, the
    // knocks' draws from a model of the generator.
    const uint32_t seed = 3141592653u;
    // The raw output of mt19937 is fixed by the C++ standard, that of the library's distributions
    // is not, so the script uses plain remainders.
    std::mt19937 gen(11);
    std::string input;
    std::vector<std::pair<double, unsigned>> steps;
    for (int s = 0; s < 4000; ++s) {
        // Ordinary steps last from 0.01 s to just under 0.05 s.
        const double dt = s == 300 ? 4.5 : 0.01 + 0.04 * (gen() % 1000) / 1000.0;
        // Bits 0 to 3 stand for L, R, U and D, the same order as codes[] below; 5 means L and U.
        const unsigned keys = gen() % 16;
        steps.push_back({dt, keys});
        // Seventeen digits bring the same double back when read, so the tool steps by exactly the
        // time used here.
        input += Format("%.17g ", dt);
        for (int k = 0; k < 4; ++k)
            if (keys & (1u << k)) input += "LRUD"[k];
        input += s % 50 == 0 ? "\n\n   \n" : "\n";
    }
    const ReplayRun run = RunReplay(Format("%u 32", seed), input);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    FakeReset();
    GameApp app;
    app.settings.sound = 1;
    app.world.soundOn = 1;
    // The seed must be set before SetupWorld, which draws from the generator, and after the
    // constructor, which seeds it from the clock.
    app.world.rng.Seed(seed);
    app.world.SetupWorld(32, 30);
    app.worldClock.Start();
    const World& world = app.world;
    std::vector<std::string> expected;
    for (int k = 0; k < 30; ++k)
        expected.push_back(Format("tank %d %.9g %.9g %.9g", k, world.tanks[k].X(), world.tanks[k].Y(), world.tanks[k].Z()));
    for (int i = 0; i < 32; ++i) {
        const Bottle& b = world.bottles[i];
        expected.push_back(Format("bottle %d %d %.9g %.9g %.9g", i, b.Kind(), b.X(), b.Y(), b.Z()));
    }
    // The set-up takes 3 * 30 + 32 = 122 draws, three for a tank and one for a bottle; the model
    // skips them to stand where the first knock will draw.
    GameRandom model;
    model.Seed(seed);
    for (int k = 0; k < 3 * 30 + 32; ++k) model.Next();
    const int codes[] = {VK_CODE_LEFT, VK_CODE_RIGHT, VK_CODE_UP, VK_CODE_DOWN};
    int n = 0;
    int soundsHeard = 0;
    for (const auto& [dt, keys] : steps) {
        // Key flags last from step to step, so a key missing from this step's line has to be
        // released explicitly.
        for (int k = 0; k < 4; ++k) {
            if (keys & (1u << k))
                app.OnKeyDown(codes[k]);
            else
                app.OnKeyUp(codes[k]);
        }
        // Fake().sounds grows through the whole fall; the old size marks where this step's sounds
        // begin.
        const size_t firstSound = Fake().sounds.size();
        FakeAdvanceSeconds(dt);
        app.AdvanceWorld();
        expected.push_back(Format("step %d %.9g %d", ++n, static_cast<float>(dt), app.gameOver));
        for (int i = 0; i < 32; ++i) {
            const Bottle& b = world.bottles[i];
            expected.push_back(Format("b %d %.9g %.9g %.9g %.9g %.9g %.9g %d", i, b.X(), b.Y(), b.Z(), b.Vx(),
                                      b.Vy(), b.Vz(), b.TanksCollected()));
        }
        // The model of the draws: after the set-up's, each knock takes the
        // next one, in the order the knocks are heard, and its variant is
        // that draw mod 3; a splash takes none.
        for (size_t s = firstSound; s < Fake().sounds.size(); ++s, ++soundsHeard) {
            const std::string& file = Fake().sounds[s];
            // The event's code is read back from the file that was played, then the model works
            // out which variant it should have been. A draw of 17 gives 17 % 3 = 2: kKnockFiles[2]
            // for opponents, kKnockFiles[5] for the player.
            const int code = file == kSplashFile ? 3 : file.compare(0, 4, "tukm") == 0 ? 1 : 2;
            if (code == TankPickup) {
                expected.push_back(Format("sound 3 - %s", kSplashFile));
                continue;
            }
            const int draw = model.Next();
            const char* chosen = kKnockFiles[(code == PlayerCollision ? 3 : 0) + draw % 3];
            expected.push_back(Format("sound %d %d %s", code, draw, chosen));
        }
        // Drawing from a copy shows the next value without moving the model on.
        GameRandom peek = model;
        expected.push_back(Format("rng %d", peek.Next()));
        if (app.gameOver) break;
    }
    ASSERT_EQ(app.gameOver, 1) << "the scripted fall should end within its frames";
    EXPECT_LT(n, 4000) << "the replay stops after the step that ends the fall";
    EXPECT_GT(soundsHeard, 0) << "a fall of 32 bottles has collisions and pick-ups";

    const std::vector<std::string> got = Lines(run.out);
    // Equal sizes must be established first, since the loop indexes both lists by the same k.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], expected[k]) << "record " << k + 1;
}

TEST(Replay, TanksDefaultToThirtyAndEmptyInputEndsAfterSetUp) {
    const struct {
        const char* args;
        int tanks, bottles;
    } rows[] = {{"1 1", 30, 1}, {"1 64 0", 0, 64}, {"4294967295 4 128", 128, 4}};
    for (const auto& r : rows) {
        const ReplayRun run = RunReplay(r.args, "");
        ASSERT_EQ(run.exitCode, 0) << r.args << ": " << run.err;
        int tanks = 0, bottles = 0, other = 0;
        for (const std::string& line : Lines(run.out)) {
            if (line.rfind("tank ", 0) == 0)
                ++tanks;
            else if (line.rfind("bottle ", 0) == 0)
                ++bottles;
            else
                ++other;
        }
        EXPECT_EQ(tanks, r.tanks) << r.args;
        EXPECT_EQ(bottles, r.bottles) << r.args;
        EXPECT_EQ(other, 0) << r.args;
    }
}

TEST(Replay, StopsAfterTheStepThatEndsTheFall) {
    // One step of 100 s takes the lone player's bottle to the ground; the
    // lines after it are never read.
    const ReplayRun run = RunReplay("5 1", "100\n0.1\nnot even a number\n");
    // The last input line would give exit code 1 if it were read, so 0 shows that reading stopped.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("step 1 100 1\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("step 2"), std::string::npos);
}

namespace {

// A fall of 32 bottles with keys that change now and then.
std::string CrowdedFallInput(int steps) {
    // The fixed seed gives two calls with the same count the same script: steps of 5 ms to just
    // under 50 ms, with keys drawn afresh for each.
    std::mt19937 gen(5);
    std::string input;
    for (int s = 0; s < steps; ++s) {
        input += Format("%.17g ", 0.005 + 0.045 * (gen() % 1000) / 1000.0);
        const unsigned keys = gen() % 16;
        for (int k = 0; k < 4; ++k)
            if (keys & (1u << k)) input += "LRUD"[k];
        input += "\n";
    }
    return input;
}

// The records of the steps of a full run, each from its "step" line to its
// "rng" line, newlines included.
std::vector<std::string> StepRecords(const std::string& out) {
    std::vector<std::string> records;
    for (const std::string& line : Lines(out)) {
        // Lines ahead of the first "step" line are the set-up and are dropped, because no record
        // is open yet.
        if (line.rfind("step ", 0) == 0) records.emplace_back();
        if (!records.empty()) records.back() += line + "\n";
    }
    return records;
}

// FNV-1a in 64 bits: xor the byte first, then multiply, wrapping modulo 2^64. The bytes must be
// unsigned, or those from 128 up would be sign-extended and change the high bits.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

int CountLinesStarting(const std::string& text, const char* prefix) {
    int count = 0;
    for (const std::string& line : Lines(text)) count += line.rfind(prefix, 0) == 0;
    return count;
}

}  // namespace

// The digest is rebuilt from the full run of the same fall: the set-up unchanged, one line for
// each seven steps, the last step's record in full, then the tanks left.
TEST(Replay, EveryNFoldsTheRecordsOfItsStepsIntoOneHash) {
    const std::string input = CrowdedFallInput(5000);
    const ReplayRun full = RunReplay("77 32", input);
    const ReplayRun digest = RunReplay("--every 7 77 32", input);
    ASSERT_EQ(full.exitCode, 0) << full.err;
    ASSERT_EQ(digest.exitCode, 0) << digest.err;

    const std::vector<std::string> records = StepRecords(full.out);
    ASSERT_GT(records.size(), 100u);
    std::string expected = full.out.substr(0, full.out.find("step "));  // the set-up, as it was
    for (size_t first = 0; first < records.size(); first += 7) {
        std::string group;
        // The last group may be short. With 100 records it starts at index 98 and is printed as
        // steps 99-100.
        const size_t last = std::min(first + 7, records.size());
        for (size_t k = first; k < last; ++k) group += records[k];
        // A record ends with its "rng" line, so each digest line also carries the next draw after
        // its group.
        const std::vector<std::string> lastLines = Lines(records[last - 1]);
        expected += Format("steps %zu-%zu hash %016llx sounds %d %s\n", first + 1, last,
                           static_cast<unsigned long long>(Fnv1a(group)), CountLinesStarting(group, "sound "),
                           lastLines.back().c_str());
    }
    expected += "last " + records.back();
    // Only the beginning is compared, as the "tanks left" line still follows.
    EXPECT_EQ(digest.out.substr(0, expected.size()), expected);

    // The tanks left: as many gone as the bottles of the last step collected.
    const std::vector<std::string> digestLines = Lines(digest.out);
    ASSERT_EQ(digestLines.back().rfind("tanks left ", 0), 0u) << digestLines.back();
    int gone = 0, left = 0, taken = 0;
    // 11 is the length of "tanks left "; after it comes one digit per tank, 1 for left and 0 for
    // gone.
    for (char c : digestLines.back().substr(11)) {
        gone += c == '0';
        left += c == '1';
    }
    // The last field of a "b" line is the number of tanks that bottle has collected.
    for (const std::string& line : Lines(records.back()))
        if (line.rfind("b ", 0) == 0) taken += std::stoi(line.substr(line.rfind(' ')));
    EXPECT_EQ(gone + left, 30);
    EXPECT_EQ(gone, taken);
    EXPECT_GT(taken, 0) << "a fall of 32 bottles collects tanks";
}

TEST(Replay, SilentFallHearsNothingDrawsNothingAndFallsTheSame) {
    const std::string input = CrowdedFallInput(2000);
    const ReplayRun heard = RunReplay("4242 32", input);
    const ReplayRun silent = RunReplay("--silent 4242 32", input);
    ASSERT_EQ(heard.exitCode, 0) << heard.err;
    ASSERT_EQ(silent.exitCode, 0) << silent.err;
    // Knocks must be heard in the run with sound, or their absence from the silent one would prove
    // nothing.
    EXPECT_GT(CountLinesStarting(heard.out, "sound 2 "), 0) << "opponents knock in this fall";
    EXPECT_EQ(CountLinesStarting(silent.out, "sound "), 0);

    // After the set-up no draw is ever taken: every step shows the same next draw.
    GameRandom model;
    model.Seed(4242);
    for (int k = 0; k < 3 * 30 + 32; ++k) model.Next();
    const std::string afterSetUp = Format("rng %d", model.Next());
    // The "rng" and "sound" lines differ between the runs by design, so they are left out and only
    // the set-up, step and bottle lines are compared.
    std::string heardWorld, silentWorld;
    for (const std::string& line : Lines(silent.out)) {
        if (line.rfind("rng ", 0) == 0) {
            EXPECT_EQ(line, afterSetUp);
        } else {
            silentWorld += line + "\n";
        }
    }
    for (const std::string& line : Lines(heard.out))
        if (line.rfind("rng ", 0) != 0 && line.rfind("sound ", 0) != 0) heardWorld += line + "\n";
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, each with 33 lines
    // per step.
    EXPECT_TRUE(heardWorld == silentWorld) << "sound chooses only what is heard, never how the bottles fall";
}
