// Keeping a played fall in the player's folder of falls; see fall_keeping.h.
#include "falls/fall_keeping.h"

#include <cerrno>
#include <string>

#include "falls/fall_folder.h"
#include "falls/fall_pack.h"
#include "falls/fall_shelf.h"

// Looks up the player's folder anew on each call, then either packs the played fall and hands its
// bytes to the shelf, or reads the shelf for a day's best.
int KeepPlayedFall(const FallHeader& header, const float* dt, const uint8_t* arrows, size_t steps) {
    const std::string folder = FallFolderFromEnvironment();
    if (folder.empty()) return ENOENT;
    const std::vector<uint8_t> bytes = PackFall(header, dt, arrows, steps);
    // Nothing beyond the prefix means the packing failed, so no file is written.
    if (bytes.size() <= kFallPrefixSize) return ENOMEM;
    std::string name;
    return KeepFallInFolder(folder, header, bytes, &name);
}

int BestKeptOfDay(int64_t day) {
    const std::string folder = FallFolderFromEnvironment();
    if (folder.empty()) return -1;
    const Shelf shelf = ReadShelf(folder);
    const ShelfFall* best = BestOfDay(shelf.falls, day);
    // A day without kept falls gives the same -1 as a missing folder.
    return best ? best->header.tanksCollected : -1;
}
