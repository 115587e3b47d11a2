// kelvadro-replay: plays one fall from a seed and a list of frames, through
// the game's own GameApp on the recording fake platform, and prints the world
// after set-up and after every step. It is how a fall is reproduced exactly,
// for debugging and for tests.
//
//   kelvadro-replay SEED BOTTLES [TANKS]
//
// Standard input holds one step per line, "DT [KEYS]": the step's elapsed
// seconds and the arrow keys held during it (letters L, R, U, D). Blank lines
// are skipped. It stops at the end of input or after the step that ends the fall.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "game/assets/sound_effects.h"
#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"

namespace {

constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;
constexpr double kMaxStepSeconds = 86400.0;
// The fake counter holds 64-bit nanoseconds; this keeps a whole replay far
// below its end.
constexpr double kMaxTotalSeconds = 1.0e9;

const char kUsage[] =
    "usage: kelvadro-replay SEED BOTTLES [TANKS]\n"
    "  SEED     the generator's seed, a whole number from 0 to 4294967295\n"
    "  BOTTLES  bottles in play, the player's included, 1 to 64\n"
    "  TANKS    water tanks, 0 to 128 (default 30)\n"
    "Reads one world step per line from standard input: DT [KEYS], where DT is\n"
    "the step's elapsed seconds (0 to 86400) and KEYS the arrow keys held during\n"
    "it, as letters L, R, U, D. Blank lines are skipped.\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "kelvadro-replay: %s\n%s", problem.c_str(), kUsage);
    return kExitUsage;
}

// A whole decimal number within [0, max], nothing else in the text.
bool ParseWhole(const char* text, unsigned long long max, unsigned long long* out) {
    if (!*text) return false;
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    errno = 0;
    const unsigned long long value = std::strtoull(text, nullptr, 10);
    if (errno == ERANGE || value > max) return false;
    *out = value;
    return true;
}

struct Args {
    uint32_t seed;
    int bottles;
    int tanks = kTankCount;
};

// Returns 0 when the arguments are good, else the exit code after the message.
int ParseArgs(int argc, char** argv, Args* args) {
    if (argc < 3 || argc > 4) return Usage("expected 2 or 3 arguments, got " + std::to_string(argc - 1));
    unsigned long long value = 0;
    if (!ParseWhole(argv[1], 0xFFFFFFFFull, &value))
        return Usage(std::string("SEED must be a whole number from 0 to 4294967295, got '") + argv[1] + "'");
    args->seed = static_cast<uint32_t>(value);
    if (!ParseWhole(argv[2], kMaxBottles, &value) || value < 1)
        return Usage(std::string("BOTTLES must be a whole number from 1 to 64, got '") + argv[2] + "'");
    args->bottles = static_cast<int>(value);
    if (argc == 4) {
        if (!ParseWhole(argv[3], kMaxTanks, &value))
            return Usage(std::string("TANKS must be a whole number from 0 to 128, got '") + argv[3] + "'");
        args->tanks = static_cast<int>(value);
    }
    return 0;
}

struct StepLine {
    double dt;
    bool held[4];  // L, R, U, D
};

constexpr char kKeyLetters[] = "LRUD";
constexpr int kKeyCodes[4] = {VK_CODE_LEFT, VK_CODE_RIGHT, VK_CODE_UP, VK_CODE_DOWN};

// Splits "DT [KEYS]"; false with a message for anything else.
bool ParseStepLine(const std::string& line, StepLine* step, std::string* problem) {
    std::istringstream words(line);
    std::string dtText, keysText, extra;
    words >> dtText >> keysText >> extra;
    if (!extra.empty()) {
        *problem = "expected DT and at most one word of keys, got '" + line + "'";
        return false;
    }
    char* end = nullptr;
    errno = 0;
    step->dt = std::strtod(dtText.c_str(), &end);
    if (end == dtText.c_str() || *end || errno == ERANGE || !std::isfinite(step->dt) || step->dt < 0 ||
        step->dt > kMaxStepSeconds) {
        *problem = "DT must be a number of seconds from 0 to 86400, got '" + dtText + "'";
        return false;
    }
    for (bool& h : step->held) h = false;
    for (char k : keysText) {
        const char* letter = k ? std::strchr(kKeyLetters, k) : nullptr;
        if (!letter) {
            *problem = "KEYS may hold only the letters L, R, U and D, got '" + keysText + "'";
            return false;
        }
        step->held[letter - kKeyLetters] = true;
    }
    return true;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// The request behind a file the game asked the platform to play.
int SoundCode(const std::string& file) {
    for (int v = 0; v < 6; ++v)
        if (file == kKnockFiles[v]) return v < 3 ? OpponentCollision : PlayerCollision;
    return file == kSplashFile ? TankPickup : 0;
}

void PrintWorld(const GameApp& app) {
    for (int k = 0; k < app.tankCount; ++k) {
        const WaterTank& t = app.tanks[k];
        std::printf("tank %d %.9g %.9g %.9g\n", k, t.X(), t.Y(), t.Z());
    }
    for (int i = 0; i < app.bottleCount; ++i) {
        const Bottle& b = app.bottles[i];
        std::printf("bottle %d %d %.9g %.9g %.9g\n", i, b.Kind(), b.X(), b.Y(), b.Z());
    }
}

void PrintStep(const GameApp& app, int n, float dt, size_t firstSound) {
    std::printf("step %d %.9g %d\n", n, dt, app.gameOver);
    for (int i = 0; i < app.bottleCount; ++i) {
        const Bottle& b = app.bottles[i];
        std::printf("b %d %.9g %.9g %.9g %.9g %.9g %.9g %d\n", i, b.X(), b.Y(), b.Z(), b.Vx(), b.Vy(),
                    b.Vz(), b.TanksCollected());
    }
    const auto& sounds = Fake().sounds;
    for (size_t s = firstSound; s < sounds.size(); ++s) std::printf("sound %d\n", SoundCode(sounds[s]));
}

// The keys go through the game's own key handlers, as the window would send them.
void HoldKeys(GameApp& app, const bool held[4]) {
    for (int k = 0; k < 4; ++k) {
        if (held[k] && !app.keys[kKeyCodes[k]]) app.OnKeyDown(kKeyCodes[k]);
        if (!held[k] && app.keys[kKeyCodes[k]]) app.OnKeyUp(kKeyCodes[k]);
    }
}

int Replay(const Args& args) {
    FakeReset();
    static GameApp app;  // static, like the game's own: zero-filled, then constructed
    app.settings.sound = 1;
    app.rng.Seed(args.seed);
    app.SetupWorld(args.bottles, args.tanks);
    PrintWorld(app);

    std::string line;
    int lineNumber = 0, stepNumber = 0;
    double totalSeconds = 0;
    while (!app.gameOver && std::getline(std::cin, line)) {
        ++lineNumber;
        if (IsBlank(line)) continue;
        StepLine step;
        std::string problem;
        if (!ParseStepLine(line, &step, &problem)) {
            std::fflush(stdout);
            std::fprintf(stderr, "kelvadro-replay: line %d: %s\n", lineNumber, problem.c_str());
            return kExitBadInput;
        }
        totalSeconds += step.dt;
        if (totalSeconds > kMaxTotalSeconds) {
            std::fflush(stdout);
            std::fprintf(stderr, "kelvadro-replay: line %d: the steps add up to more than %.0f seconds\n",
                         lineNumber, kMaxTotalSeconds);
            return kExitBadInput;
        }
        HoldKeys(app, step.held);
        const size_t firstSound = Fake().sounds.size();
        FakeAdvanceSeconds(step.dt);
        app.StepWorld();
        PrintStep(app, ++stepNumber, static_cast<float>(step.dt), firstSound);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args args{};
    if (const int code = ParseArgs(argc, argv, &args)) return code;
    return Replay(args);
}
