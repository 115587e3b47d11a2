// kelvadro-replay run as a program: its arguments are checked, its records
// match the same fall run here on GameApp, and it stops where the fall ends.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "game/assets/sound_effects.h"
#include "sim_world.h"

namespace {

struct ReplayRun {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ReplayRun RunReplay(const std::string& args, const std::string& input) {
    static int runs = 0;
    const std::string base = ::testing::TempDir() + "kd_replay_" + std::to_string(::getpid()) + "_" +
                             std::to_string(++runs);
    std::ofstream(base + ".in") << input;
    const std::string command = std::string("'") + KD_REPLAY_TOOL + "' " + args + " < '" + base +
                                ".in' > '" + base + ".out' 2> '" + base + ".err'";
    const int status = std::system(command.c_str());
    ReplayRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(base + ".out"), ReadFile(base + ".err")};
    std::remove((base + ".in").c_str());
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

TEST(Replay, RejectsBadArgumentsWithUsage) {
    const char* rows[] = {"",          "7",          "x 4",        "7 0",         "7 65",
                          "7 4 129",   "7 4 -1",     "4294967296 4", "-1 4",      "7 4 30 1",
                          "7 4x",      "' 7' 4",     "7 ''"};
    for (const char* args : rows) {
        const ReplayRun run = RunReplay(args, "0.1\n");
        EXPECT_EQ(run.exitCode, 2) << "args '" << args << "'";
        EXPECT_NE(run.err.find("usage: kelvadro-replay SEED BOTTLES [TANKS]"), std::string::npos)
            << "args '" << args << "': " << run.err;
        EXPECT_EQ(run.out, "") << "args '" << args << "'";
    }
}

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
        EXPECT_NE(run.out.find("step 2 0.200000003 0\n"), std::string::npos) << r.badLine << ": " << run.out;
        EXPECT_EQ(run.out.find("step 3"), std::string::npos) << r.badLine;
    }
}

TEST(Replay, MatchesTheSameFallRunOnGameApp) {
    // A whole fall of 32 bottles: ordinary frames, random keys, one stall,
    // blank lines. The expected records come from GameApp driven here.
    const uint32_t seed = 3141592653u;
    std::mt19937 gen(11);
    std::string input;
    std::vector<std::pair<double, unsigned>> steps;
    for (int s = 0; s < 4000; ++s) {
        const double dt = s == 300 ? 4.5 : 0.01 + 0.04 * (gen() % 1000) / 1000.0;
        const unsigned keys = gen() % 16;
        steps.push_back({dt, keys});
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
    app.rng.Seed(seed);
    app.SetupWorld(32, 30);
    std::vector<std::string> expected;
    for (int k = 0; k < 30; ++k)
        expected.push_back(Format("tank %d %.9g %.9g %.9g", k, app.tanks[k].X(), app.tanks[k].Y(), app.tanks[k].Z()));
    for (int i = 0; i < 32; ++i) {
        const Bottle& b = app.bottles[i];
        expected.push_back(Format("bottle %d %d %.9g %.9g %.9g", i, b.Kind(), b.X(), b.Y(), b.Z()));
    }
    const int codes[] = {VK_CODE_LEFT, VK_CODE_RIGHT, VK_CODE_UP, VK_CODE_DOWN};
    int n = 0;
    int soundsHeard = 0;
    for (const auto& [dt, keys] : steps) {
        for (int k = 0; k < 4; ++k) {
            if (keys & (1u << k))
                app.OnKeyDown(codes[k]);
            else
                app.OnKeyUp(codes[k]);
        }
        const size_t firstSound = Fake().sounds.size();
        FakeAdvanceSeconds(dt);
        app.StepWorld();
        expected.push_back(Format("step %d %.9g %d", ++n, static_cast<float>(dt), app.gameOver));
        for (int i = 0; i < 32; ++i) {
            const Bottle& b = app.bottles[i];
            expected.push_back(Format("b %d %.9g %.9g %.9g %.9g %.9g %.9g %d", i, b.X(), b.Y(), b.Z(), b.Vx(),
                                      b.Vy(), b.Vz(), b.TanksCollected()));
        }
        for (size_t s = firstSound; s < Fake().sounds.size(); ++s, ++soundsHeard) {
            const std::string& file = Fake().sounds[s];
            const int code = file == kSplashFile ? 3 : file.compare(0, 4, "tukm") == 0 ? 1 : 2;
            expected.push_back(Format("sound %d", code));
        }
        if (app.gameOver) break;
    }
    ASSERT_EQ(app.gameOver, 1) << "the scripted fall should end within its frames";
    EXPECT_LT(n, 4000) << "the replay stops after the step that ends the fall";
    EXPECT_GT(soundsHeard, 0) << "a fall of 32 bottles has collisions and pick-ups";

    const std::vector<std::string> got = Lines(run.out);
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
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("step 1 100 1\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("step 2"), std::string::npos);
}
