// The Kelvadro game page's entry point: hands WinMain the ParameterString of
// the page's query (game.html?2_AFA), marks the page with the language the
// game chooses (its boxes speak it) and hands it the game's texts the page
// shows itself (the end screen's buttons and notes), and sends the page back
// to the setup page once the game has ended, whether it played or refused
// its string.
//
// A page whose fragment holds a fall (game.html#fall=<base64url>, after a
// ParameterString or none: the game's defaults) watches that fall as
// `Kelvadro --watch LINK` does. A fall that cannot be played is said on the
// page in the game's language, with the way to the setup page, and nothing
// starts.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>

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
                {"tooLong", TextId::FallsLinkTooLong},    {"setupLink", TextId::LoadSetupLink}};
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
    const std::string fragment = PageFragment();
    if (fragment.find("fall=") == std::string::npos) {
        const int exitCode = WinMain(parameterString.c_str());
        kd_web_leave(exitCode);
        return exitCode;
    }
    const std::string problem = WatchedFallProblem(fragment.c_str());
    if (!problem.empty()) {
        kd_web_refuse_watch(problem.c_str());
        return 1;
    }
    kd_web_watching();
    const int exitCode = WatchMain(fragment.c_str(), parameterString.empty() ? nullptr : parameterString.c_str());
    kd_web_leave(exitCode);
    return exitCode;
}
