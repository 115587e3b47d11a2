// The falls page's logic; see falls_page.h.
#include "launcher/falls_page.h"

#include <cerrno>
#include <ctime>

#include "falls/fall_folder.h"
#include "falls/fall_link.h"
#include "falls/fall_messages.h"
#include "falls/fall_pack.h"
#include "falls/fall_today.h"
#include "launcher/atomic_file.h"
#include "launcher/setup_messages.h"

#ifndef KD_SITE_ADDRESS
// Used only when the build defines no address of its own. FallLinkOf puts "#" straight after it,
// so the address has to bring its own closing slash.
#define KD_SITE_ADDRESS "http://localhost:8000/"
#endif

std::string FallDateText(int64_t date) {
    const std::time_t when = static_cast<std::time_t>(date);
    // The dialog has one thread: the runtime's own struct is safe to read.
    const std::tm* local = std::localtime(&when);
    // localtime gives null for a time whose year it cannot represent; the row then still appears,
    // with "?" as its date.
    if (!local) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
    return text;
}

FallsPage ReadFallsPage(const std::string& folder, Language language) {
    FallsPage page;
    page.folder = folder;
    const Shelf shelf = ReadShelf(folder);
    for (const ShelfFall& fall : shelf.falls) {
        FallsPageRow row;
        row.name = fall.name;
        row.header = fall.header;
        // A day's fall shows its day without a time; any other fall shows its date in local time.
        row.date = fall.header.today ? PutInText(PlayerText(TextId::FallsTodayDate, language), "{day}",
                                           FallDayText(fall.header.day))
                                     : FallDateText(fall.header.date);
        // One bottle is not counted as an opponent: a header with 5 bottles shows "4".
        row.opponents = std::to_string(fall.header.bottles - 1);
        row.tanks = std::to_string(fall.header.tanksCollected);
        if (fall.header.escaped) row.tanks += std::string(" ") + PlayerText(TextId::FallsEscaped, language);
        page.rows.push_back(row);
    }
    std::vector<std::string> lines;
    if (page.rows.empty()) lines.push_back(PlayerText(TextId::FallsNone, language));
    // Damaged files are named even when there are good rows. With no good row and one damaged
    // file, the note has two lines.
    for (const ShelfDamage& damage : shelf.damaged)
        lines.push_back(FallProblemMessage(damage.error, FallFilePath(folder, damage.name), language));
    // The break goes before each line but the first, so "a" and "b" give "a\nb", and no lines
    // leave the note empty.
    for (size_t i = 0; i < lines.size(); ++i) page.note += (i ? "\n" : "") + lines[i];
    return page;
}

std::string TodayLine(const FallsPage& page, int64_t now, Language language) {
    const int64_t day = FallDayOf(now);
    // The rows are best first: the first of the day is its best.
    for (const FallsPageRow& row : page.rows)
        if (row.header.today && row.header.day == day) return TodayLineFor(day, &row.header, language);
    return TodayLineFor(day, nullptr, language);
}

const char* FallSiteAddress() { return KD_SITE_ADDRESS; }

std::string FallFileOf(const FallsPage& page, size_t row) {
    return row < page.rows.size() ? FallFilePath(page.folder, page.rows[row].name) : std::string();
}

std::string FallLinkOf(const FallsPage& page, size_t row, Language language, std::string* note) {
    if (row >= page.rows.size()) return std::string();
    const std::string path = FallFileOf(page, row);
    std::vector<uint8_t> bytes;
    const int error = ReadFallFile(path, kMaxFallBytes, &bytes);
    FallRecord fall;
    // Only bytes that were read are unpacked. After a read error fault stays None, so the test
    // below has to look at both values.
    const FallError fault = error ? FallError::None : UnpackFall(bytes.data(), bytes.size(), &fall);
    if (error || fault != FallError::None) {
        *note = FallProblemMessage(error == EFBIG ? FallError::TooLarge : fault, path, language);
        return std::string();
    }
    // The day comes from the header just unpacked, not from the row, so it matches the bytes put
    // in the link even if the file changed since the list was read.
    const std::string day = fall.header.today ? "day=" + FallDayText(fall.header.day) + "&" : std::string();
    return std::string(FallSiteAddress()) + "#" + day + FallLinkFragment(bytes);
}

std::string FallLinkNote(size_t linkLength, Language language) {
    // The limit itself still fits: 2000 characters count as copied, 2001 as too long.
    if (linkLength <= kChatLinkLimit) return PlayerText(TextId::FallsLinkCopied, language);
    return PutInText(PlayerText(TextId::FallsLinkTooLong, language), "{length}", std::to_string(linkLength));
}

bool SaveFallAs(const FallsPage& page, size_t row, const std::string& destination, Language language,
                std::string* note) {
    std::vector<uint8_t> bytes;
    // A row out of range becomes ENOENT and so ends in the same "not saved" note as a failed read.
    int error = row < page.rows.size() ? ReadFallFile(FallFileOf(page, row), kMaxFallBytes, &bytes) : ENOENT;
    // Skipped after a failed read, so the destination is not touched then. The bytes are copied as
    // they are, without being unpacked.
    if (error == 0) error = WriteFileAtomically(destination, std::string(bytes.begin(), bytes.end()));
    const std::string said = error == 0 ? PlayerText(TextId::FallsSaved, language)
                                        : PutInText(PlayerText(TextId::FallsNotSaved, language), "{reason}",
                                                    ErrorReason(error, language));
    *note = PutInText(said, "{file}", destination);
    return error == 0;
}
