// The game page's query string as the game's ParameterString: game.html?2_AFA
// starts the game with "2_AFA". Plain C++, so it is tested natively too.
#pragma once

#include <string>

// The query (location.search, with or without its leading '?') percent-decoded
// byte by byte: %XX with two hex digits becomes that byte, anything else is
// kept as it stands ('+' included). Nothing is checked here; the game itself
// refuses what it cannot play.
std::string ParameterStringOfQuery(const std::string& search);
