// Keeps a few falls in the player's folder of falls (%APPDATA%\kelvadro\falls)
// through the falls library, as games would have kept them, today's fall
// among them, and one file that is no fall: what the dialog's fifth page
// lists in the scripts that photograph it and watch a fall from it. The
// falls were played on the game's own world (played_fall.h), so the game
// watches them to their end.
#include <cstdio>
#include <ctime>

#include "falls/fall_folder.h"
#include "falls/fall_pack.h"
#include "falls/fall_shelf.h"
#include "falls/fall_today.h"
#include "tests/windows/played_fall.h"

namespace {

int Keep(const std::string& folder, const FallRecord& fall) {
    std::string name;
    const int error = KeepFallInFolder(folder, fall.header, PackFall(fall), &name);
    if (error) return error;
    std::printf("%s\\%s: %d opponents, %d tanks\n", folder.c_str(), name.c_str(), fall.header.bottles - 1,
                fall.header.tanksCollected);
    return 0;
}

// Today's fall, a few seconds of it, played an hour into the day.
FallRecord TodaysFall() {
    const int64_t day = FallDayOf(static_cast<int64_t>(std::time(nullptr)));
    FallRecord fall = PlayedFall(TodaySeed(day), TodayBottles(day), 900, day * kSecondsPerDay + 3600, true);
    fall.header.today = true;
    fall.header.day = day;
    return fall;
}

}  // namespace

int main() {
    const std::string folder = FallFolderFromEnvironment();
    if (folder.empty()) return 2;
    const struct {
        uint32_t seed;
        int bottles, steps;
        int64_t date;
    } falls[] = {{7001, 5, 4000, 1797580000}, {7002, 5, 1500, 1797590000}, {7003, 1, 4000, 1797600000},
                 {7004, 11, 4000, 1797610000}, {7005, 32, 4000, 1797620000}};
    for (const auto& f : falls) {
        if (Keep(folder, PlayedFall(f.seed, f.bottles, f.steps, f.date))) return 1;
    }
    if (Keep(folder, TodaysFall())) return 1;
    const std::vector<uint8_t> notAFall = {'B', 'M', 0, 0, 0, 0};
    return WriteNewFallFile(folder, "obrazek.kdfall", notAFall) == 0 || FallFileNames(folder).size() > 6 ? 0 : 1;
}
