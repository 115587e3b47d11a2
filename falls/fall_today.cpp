// Calendar days as dates; see fall_today.h.
#include "falls/fall_today.h"

#include <cstdio>

namespace {

// Days from 1970-01-01 to the date, by the civil calendar's 400-year eras.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the year.
    year -= month <= 2;
    // Rounds down for negative years as well, so yearOfEra is always 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before each: 0 for March,
    // 31 for April, 61 for May.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

bool LeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysInMonth(int64_t year, unsigned month) {
    static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// The inverse of DaysFromCivil, also counting years from March. The month is stored before the
// year because January and February add one to it.
void CivilFromDays(int64_t day, int* year, int* month, int* dayOfMonth) {
    const int64_t z = day + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and so gives year 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    *dayOfMonth = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

std::string FallDayText(int64_t day) {
    int year, month, dayOfMonth;
    CivilFromDays(day, &year, &month, &dayOfMonth);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
    return text;
}

bool ParseFallDay(const std::string& text, int64_t* day) {
    // The fixed length keeps every index used below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int64_t fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < lengths[f]; ++i) {
            const char c = text[static_cast<size_t>(starts[f] + i)];
            if (c < '0' || c > '9') return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    const unsigned month = static_cast<unsigned>(fields[1]), dayOfMonth = static_cast<unsigned>(fields[2]);
    // The month is checked first because DaysInMonth uses it as a table index. 2028-02-29 passes
    // and 2027-02-29 does not; *day is written only after this.
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > DaysInMonth(fields[0], month)) return false;
    *day = DaysFromCivil(fields[0], month, dayOfMonth);
    return true;
}
