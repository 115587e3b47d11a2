// The shelf of kept falls: which falls stay (the latest 20, and the 10 best
// for each number of opponents; of the days' falls, kept apart, the best of
// each day), how they are listed (best first), the name
// a new one gets, and keeping one in the folder (fall_folder.h). A file that
// does not read as a fall is listed by name with what is wrong with it and
// never removed; nothing kept earlier is lost when a new fall cannot be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "falls/fall_record.h"

constexpr int kKeepLatest = 20;
constexpr int kKeepBestPerOpponents = 10;
constexpr int kKeepBestPerDay = 1;

struct ShelfFall {
    std::string name;  // the file's name in the folder
    FallHeader header;
    uint32_t steps = 0;
};

struct ShelfDamage {
    std::string name;
    FallError error = FallError::None;
    int systemError = 0;  // an errno when the file could not be read at all
};

struct Shelf {
    std::vector<ShelfFall> falls;  // best first
    std::vector<ShelfDamage> damaged;
};

// Better first: more tanks, then a landing before an Escape, then the newer,
// then by name, so the order is the same wherever it is made.
bool BetterFall(const ShelfFall& a, const ShelfFall& b);
void SortBestFirst(std::vector<ShelfFall>* falls);
// For each fall, whether it stays: among the kKeepLatest newest, or among the
// kKeepBestPerOpponents best of those with its number of bottles; a day's
// fall (header.today) when it is the best of its day, and then only.
std::vector<bool> FallsToKeep(const std::vector<ShelfFall>& falls);
// The best fall of that day among the days' falls, or null.
const ShelfFall* BestOfDay(const std::vector<ShelfFall>& falls, int64_t day);
// "20261218-141129-0001a2b3.kdfall": the date in UTC and the seed.
std::string FallFileName(const FallHeader& header);

// The folder's shelf (fall_shelf_folder.cpp, not in the browser's build).
// Every file of the folder read; damaged ones listed apart.
Shelf ReadShelf(const std::string& folder);
// The bytes of one fall of the folder, read and checked.
FallError ReadShelfFall(const std::string& folder, const std::string& name, FallRecord* record,
                        int* systemError);
// Writes the fall's file (named by FallFileName, with "-2", "-3", ... before
// the extension when that name is taken), then removes the falls that no
// longer stay. 0 on success, else the errno of the write (nothing was
// removed then).
int KeepFallInFolder(const std::string& folder, const FallHeader& header,
                     const std::vector<uint8_t>& fallBytes, std::string* name);
