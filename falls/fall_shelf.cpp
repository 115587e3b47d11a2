// The shelf of kept falls; see fall_shelf.h.
#include "falls/fall_shelf.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "falls/fall_folder.h"
#include "falls/fall_today.h"

namespace {

bool Newer(const ShelfFall& a, const ShelfFall& b) {
    // The names settle falls of the same second, which keeps the order fixed for files with
    // different names.
    if (a.header.date != b.header.date) return a.header.date > b.header.date;
    return a.name > b.name;
}

}  // namespace

bool BetterFall(const ShelfFall& a, const ShelfFall& b) {
    if (a.header.tanksCollected != b.header.tanksCollected)
        return a.header.tanksCollected > b.header.tanksCollected;
    // Reached only when the tanks are equal; a is better exactly when it is the one that did not
    // escape.
    if (a.header.escaped != b.header.escaped) return !a.header.escaped;
    return Newer(a, b);
}

void SortBestFirst(std::vector<ShelfFall>* falls) { std::sort(falls->begin(), falls->end(), BetterFall); }

// Sorts indices instead of the falls, so the result lines up with the order of the input. A fall
// stays if either rule for the ordinary ones marks it, since marks are only ever added.
std::vector<bool> FallsToKeep(const std::vector<ShelfFall>& falls) {
    std::vector<bool> keep(falls.size(), false);
    // The day's falls stand apart: the best of each day, and nothing else of
    // theirs counts among the latest or the best of the others.
    std::vector<size_t> order, days;
    for (size_t i = 0; i < falls.size(); ++i) (falls[i].header.today ? days : order).push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Newer(falls[a], falls[b]); });
    for (size_t k = 0; k < order.size() && k < static_cast<size_t>(kKeepLatest); ++k) keep[order[k]] = true;
    const auto better = [&](size_t a, size_t b) { return BetterFall(falls[a], falls[b]); };
    std::sort(order.begin(), order.end(), better);
    std::map<int, int> bestKept;
    // A new number of bottles starts counting at 0, and the count rises after the comparison: 0 to
    // 9 pass and the eleventh fall does not. Falls already kept as latest use up places here too.
    for (size_t i : order)
        if (bestKept[falls[i].header.bottles]++ < kKeepBestPerOpponents) keep[i] = true;
    std::sort(days.begin(), days.end(), better);
    std::map<int64_t, int> dayKept;
    for (size_t i : days)
        if (dayKept[falls[i].header.day]++ < kKeepBestPerDay) keep[i] = true;
    return keep;
}

const ShelfFall* BestOfDay(const std::vector<ShelfFall>& falls, int64_t day) {
    const ShelfFall* best = nullptr;
    // The result points into falls, so it holds only while that vector is alive and unchanged.
    for (const ShelfFall& fall : falls)
        if (fall.header.today && fall.header.day == day && (!best || BetterFall(fall, *best))) best = &fall;
    return best;
}

std::string FallFileName(const FallHeader& header) {
    const int64_t seconds = header.date;
    const int64_t days = FallDayOf(seconds);
    // FallDayOf rounds down, so this is 0 to 86399 even before 1970: second -1 is day -1 with
    // 86399 left, or 23:59:59.
    const int64_t inDay = seconds - days * kSecondsPerDay;
    int year, month, day;
    CivilFromDays(days, &year, &month, &day);
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%08x%s", year, month, day,
                  static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                  static_cast<int>(inDay % 60), static_cast<unsigned>(header.seed), kFallFileExtension);
    return name;
}
