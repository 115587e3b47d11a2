// A World's digest; see world_digest.h. FNV-1a over the values' bytes as
// they lie, which are the same on every platform the game runs on (IEEE
// floats and 32-bit integers, little-endian).
#include "world_digest.h"

#include <cstdio>

namespace {

class Digest {
public:
    template <typename T>
    void Add(T value) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    uint64_t hash = 14695981039346656037ull;
};

}  // namespace

uint64_t WorldDigest(const World& world) {
    Digest d;
    d.Add(world.bottleCount);
    d.Add(world.tankCount);
    for (int i = 0; i < world.bottleCount && i < kMaxBottles; ++i) {
        const Bottle& b = world.bottles[i];
        for (float v : {b.X(), b.Y(), b.Z(), b.Vx(), b.Vy(), b.Vz()}) d.Add(v);
        for (int32_t v : {static_cast<int32_t>(b.Kind()), static_cast<int32_t>(b.Mass()),
                          static_cast<int32_t>(b.TanksCollected())})
            d.Add(v);
    }
    for (int i = 0; i < world.tankCount && i < kMaxTanks; ++i) {
        const WaterTank& t = world.tanks[i];
        for (float v : {t.X(), t.Y(), t.Z()}) d.Add(v);
        d.Add(static_cast<int32_t>(t.IsActive()));
    }
    d.Add(world.landed);
    d.Add(world.soundOn);
    GameRandom next = world.rng;
    for (int k = 0; k < 4; ++k) d.Add(static_cast<int32_t>(next.Next()));
    return d.hash;
}

std::string WorldDigestText(const World& world) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(WorldDigest(world)));
    return text;
}
