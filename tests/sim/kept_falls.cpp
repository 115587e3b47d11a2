// The kept falls' lines; see kept_falls.h. The world is stepped exactly as
// the game's watcher steps it: the fall's seed, counts and sound flag at
// set-up, then each step's own time and arrows.
#include "kept_falls.h"

#include <cstdio>
#include <cstring>

#include "game/sim/world.h"

namespace {

class Hash {
public:
    void Bytes(const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    unsigned long long value = 14695981039346656037ull;
};

}  // namespace

std::vector<std::string> KeptFallNames() { return {"linux_escaped.kdfall", "linux_landed.kdfall"}; }

std::string KeptFallLine(const FallRecord& fall) {
    static World world;
    world = World{};
    world.rng.Seed(fall.header.seed);
    world.soundOn = fall.header.sound ? 1 : 0;
    world.SetupWorld(fall.header.bottles, fall.header.tanks);
    Hash hash;
    size_t landedAt = 0;
    for (size_t i = 0; i < fall.dt.size(); ++i) {
        const uint8_t a = fall.arrows[i];
        world.StepWorld(fall.dt[i], SteeringKeys{(a & kArrowLeft) != 0, (a & kArrowRight) != 0,
                                                 (a & kArrowUp) != 0, (a & kArrowDown) != 0});
        for (int b = 0; b < world.bottleCount; ++b) {
            const Bottle& bottle = world.bottles[b];
            const float place[3] = {bottle.X(), bottle.Y(), bottle.Z()};
            hash.Bytes(place, sizeof place);
        }
        if (world.landed && !landedAt) landedAt = i + 1;
    }
    const int tanks = world.bottles[0].TanksCollected();
    const bool same = tanks == fall.header.tanksCollected &&
                      (fall.header.escaped ? landedAt == 0 : landedAt == fall.dt.size());
    char line[256];
    std::snprintf(line, sizeof line, "steps %zu, tanks %d of %d, %s, world %016llx: %s", fall.dt.size(), tanks,
                  fall.header.tanksCollected,
                  landedAt ? (landedAt == fall.dt.size() ? "landed at the last step" : "landed before the end")
                           : "not landed",
                  hash.value, same ? "as recorded" : "OTHERWISE");
    return line;
}
