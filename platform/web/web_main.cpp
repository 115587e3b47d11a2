// The Kelvadro game page's entry point: hands WinMain the ParameterString of
// the page's query (game.html?2_AFA), and sends the page back to the setup
// page once the game has ended, whether it played or refused its string.
#include <string>

#include "game/shell/start_up.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_query.h"

int main() {
    char query[256];
    const int length = kd_web_query(query, sizeof query);
    const std::string parameterString =
        ParameterStringOfQuery(std::string(query, length > 0 ? static_cast<size_t>(length) : 0));
    const int exitCode = WinMain(parameterString.c_str());
    kd_web_leave(exitCode);
    return exitCode;
}
