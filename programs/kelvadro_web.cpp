// The Kelvadro game page's entry point: hands WinMain the ParameterString of
// the page's query (game.html?2_AFA), marks the page with the language the
// game chooses (its boxes speak it) and hands it the game's texts the page
// shows itself (the end screen's buttons, scores and notes), and sends the
// page back to the setup page once the game has ended, whether it played or
// refused its string.
//
// The page's fragment says what the game does, after a ParameterString or
// none (the game's defaults):
//   #fall=<base64url> (or a day's fall's #day=2027-01-05&fall=...) watches
//     that fall as `Kelvadro --watch LINK` does;
//   #race&fall=<base64url> (a day= may stand before fall= too) races its
//     ghost as `Kelvadro --race LINK` does;
//   #today plays today's fall as `Kelvadro --today` does.
// Its other parts (lang=, tilt=) are the page's. A fall that cannot be
// watched or raced is said on the page in the game's language, with the way
// to the setup page, and nothing starts.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "falls/fall_link.h"
#include "falls/fall_pack.h"
#include "game/shell/start_up.h"
#include "launcher/falls_page.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_query.h"
#include "texts/language.h"
#include "texts/player_texts.h"

namespace {

std::string Quoted(const char* text) {
    std::string out = "\"";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        if (*p < 0x20) {
            out += ' ';
            continue;
        }
        out += static_cast<char>(*p);
    }
    return out + "\"";
}

// The rows the page shows of the game's texts, as a JSON object by name.
std::string PageTextsJson(Language language) {
    const struct {
        const char* name;
        TextId id;
    } rows[] = {{"notKept", TextId::FallNotKept},         {"share", TextId::EndShare},
                {"watchAgain", TextId::EndWatchAgain},    {"copied", TextId::FallsLinkCopied},
                {"tooLong", TextId::FallsLinkTooLong},    {"setupLink", TextId::LoadSetupLink},
                {"raceAgain", TextId::EndRaceAgain},      {"ghostTanks", TextId::EndGhostTanks},
                {"todayBest", TextId::EndTodayBest}};
    std::string json = "{";
    for (const auto& row : rows)
        json += (json.size() > 1 ? "," : "") + Quoted(row.name) + ":" + Quoted(PlayerText(row.id, language));
    return json + ",\"chatLimit\":" + std::to_string(kChatLinkLimit) + "}";
}

std::string PageFragment() {
    const int length = kd_web_fragment(nullptr, 0);
    std::string fragment(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int written = kd_web_fragment(&fragment[0], static_cast<int>(fragment.size()));
    fragment.resize(static_cast<size_t>(written > 0 ? written : 0));
    return fragment;
}

// Whether the fragment has that part between its '&'s: the whole part
// ("race", "today"), or its key ("fall=") at the part's start.
bool HasPart(const std::string& fragment, const std::string& part) {
    const bool key = !part.empty() && part.back() == '=';
    size_t at = 0;
    while (at <= fragment.size()) {
        size_t end = fragment.find('&', at);
        if (end == std::string::npos) end = fragment.size();
        const std::string piece = fragment.substr(at, end - at);
        if (key ? piece.compare(0, part.size(), part) == 0 : piece == part) return true;
        at = end + 1;
    }
    return false;
}

// The tanks the raced fall's bottle collected, for the page's end screen.
int RacedTanks(const std::string& fragment) {
    std::vector<uint8_t> bytes;
    FallRecord record;
    if (FallBytesFromLink(fragment, &bytes) != FallError::None ||
        UnpackFall(bytes.data(), bytes.size(), &record) != FallError::None)
        return -1;
    return record.header.tanksCollected;
}

int Ended(int exitCode) {
    kd_web_leave(exitCode);
    return exitCode;
}

}  // namespace

// The watched fall as far as it has played, for the test site's probe: eight
// numbers at `out` (WatchProgress's, in its order).
extern "C" EMSCRIPTEN_KEEPALIVE void kd_web_watch_progress(double* out) {
    const WatchProgress p = CurrentWatch();
    const double values[] = {static_cast<double>(p.outcome), p.time, p.length, static_cast<double>(p.stepsPlayed),
                             static_cast<double>(p.steps), static_cast<double>(p.tanksCollected),
                             static_cast<double>(p.recordedTanks), static_cast<double>(p.paused)};
    for (int i = 0; i < 8; ++i) out[i] = values[i];
}

int main() {
    const Language language = ChooseLanguage(std::getenv(kLanguageVariable), PlatformPreferredLanguage());
    kd_web_page_language(LanguageCode(language));
    kd_web_game_texts(PageTextsJson(language).c_str());
    char query[256];
    const int length = kd_web_query(query, sizeof query);
    const std::string parameterString =
        ParameterStringOfQuery(std::string(query, length > 0 ? static_cast<size_t>(length) : 0));
    const char* given = parameterString.empty() ? nullptr : parameterString.c_str();
    const std::string fragment = PageFragment();
    const bool race = HasPart(fragment, "race");
    if (HasPart(fragment, "today") && !race) return Ended(TodayMain(given));
    if (!HasPart(fragment, "fall=")) return Ended(WinMain(parameterString.c_str()));
    const std::string problem = race ? RacedFallProblem(fragment.c_str()) : WatchedFallProblem(fragment.c_str());
    if (!problem.empty()) {
        kd_web_refuse_watch(problem.c_str());
        return 1;
    }
    if (race) {
        kd_web_racing(RacedTanks(fragment));
        return Ended(RaceMain(fragment.c_str(), given));
    }
    kd_web_watching();
    return Ended(WatchMain(fragment.c_str(), given));
}
