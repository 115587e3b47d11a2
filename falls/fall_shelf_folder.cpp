// The shelf in the folder of falls: reading it, and keeping a new fall in it
// (fall_shelf.h). Natively only: the browser keeps its falls in IndexedDB.
#include "falls/fall_shelf.h"

#include <cerrno>

#include "falls/fall_folder.h"
#include "falls/fall_pack.h"

FallError ReadShelfFall(const std::string& folder, const std::string& name, FallRecord* record,
                        int* systemError) {
    std::vector<uint8_t> bytes;
    *systemError = ReadFallFile(FallFilePath(folder, name), kMaxFallBytes, &bytes);
    if (*systemError == EFBIG) {
        *systemError = 0;
        return FallError::TooLarge;
    }
    if (*systemError) return FallError::None;
    return UnpackFall(bytes.data(), bytes.size(), record);
}

Shelf ReadShelf(const std::string& folder) {
    Shelf shelf;
    for (const std::string& name : FallFileNames(folder)) {
        FallRecord record;
        int systemError = 0;
        const FallError error = ReadShelfFall(folder, name, &record, &systemError);
        if (error != FallError::None || systemError) {
            shelf.damaged.push_back(ShelfDamage{name, error, systemError});
            continue;
        }
        shelf.falls.push_back(ShelfFall{name, record.header, static_cast<uint32_t>(record.dt.size())});
    }
    SortBestFirst(&shelf.falls);
    return shelf;
}

int KeepFallInFolder(const std::string& folder, const FallHeader& header,
                     const std::vector<uint8_t>& fallBytes, std::string* name) {
    // Two falls of the same second and seed (a seed is the second the game
    // started in) get a number after the first one's name.
    const std::string first = FallFileName(header);
    const std::string stem = first.substr(0, first.size() - std::string(kFallFileExtension).size());
    int error = EEXIST;
    for (int copy = 1; copy < 100 && error == EEXIST; ++copy) {
        *name = copy == 1 ? first : stem + "-" + std::to_string(copy) + kFallFileExtension;
        error = WriteNewFallFile(folder, *name, fallBytes);
    }
    if (error) return error;
    const Shelf shelf = ReadShelf(folder);
    const std::vector<bool> keep = FallsToKeep(shelf.falls);
    for (size_t i = 0; i < keep.size(); ++i)
        if (!keep[i] && shelf.falls[i].name != *name) RemoveFallFile(FallFilePath(folder, shelf.falls[i].name));
    return 0;
}
