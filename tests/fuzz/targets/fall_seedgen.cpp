// The fall target's seed corpus: real falls made with the writer, as files,
// bodies and links, from a short fall to a browser's minute and a native
// clock's steps, with every flag and the edges of the counts, and a day's
// fall.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "falls/fall_link.h"
#include "falls/fall_pack.h"
#include "falls/fall_today.h"

namespace fs = std::filesystem;

namespace {

// Builds synthetic falls and writes each one in three forms: packed file, body and link. Step
// times come from a generator seeded by the step and bottle counts, so a rerun builds the same
// records. The day's fall reuses that builder and then replaces its seed, and main turns any
// failed write into exit code 1.
FallRecord Fall(size_t steps, bool manyTimes, int bottles, int tanks, bool sound, bool escaped) {
    FallRecord fall;
    fall.header.rules = 0x5eed5eed;
    fall.header.seed = static_cast<uint32_t>(steps * 7919 + bottles);
    fall.header.bottles = bottles;
    fall.header.tanks = tanks;
    fall.header.sound = sound;
    fall.header.escaped = escaped;
    // Rounds down, so it never exceeds the tank count: 128 gives 42, and 0 gives 0.
    fall.header.tanksCollected = tanks / 3;
    fall.header.date = 1797600000;
    uint32_t state = fall.header.seed;
    for (size_t i = 0; i < steps; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 20 bits add at most about 0.000105, which spreads the times over many distinct
        // values just above 0.001; otherwise the top bit picks one of two times.
        fall.dt.push_back(manyTimes ? 0.001f + static_cast<float>(state >> 12) * 1e-10f
                                    : ((state >> 31) ? 0.0167f : 0.0166f));
        // The mask changes every 25 steps, so reaching all 16 values takes more than 375 steps;
        // the 300-step fall stops at 11.
        fall.arrows.push_back(static_cast<uint8_t>((i / 25) % 16));
    }
    return fall;
}

FallRecord DayFall(int64_t day) {
    FallRecord fall = Fall(600, false, TodayBottles(day), 30, true, false);
    // Replaced after the step times are made, so those still follow the seed Fall computed.
    fall.header.seed = TodaySeed(day);
    fall.header.today = true;
    fall.header.day = day;
    return fall;
}

bool Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_fuzz_fall_seedgen <seed folder>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    const FallRecord falls[] = {
        Fall(0, false, 1, 0, false, true),    Fall(1, false, 5, 30, true, false),
        Fall(300, false, 32, 30, true, false), Fall(3600, false, 5, 30, false, true),
        Fall(2000, true, 64, 128, true, false), DayFall(20823),
    };
    bool ok = true;
    int n = 0;
    for (const FallRecord& fall : falls) {
        const std::vector<uint8_t> file = PackFall(fall);
        // The first fall has no steps, so the count is 0 and neither pointer may be read.
        const std::vector<uint8_t> body = FallBody(fall.header, fall.dt.data(), fall.arrows.data(), fall.dt.size());
        const std::string link = "https://kelvadro.example/game.html#" + FallLinkFragment(file);
        const std::string name = std::to_string(n++);
        // Write stands before ok so that one failure does not keep the later files from being
        // tried.
        ok = Write(folder / (name + ".kdfall"), file) && ok;
        ok = Write(folder / (name + ".body"), body) && ok;
        ok = Write(folder / (name + ".link"), std::vector<uint8_t>(link.begin(), link.end())) && ok;
    }
    return ok ? 0 : 1;
}
