// kelvadro-replay: plays one fall from a seed and a list of frames on the
// game's World as the game's frame steps it (each step's time as the game's
// clock measures it, the arrow keys held, the sounds the game's sound choice
// picks), and prints the world after set-up and after every step. It is how
// a fall is reproduced exactly, for debugging and for tests; it needs nothing
// of the game but the world and the sound choice.
//
//   kelvadro-replay [--silent] [--every N] SEED BOTTLES [TANKS]
//
// Standard input holds one step per line, "DT [KEYS]": the step's elapsed
// seconds and the arrow keys held during it (letters L, R, U, D). Blank lines
// are skipped. It stops at the end of input or after the step that ends the fall.
//
// Each step prints the bottles, every sound heard with the request that asked
// for it and the generator's draw that chose the knock, and the draw the
// generator would give next. --silent plays the fall with sound off, where no
// knock draws. --every N prints, in place of the steps, one line per N steps
// with a hash of what they would have printed, then the last step in full and
// which tanks are left: a whole fall in a few kilobytes, for golden files.
//
// The work is ReplayFall (replay.h), over streams, so that a test program on
// any platform can run falls without starting a process; replay_main.cpp is
// the program.
#include "tools/replay/replay.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "game/assets/sound_effects.h"
#include "game/sim/world.h"

namespace {

constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;
constexpr double kMaxStepSeconds = 86400.0;
// The game's clock counts nanoseconds in 64 bits; this keeps a whole replay
// far below its end.
constexpr double kMaxTotalSeconds = 1.0e9;
constexpr double kClockTicksPerSecond = 1.0e9;

const char kUsage[] =
    "usage: kelvadro-replay [--silent] [--every N] SEED BOTTLES [TANKS]\n"
    "  SEED       the generator's seed, a whole number from 0 to 4294967295\n"
    "  BOTTLES    bottles in play, the player's included, 1 to 64\n"
    "  TANKS      water tanks, 0 to 128 (default 30)\n"
    "  --silent   sound off: nothing is heard and no knock draws\n"
    "  --every N  one line with a hash per N steps (1 to 1000000), then the\n"
    "             last step in full and the tanks left\n"
    "Reads one world step per line from standard input: DT [KEYS], where DT is\n"
    "the step's elapsed seconds (0 to 86400) and KEYS the arrow keys held during\n"
    "it, as letters L, R, U, D. Blank lines are skipped.\n";

// Where the replay writes: the records, and the messages of refused input.
struct Output {
    std::ostream& out;
    std::ostream& err;
};

int Usage(std::ostream& err, const std::string& problem) {
    err << "kelvadro-replay: " << problem << "\n" << kUsage;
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
    bool silent = false;
    int every = 0;  // 0: every step in full
};

constexpr unsigned long long kMaxEvery = 1000000;

// The options before the positional arguments; returns the index of the first
// positional one, or -1 after the usage message (stored in *code).
int ParseOptions(int argc, const char* const* argv, Args* args, std::ostream& err, int* code) {
    int k = 1;
    for (; k < argc && argv[k][0] == '-' && argv[k][1] == '-'; ++k) {
        const std::string name = argv[k];
        if (name == "--silent") {
            args->silent = true;
            continue;
        }
        unsigned long long value = 0;
        if (name != "--every") {
            *code = Usage(err, "unknown option '" + name + "'");
            return -1;
        }
        if (k + 1 >= argc || !ParseWhole(argv[k + 1], kMaxEvery, &value) || value < 1) {
            *code = Usage(err, std::string("--every needs a whole number of steps from 1 to 1000000"));
            return -1;
        }
        args->every = static_cast<int>(value);
        ++k;
    }
    return k;
}

// Returns 0 when the arguments are good, else the exit code after the message.
int ParseArgs(int argc, const char* const* argv, Args* args, std::ostream& err) {
    int code = 0;
    const int first = ParseOptions(argc, argv, args, err, &code);
    if (first < 0) return code;
    const int count = argc - first;
    if (count < 2 || count > 3) return Usage(err, "expected 2 or 3 arguments, got " + std::to_string(count));
    const char* const* positional = argv + first;
    unsigned long long value = 0;
    if (!ParseWhole(positional[0], 0xFFFFFFFFull, &value))
        return Usage(err, std::string("SEED must be a whole number from 0 to 4294967295, got '") + positional[0] + "'");
    args->seed = static_cast<uint32_t>(value);
    if (!ParseWhole(positional[1], kMaxBottles, &value) || value < 1)
        return Usage(err, std::string("BOTTLES must be a whole number from 1 to 64, got '") + positional[1] + "'");
    args->bottles = static_cast<int>(value);
    if (count == 3) {
        if (!ParseWhole(positional[2], kMaxTanks, &value))
            return Usage(err, std::string("TANKS must be a whole number from 0 to 128, got '") + positional[2] + "'");
        args->tanks = static_cast<int>(value);
    }
    return 0;
}

struct StepLine {
    double dt;
    bool held[4];  // L, R, U, D
};

constexpr char kKeyLetters[] = "LRUD";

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

// printf into a string, for the records that are printed or hashed.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The draw the generator would give next, without taking it: two generators
// that agree on it have made the same number of draws from the same seed.
int NextDraw(const GameRandom& rng) {
    GameRandom probe = rng;
    return probe.Next();
}

void PrintWorld(const World& world, std::ostream& out) {
    for (int k = 0; k < world.tankCount; ++k) {
        const WaterTank& t = world.tanks[k];
        out << Format("tank %d %.9g %.9g %.9g\n", k, t.X(), t.Y(), t.Z());
    }
    for (int i = 0; i < world.bottleCount; ++i) {
        const Bottle& b = world.bottles[i];
        out << Format("bottle %d %d %.9g %.9g %.9g\n", i, b.Kind(), b.X(), b.Y(), b.Z());
    }
}

// The sounds heard in one step: the step's sound events, each with the file
// the game's sound choice plays for it and the draw that chose a knock ("-"
// for a splash, which draws nothing). With sound off nothing is heard.
std::string SoundRecords(const World& world, int32_t sound, int* heard) {
    std::string text;
    for (int k = 0; k < world.eventCount; ++k) {
        const SoundEvent& event = world.events[k];
        const char* file = SoundFileFor(event, sound);
        if (!file) continue;
        const std::string draw = event.draw == kNoDraw ? "-" : std::to_string(event.draw);
        text += Format("sound %d %s %s\n", event.request, draw.c_str(), file);
        ++*heard;
    }
    return text;
}

std::string StepRecord(const World& world, int32_t sound, int n, float dt, int* heard) {
    std::string text = Format("step %d %.9g %d\n", n, dt, world.landed);
    for (int i = 0; i < world.bottleCount; ++i) {
        const Bottle& b = world.bottles[i];
        text += Format("b %d %.9g %.9g %.9g %.9g %.9g %.9g %d\n", i, b.X(), b.Y(), b.Z(), b.Vx(), b.Vy(),
                       b.Vz(), b.TanksCollected());
    }
    text += SoundRecords(world, sound, heard);
    text += Format("rng %d\n", NextDraw(world.rng));
    return text;
}

// With --every N: the steps' records folded into a 64-bit FNV-1a hash, one
// line per N steps, and the last record kept to be printed in full.
struct Digest {
    uint64_t hash = 14695981039346656037ull;
    int first = 1, last = 0, sounds = 0;
    std::string lastRecord;

    void Add(const std::string& record, int step, int heard) {
        for (unsigned char c : record) hash = (hash ^ c) * 1099511628211ull;
        last = step;
        sounds += heard;
        lastRecord = record;
    }
    void Flush(const GameRandom& rng, std::ostream& out) {
        if (last < first) return;
        out << Format("steps %d-%d hash %016llx sounds %d rng %d\n", first, last,
                      static_cast<unsigned long long>(hash), sounds, NextDraw(rng));
        hash = 14695981039346656037ull;
        first = last + 1;
        sounds = 0;
    }
    void Finish(const World& world, std::ostream& out) {
        Flush(world.rng, out);
        if (!lastRecord.empty()) out << "last " << lastRecord;
        out << "tanks left";
        for (int k = 0; k < world.tankCount; ++k) out << " " << world.tanks[k].IsActive();
        out << "\n";
    }
};

// A step's time as the game's clock measures it: whole ticks of its
// nanosecond counter, read back as single-precision seconds.
float MeasuredStep(double dt) {
    const long long ticks = std::llround(dt * kClockTicksPerSecond);
    return static_cast<float>(static_cast<double>(ticks) / kClockTicksPerSecond);
}

int BadLine(const Output& to, int lineNumber, const std::string& problem) {
    to.out.flush();
    to.err << "kelvadro-replay: line " << lineNumber << ": " << problem << "\n";
    return kExitBadInput;
}

int Replay(const Args& args, std::istream& steps, const Output& to) {
    // Zero-filled, like the game's own static world.
    const std::unique_ptr<World> fresh = std::make_unique<World>();
    World& world = *fresh;
    // As the game's start-up does it: the sound setting, then the world.
    const int32_t sound = args.silent ? 0 : 1;
    world.soundOn = sound;
    world.rng.Seed(args.seed);
    world.SetupWorld(args.bottles, args.tanks);
    PrintWorld(world, to.out);

    Digest digest;
    std::string line;
    int lineNumber = 0, stepNumber = 0;
    double totalSeconds = 0;
    while (!world.landed && std::getline(steps, line)) {
        ++lineNumber;
        if (IsBlank(line)) continue;
        StepLine step;
        std::string problem;
        if (!ParseStepLine(line, &step, &problem)) return BadLine(to, lineNumber, problem);
        totalSeconds += step.dt;
        if (totalSeconds > kMaxTotalSeconds)
            return BadLine(to, lineNumber, Format("the steps add up to more than %.0f seconds", kMaxTotalSeconds));
        world.StepWorld(MeasuredStep(step.dt),
                        SteeringKeys{step.held[0], step.held[1], step.held[2], step.held[3]});
        int heard = 0;
        const std::string record = StepRecord(world, sound, ++stepNumber, static_cast<float>(step.dt), &heard);
        if (!args.every) {
            to.out << record;
            continue;
        }
        digest.Add(record, stepNumber, heard);
        if (stepNumber % args.every == 0) digest.Flush(world.rng, to.out);
    }
    if (args.every) digest.Finish(world, to.out);
    return 0;
}

}  // namespace

int ReplayFall(int argc, const char* const* argv, std::istream& steps, std::ostream& out, std::ostream& err) {
    Args args{};
    if (const int code = ParseArgs(argc, argv, &args, err)) return code;
    return Replay(args, steps, Output{out, err});
}
