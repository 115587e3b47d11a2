// The dialogs' fifth page without a toolkit: the kept falls of the player's
// folder as the list shows them (best first: date, opponents, tanks), what
// the page says under it (nothing kept yet, or each file that is no fall,
// named with what is wrong), and what its three buttons do with the chosen
// fall: watch it (the game started with --watch), save it as a file
// anywhere, and make its link, which names the site the build was made for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "falls/fall_shelf.h"
#include "texts/player_texts.h"

// A link longer than this does not fit a chat message; the page says so and
// offers the file.
constexpr size_t kChatLinkLimit = 2000;

struct FallsPageRow {
    std::string name;       // the file's name in the folder
    std::string date;       // local time, "2026-12-18 14:20"
    std::string opponents;  // "4"
    std::string tanks;      // "7", or "7 (Esc)" for a fall ended by Escape
    FallHeader header;      // what the row is made from
};

struct FallsPage {
    std::string folder;
    std::vector<FallsPageRow> rows;  // best first
    std::string note;                // under the list: lines joined by '\n'
};

// The date in the machine's local time.
std::string FallDateText(int64_t date);
FallsPage ReadFallsPage(const std::string& folder, Language language);

// What the page says beside the button of today's fall: the day (UTC, of
// `now`), its opponents, and the player's best of that day or that it is
// not played yet.
std::string TodayLine(const FallsPage& page, int64_t now, Language language);
// The same line for a day and the best fall kept of it (null: none yet),
// for a page that keeps its falls elsewhere (today_line.cpp).
std::string TodayLineFor(int64_t day, const FallHeader* best, Language language);

// The site's address the links name (the build's KD_SITE_ADDRESS).
const char* FallSiteAddress();
// The link of a kept fall: the site's address, "#", "day=" and its date and
// "&" for a day's fall, "fall=" and the fall's base64url. Empty, with *note set, when the file cannot be read as a fall.
std::string FallLinkOf(const FallsPage& page, size_t row, Language language, std::string* note);
// What the page says once a link is on the clipboard: that it is, or that it
// is too long for a chat message and the file is better.
std::string FallLinkNote(size_t linkLength, Language language);
// Copies the kept fall to a file of the player's choice, in one step. The
// note says where it went, or that it could not be saved and why; true when
// it was.
bool SaveFallAs(const FallsPage& page, size_t row, const std::string& destination, Language language,
                std::string* note);
// The file the game is started with to watch the row's fall.
std::string FallFileOf(const FallsPage& page, size_t row);
