// The setup page's program: the launcher's own logic (kd.ini's reading and
// writing rules, the controls' rules, the ParameterString, the dialog's
// layout table and its texts in the page's language, the choice of that
// language, the kept falls' order and the line of today's fall) for the
// page's script. kd.ini lives in localStorage as text;
// the page hands it in and takes it back, and this file puts it through
// SettingsFile on the in-memory file system, as KDSetup does on disk.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "falls/fall_link.h"
#include "falls/fall_messages.h"
#include "falls/fall_record.h"
#include "falls/fall_shelf.h"
#include "falls/fall_today.h"
#include "launcher/falls_page.h"

#include "launcher/setup_choices.h"
#include "launcher/setup_controls.h"
#include "texts/language.h"
#include "texts/player_texts.h"
#include "launcher/web/setup_layout_json.h"

namespace {

const char kIniPath[] = "/kd.ini";
std::string result;
// kd.ini's bytes as the page hands them in: written into this buffer
// (kd_setup_ini_buffer), any size and any bytes, NUL included, so the
// text reaches SettingsFile exactly as a file's bytes would.
std::string iniIn;
// A fall's bytes on their way through the page's checks: a file's (or a
// link's, once base64url is undone), then its inflated body.
std::vector<uint8_t> fallBytes;

void PutIni() {
    FILE* file = std::fopen(kIniPath, "wb");
    if (!file) return;
    std::fwrite(iniIn.data(), 1, iniIn.size(), file);
    std::fclose(file);
}

std::string GetIni() {
    std::string text;
    FILE* file = std::fopen(kIniPath, "rb");
    if (!file) return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

// The kept falls of the page's lines (see kd_setup_falls_order), and the
// number of each one's line where lineOf is given.
std::vector<ShelfFall> FallsOfLines(const char* lines, std::vector<size_t>* lineOf) {
    std::vector<ShelfFall> falls;
    const std::string text = lines ? lines : "";
    size_t at = 0;
    for (size_t line = 0; at < text.size(); ++line) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(at, end - at);
        at = end + 1;
        const size_t tab = row.find('\t');
        if (tab == std::string::npos) continue;
        ShelfFall fall;
        fall.name = row.substr(0, tab);
        char* p = const_cast<char*>(row.c_str()) + tab + 1;
        fall.header.date = std::strtoll(p, &p, 10);
        fall.header.bottles = static_cast<int>(std::strtol(p, &p, 10));
        fall.header.tanksCollected = static_cast<int>(std::strtol(p, &p, 10));
        fall.header.escaped = std::strtol(p, &p, 10) != 0;
        fall.header.today = std::strtol(p, &p, 10) != 0;
        fall.header.day = std::strtoll(p, &p, 10);
        falls.push_back(fall);
        if (lineOf) lineOf->push_back(line);
    }
    return falls;
}

}  // namespace

extern "C" {

// The page's language, as KDSetup chooses its own: the one asked for (the
// page's switch, as stored; empty when it has never been used), else the
// browser's first preferred language, else Czech. Its code, "cs" or "en".
EMSCRIPTEN_KEEPALIVE const char* kd_setup_language(const char* askedFor, const char* preferred) {
    return LanguageCode(ChooseLanguage(askedFor, preferred ? preferred : ""));
}

// The layout table with the texts of the language of that code (as
// kd_setup_language gives it), as JSON (setup_layout_json.h).
EMSCRIPTEN_KEEPALIVE const char* kd_setup_layout(const char* languageCode) {
    result = SetupLayoutJson(ChooseLanguage(languageCode, ""));
    return result.c_str();
}

// Room for kd.ini's bytes, `size` of them: the page writes them there
// before kd_setup_read or kd_setup_write.
EMSCRIPTEN_KEEPALIVE char* kd_setup_ini_buffer(int size) {
    iniIn.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    return iniIn.data();
}

// FormCreate's reading of kd.ini's text: resolution item, opponents, effects, sound.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_read() {
    PutIni();
    SettingsFile ini(kIniPath);
    const SetupChoices c = ReadChoices(ini);
    result = "[" + std::to_string(c.resolutionItem) + "," + std::to_string(c.opponents) + "," +
             (c.effects ? "true" : "false") + "," + (c.sound ? "true" : "false") + "]";
    return result.c_str();
}

// FormDestroy's writing: kd.ini's bytes with the four choices stored, the
// rest kept, as many as kd_setup_result_size says (they may hold NUL);
// null when the text could not be written.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_write(int item, int opponents, int effects, int sound) {
    PutIni();
    SettingsFile ini(kIniPath);
    WriteChoices(ini, SetupChoices{item, opponents, effects != 0, sound != 0});
    if (ini.Save() != 0) return nullptr;
    result = GetIni();
    return result.data();
}

EMSCRIPTEN_KEEPALIVE int kd_setup_result_size() { return static_cast<int>(result.size()); }

EMSCRIPTEN_KEEPALIVE const char* kd_setup_parameter_string(int item, int opponents, int effects, int sound) {
    result = BuildParameterString(SetupChoices{item, opponents, effects != 0, sound != 0});
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE int kd_setup_spin_value(const char* text, int min, int max) {
    return SpinValueOfText(text, min, max);
}

EMSCRIPTEN_KEEPALIVE const char* kd_setup_spin_after_focus_loss(const char* text, int min, int max) {
    result = SpinTextAfterFocusLoss(text, min, max);
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kd_setup_spin_step(const char* text, int step, int min, int max) {
    result = SpinTextAfterStep(text, step, min, max);
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE int kd_setup_combo_item(const char* text) { return ComboItemOfText(text); }

// The kept falls' order on the falls page, best first by the shelf's own
// rule (BetterFall): one fall a line, "name TAB date TAB bottles TAB tanks
// collected TAB escaped (0 or 1) TAB a day's fall (0 or 1) TAB its day";
// the answer is their line numbers, best first, joined by commas.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_falls_order(const char* lines) {
    std::vector<size_t> lineOf;
    const std::vector<ShelfFall> falls = FallsOfLines(lines, &lineOf);
    std::vector<size_t> order(falls.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return BetterFall(falls[a], falls[b]); });
    result.clear();
    for (size_t i : order) result += (result.empty() ? "" : ",") + std::to_string(lineOf[i]);
    return result.c_str();
}

// The line beside the button of today's fall, as the dialogs' TodayLine
// says it: the day of `now` (seconds since 1970, the browser's clock, UTC),
// its opponents, and the best of the kept falls of that day (the lines as
// kd_setup_falls_order takes them), or that it is not played yet.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_today_line(const char* lines, double now, const char* languageCode) {
    const Language language = ChooseLanguage(languageCode, "");
    const int64_t day = FallDayOf(static_cast<int64_t>(std::floor(now)));
    const std::vector<ShelfFall> falls = FallsOfLines(lines, nullptr);
    const ShelfFall* best = BestOfDay(falls, day);
    result = TodayLineFor(day, best ? &best->header : nullptr, language);
    return result.c_str();
}

// A day's date as the falls page and a day's fall's link name it,
// "2027-01-05".
EMSCRIPTEN_KEEPALIVE const char* kd_setup_fall_day_text(double day) {
    result = FallDayText(static_cast<int64_t>(day));
    return result.c_str();
}

// Room for a fall's bytes, `size` of them, which the page writes there.
EMSCRIPTEN_KEEPALIVE uint8_t* kd_setup_fall_buffer(int size) {
    fallBytes.assign(size > 0 ? static_cast<size_t>(size) : 0, 0);
    return fallBytes.data();
}
EMSCRIPTEN_KEEPALIVE uint8_t* kd_setup_fall_data() { return fallBytes.data(); }
EMSCRIPTEN_KEEPALIVE int kd_setup_fall_size() { return static_cast<int>(fallBytes.size()); }

// A pasted link (or a fragment, or the base64url alone): what is wrong with
// it (a FallError; 0 when nothing), its fall file's bytes in the buffer.
EMSCRIPTEN_KEEPALIVE int kd_setup_fall_link(const char* link) {
    std::vector<uint8_t> bytes;
    const FallError error = FallBytesFromLink(link ? link : "", &bytes);
    if (error == FallError::None) fallBytes = std::move(bytes);
    return static_cast<int>(error);
}

// The buffer's bytes as a fall file begins: what is wrong (0 when nothing);
// the deflated body after the prefix is the page's to inflate.
EMSCRIPTEN_KEEPALIVE int kd_setup_fall_prefix() {
    if (fallBytes.size() > kMaxFallBytes) return static_cast<int>(FallError::TooLarge);
    return static_cast<int>(CheckFallPrefix(fallBytes.data(), fallBytes.size()));
}

// The buffer's bytes as a fall's inflated body, read as the game reads it:
// what is wrong (0 when nothing).
EMSCRIPTEN_KEEPALIVE int kd_setup_fall_body() {
    FallRecord record;
    return static_cast<int>(ReadFallBody(fallBytes.data(), fallBytes.size(), &record));
}

// What is wrong with a fall whose deflated body the browser would not
// inflate: damaged, or (tooLarge) larger than any fall.
EMSCRIPTEN_KEEPALIVE int kd_setup_fall_inflate_error(int tooLarge) {
    return static_cast<int>(tooLarge ? FallError::TooLarge : FallError::Damaged);
}

// The most bytes a fall's body inflates to.
EMSCRIPTEN_KEEPALIVE int kd_setup_fall_max_bytes() { return static_cast<int>(kMaxFallBytes); }

// What the player reads of a fall that cannot be played: of the file
// `file`, or of a link where file is empty (FallProblemMessage).
EMSCRIPTEN_KEEPALIVE const char* kd_setup_fall_problem(int error, const char* file, const char* languageCode) {
    result = FallProblemMessage(static_cast<FallError>(error), file ? file : "", ChooseLanguage(languageCode, ""));
    return result.c_str();
}

}  // extern "C"
