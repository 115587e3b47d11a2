// Keeping a fall that has just been played, where the platform keeps them:
// the folder of falls natively (fall_keeping_files.cpp, over fall_shelf.h),
// IndexedDB in the browser (fall_keeping_web.cpp). Chosen at link time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "falls/fall_record.h"

// 0 when the fall is kept (or handed to the browser to keep), else the
// system's error; nothing kept earlier is lost either way.
int KeepPlayedFall(const FallHeader& header, const float* dt, const uint8_t* arrows, size_t steps);
// The most tanks of the falls kept of that day (fall_today.h), the one just
// kept included; -1 where the game cannot know (the browser's page reads
// its store itself and says it).
int BestKeptOfDay(int64_t day);
