// SDL2 backend, the player's language: the environment as gettext reads it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first one set). SDL's own
// SDL_GetPreferredLocales reads LANG before LANGUAGE and skips LC_ALL and
// LC_MESSAGES, so a player's LC_ALL would not count; the order here is the
// one every other program on the desktop follows.
// Depends on the C library's environment only.
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "texts/language.h"

const char* PlatformPreferredLanguage() {
    static std::string name;
    name = PosixLocaleName(std::getenv);
    return name.c_str();
}
