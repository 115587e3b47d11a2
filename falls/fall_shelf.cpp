// The shelf of kept falls; see fall_shelf.h.
#include "falls/fall_shelf.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "falls/fall_folder.h"

namespace {

bool Newer(const ShelfFall& a, const ShelfFall& b) {
    if (a.header.date != b.header.date) return a.header.date > b.header.date;
    return a.name > b.name;
}

// Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar),
// so the name is the same on every system whatever its time functions.
void CivilDate(int64_t days, int* year, int* month, int* day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

}  // namespace

bool BetterFall(const ShelfFall& a, const ShelfFall& b) {
    if (a.header.tanksCollected != b.header.tanksCollected)
        return a.header.tanksCollected > b.header.tanksCollected;
    if (a.header.escaped != b.header.escaped) return !a.header.escaped;
    return Newer(a, b);
}

void SortBestFirst(std::vector<ShelfFall>* falls) { std::sort(falls->begin(), falls->end(), BetterFall); }

std::vector<bool> FallsToKeep(const std::vector<ShelfFall>& falls) {
    std::vector<bool> keep(falls.size(), false);
    std::vector<size_t> order(falls.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Newer(falls[a], falls[b]); });
    for (size_t k = 0; k < order.size() && k < static_cast<size_t>(kKeepLatest); ++k) keep[order[k]] = true;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return BetterFall(falls[a], falls[b]); });
    std::map<int, int> bestKept;
    for (size_t i : order)
        if (bestKept[falls[i].header.bottles]++ < kKeepBestPerOpponents) keep[i] = true;
    return keep;
}

std::string FallFileName(const FallHeader& header) {
    const int64_t seconds = header.date;
    const int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const int64_t inDay = seconds - days * 86400;
    int year, month, day;
    CivilDate(days, &year, &month, &day);
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%08x%s", year, month, day,
                  static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                  static_cast<int>(inDay % 60), static_cast<unsigned>(header.seed), kFallFileExtension);
    return name;
}
