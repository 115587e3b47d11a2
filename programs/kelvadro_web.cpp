// The Kelvadro game page's entry point: hands WinMain the ParameterString of
// the page's query (game.html?2_AFA), marks the page with the language the
// game chooses (its boxes speak it), and sends the page back to the setup
// page once the game has ended, whether it played or refused its string.
#include <cstdlib>
#include <string>

#include "game/shell/start_up.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_query.h"
#include "texts/language.h"

int main() {
    const Language language = ChooseLanguage(std::getenv(kLanguageVariable), PlatformPreferredLanguage());
    kd_web_page_language(LanguageCode(language));
    char query[256];
    const int length = kd_web_query(query, sizeof query);
    const std::string parameterString =
        ParameterStringOfQuery(std::string(query, length > 0 ? static_cast<size_t>(length) : 0));
    const int exitCode = WinMain(parameterString.c_str());
    kd_web_leave(exitCode);
    return exitCode;
}
