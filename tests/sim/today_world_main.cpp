// kd_today_world: the world of a day's fall set up natively from the date
// alone, as every build sets it up that day (falls/fall_today.h), and, given
// a fall, that world stepped with the fall's own steps. It prints one JSON
// object: the day, its seed, opponents and bottles, the world's digest after
// set-up (world_digest.h), the fall's header as read, and the digest after
// each of its steps. The browser's tests compare it with the world the game
// page set up for the same date on its clock. Exit code 1 when the date or
// the fall cannot be read, 2 for a wrong command line.
//
//   kd_today_world YYYY-MM-DD [FALL-FILE-OR-LINK]
#include <cstdio>
#include <string>
#include <vector>

#include "falls/fall_link.h"
#include "falls/fall_pack.h"
#include "falls/fall_today.h"
#include "kept_falls.h"
#include "world_digest.h"

namespace {

bool ReadFall(const std::string& source, FallRecord* fall) {
    std::string problem;
    if (!LooksLikeFallLink(source)) return ReadKeptFall(source, fall, &problem);
    std::vector<uint8_t> bytes;
    FallError error = FallBytesFromLink(source, &bytes);
    if (error == FallError::None) error = UnpackFall(bytes.data(), bytes.size(), fall);
    return error == FallError::None;
}

// The day's world, as the game sets up a day's fall: the day's seed and
// bottles, the knocks drawing.
void SetUpDay(int64_t day, World* world) {
    *world = World{};
    world->rng.Seed(TodaySeed(day));
    world->soundOn = 1;
    world->SetupWorld(TodayBottles(day), kTankCount);
}

std::string Steps(World* world, const FallRecord& fall) {
    std::string json = "[";
    for (size_t i = 0; i < fall.dt.size(); ++i) {
        const uint8_t a = fall.arrows[i];
        world->StepWorld(fall.dt[i], SteeringKeys{(a & kArrowLeft) != 0, (a & kArrowRight) != 0,
                                                  (a & kArrowUp) != 0, (a & kArrowDown) != 0});
        json += (i ? ",\"" : "\"") + WorldDigestText(*world) + "\"";
    }
    return json + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kd_today_world YYYY-MM-DD [FALL-FILE-OR-LINK]\n");
        return 2;
    }
    int64_t day = 0;
    if (!ParseFallDay(argv[1], &day)) {
        std::fprintf(stderr, "not a date: %s\n", argv[1]);
        return 1;
    }
    static World world;
    SetUpDay(day, &world);
    std::string json = "{\"day\":" + std::to_string(day) + ",\"date\":\"" + FallDayText(day) +
                       "\",\"seed\":" + std::to_string(TodaySeed(day)) + ",\"opponents\":" +
                       std::to_string(TodayOpponents(day)) + ",\"bottles\":" + std::to_string(world.bottleCount) +
                       ",\"tanks\":" + std::to_string(world.tankCount) + ",\"setup\":\"" + WorldDigestText(world) + "\"";
    if (argc == 3) {
        FallRecord fall;
        if (!ReadFall(argv[2], &fall)) {
            std::fprintf(stderr, "the fall cannot be read\n");
            return 1;
        }
        const FallHeader& h = fall.header;
        json += ",\"fall\":{\"seed\":" + std::to_string(h.seed) + ",\"bottles\":" + std::to_string(h.bottles) +
                ",\"tanks\":" + std::to_string(h.tanks) + ",\"sound\":" + (h.sound ? "true" : "false") +
                ",\"today\":" + (h.today ? "true" : "false") + ",\"day\":" + std::to_string(h.day) +
                ",\"tanksCollected\":" + std::to_string(h.tanksCollected) + "},\"steps\":" + Steps(&world, fall);
    }
    std::printf("%s}\n", json.c_str());
    return 0;
}
