// The golden falls' inputs and their comparison; see golden_falls.h. After a
// deliberate change of the rules, rewrite the files with KD_UPDATE_GOLDEN=1
// kd_test_sim_app --gtest_filter='GoldenFall.*' and say why in the commit.
#include "golden_falls.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace {

// A small generator of its own (the minimal standard one), so the scripts
// never depend on a library's distributions.
struct Script {
    uint64_t state;
    int Next(int range) {
        state = state * 48271u % 2147483647u;
        return static_cast<int>(state % static_cast<uint64_t>(range));
    }
};

constexpr const char* kKeyPatterns[] = {"", "L", "LU", "U", "RU", "R", "RD", "D", "LD", "LR", "LRUD"};
constexpr int kPatternCount = sizeof kKeyPatterns / sizeof kKeyPatterns[0];

std::string StepLine(double dt, const char* keys) {
    char line[64];
    std::snprintf(line, sizeof line, "%.17g %s\n", dt, keys);
    return line;
}

// Sixty frames a second, the keys changing every 40 frames in a fixed round.
std::string Steady(int steps) {
    std::string input;
    for (int s = 0; s < steps; ++s) input += StepLine(1.0 / 60.0, kKeyPatterns[(s / 40) % kPatternCount]);
    return input;
}

// Uneven frames of 2 to 52 ms with now and then a hitch of up to half a
// second; the keys change every few frames, as a player's fingers would.
std::string Ragged(int steps, uint64_t seed) {
    Script script{seed};
    std::string input;
    int pattern = 0;
    for (int s = 0; s < steps; ++s) {
        if (script.Next(6) == 0) pattern = script.Next(kPatternCount);
        const bool hitch = script.Next(40) == 0;
        const double dt = hitch ? 0.1 + script.Next(400) / 1000.0 : 0.002 + script.Next(500) / 10000.0;
        input += StepLine(dt, kKeyPatterns[pattern]);
    }
    return input;
}

// Sixty frames a second broken by runs of twenty steps of no time at all and,
// every 700 frames, a stall of 3 to 8 seconds (a window minimised and back).
std::string Stalls(int steps, uint64_t seed) {
    Script script{seed};
    std::string input;
    for (int s = 0; s < steps; ++s) {
        const char* keys = kKeyPatterns[(s / 300) % kPatternCount];
        double dt = 1.0 / 60.0;
        if (s % 250 >= 230) dt = 0.0;
        if (s % 700 == 699) dt = 3.0 + script.Next(5000) / 1000.0;
        input += StepLine(dt, keys);
    }
    return input;
}

// Sixty frames a second: towards the column of tanks, brake, then swing
// about it on the diagonal, so that a lone bottle collects a few.
std::string Seek(int steps) {
    std::string input;
    for (int s = 0; s < steps; ++s) {
        const int swing = s - 76;
        const char* keys = s < 64 ? "RD" : swing < 6 ? "LU" : ((swing - 6) / 12) % 2 == 0 ? "RD" : "LU";
        input += StepLine(1.0 / 60.0, keys);
    }
    return input;
}

// A few frames, then one step of 100 s that takes every bottle to the
// ground; what follows it is never read.
std::string Leap() { return Steady(10) + StepLine(100.0, "R") + Steady(10); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<GoldenFall> GoldenFalls() {
    const std::string every = "--every 100 ";
    return {
        {"lone_seek", every + "7 1 128", Seek(4000)},
        {"pair_ragged", every + "2024 2", Ragged(5000, 11)},
        {"four_stalls", every + "0 4", Stalls(4000, 12)},
        {"four_leap", every + "5 4 5", Leap()},
        {"pack32_ragged", every + "3141592653 32", Ragged(5000, 13)},
        {"pack32_ragged_silent", every + "--silent 3141592653 32", Ragged(5000, 13)},
        {"pack32_stalls", every + "31337 32 128", Stalls(4000, 14)},
        {"full64_steady", every + "4294967295 64 128", Steady(4000)},
        {"full64_ragged_no_tanks", every + "99 64 0", Ragged(5000, 15)},
    };
}

std::string GoldenPath(const std::string& folder, const char* name) {
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + name + ".txt";
}

std::string GoldenDifference(const std::string& golden, const std::string& got) {
    if (got == golden) return "";
    const std::vector<std::string> a = Lines(golden), b = Lines(got);
    for (size_t k = 0; k < a.size() || k < b.size(); ++k) {
        const std::string want = k < a.size() ? a[k] : "(nothing)";
        const std::string have = k < b.size() ? b[k] : "(nothing)";
        if (want != have) return "line " + std::to_string(k + 1) + ": expected '" + want + "', got '" + have + "'";
    }
    return "the same lines, different bytes";
}
