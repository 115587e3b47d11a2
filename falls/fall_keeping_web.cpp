// Keeping a played fall in the browser; see fall_keeping.h. The body goes to
// the page (kd_web_keep_fall, platform/web/web_falls.js, linked with the
// game), which deflates it with the browser's own deflate (the same raw
// deflate zlib writes natively), puts the prefix before it and stores the
// fall in IndexedDB ("kelvadro", store "falls", keyed by the fall's file
// name) with its header for the list. It then asks for persistent storage,
// and hands the headers of every kept fall back to kd_falls_keep_mask, the
// shelf's own rule, to learn which to remove, and after a day's fall to
// kd_falls_best_of_day for the best of its day, which its end screen says.
// A refusal anywhere loses nothing kept before; the page says so once (its
// "kdFallNotKept" event).
#include "falls/fall_keeping.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "falls/fall_shelf.h"
#include "falls/fall_today.h"

extern "C" {
// The page's side: keeps the fall of that name (its body, and the header's
// pieces the list shows; a day's fall's day and its date as text) and
// prunes the shelf, in the background.
void kd_web_keep_fall(const char* name, const uint8_t* body, int size, double date, int bottles, int tanks,
                      int collected, int escaped, int steps, int today, double day, const char* dayText);
}

namespace {

// The headers of the kept falls as the page lays them out, kShelfColumns
// numbers a fall: date (seconds), bottles, tanks collected, escaped (0 or
// 1), 1 for the fall just kept, 1 for a day's fall, and its day.
constexpr int kShelfColumns = 7;
std::vector<double> shelfTable;
std::vector<uint8_t> keepMask;

// The table's first n falls (all it holds, at most).
std::vector<ShelfFall> TableFalls(int n) {
    const size_t rows = n > 0 ? static_cast<size_t>(n) : 0;
    const size_t count = rows * kShelfColumns <= shelfTable.size() ? rows : 0;
    std::vector<ShelfFall> falls(count);
    for (size_t i = 0; i < count; ++i) {
        const double* row = shelfTable.data() + kShelfColumns * i;
        falls[i].header.date = static_cast<int64_t>(row[0]);
        falls[i].header.bottles = static_cast<int>(row[1]);
        falls[i].header.tanksCollected = static_cast<int>(row[2]);
        falls[i].header.escaped = row[3] != 0.0;
        falls[i].header.today = row[5] != 0.0;
        falls[i].header.day = static_cast<int64_t>(row[6]);
        // Names order falls of the same second: the page lists them in the
        // order of their names (IndexedDB's order of keys), so the index,
        // of a fixed width, orders them alike; the one just kept is the newest.
        std::string index = std::to_string(i);
        falls[i].name = row[4] != 0.0 ? "~" : std::string(10 - index.size(), '0') + index;
    }
    return falls;
}

}  // namespace

// Room for n falls' headers, which the page writes before kd_falls_keep_mask.
extern "C" EMSCRIPTEN_KEEPALIVE double* kd_falls_shelf_table(int n) {
    shelfTable.assign(static_cast<size_t>(n > 0 ? n : 0) * kShelfColumns, 0.0);
    return shelfTable.data();
}

// Which of the n falls in the table stay (1) and which go (0); the answer
// lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* kd_falls_keep_mask(int n) {
    const std::vector<bool> keep = FallsToKeep(TableFalls(n));
    keepMask.assign(keep.begin(), keep.end());
    keepMask.push_back(0);  // (never empty: its data is a pointer the page reads)
    return keepMask.data();
}

// The most tanks of the table's falls of that day (BestOfDay's), -1 for none.
extern "C" EMSCRIPTEN_KEEPALIVE int kd_falls_best_of_day(int n, double day) {
    const ShelfFall* best = BestOfDay(TableFalls(n), static_cast<int64_t>(day));
    return best ? best->header.tanksCollected : -1;
}

int KeepPlayedFall(const FallHeader& header, const float* dt, const uint8_t* arrows, size_t steps) {
    const std::vector<uint8_t> body = FallBody(header, dt, arrows, steps);
    const std::string name = FallFileName(header);
    kd_web_keep_fall(name.c_str(), body.data(), static_cast<int>(body.size()), static_cast<double>(header.date),
                     header.bottles, header.tanks, header.tanksCollected, header.escaped ? 1 : 0,
                     static_cast<int>(steps), header.today ? 1 : 0, static_cast<double>(header.day),
                     header.today ? FallDayText(header.day).c_str() : "");
    return 0;
}

// The page reads its own store for the day's best and shows it.
int BestKeptOfDay(int64_t) { return -1; }
