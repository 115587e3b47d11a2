// Which language the player gets. Czech where the player's preferred
// language is Czech or Slovak, English for any other, and Czech where none is
// set (the C or POSIX locale), so a program started with no language asked
// for behaves as it always did.
//
// The preference comes from the system: on Linux the environment as gettext
// reads it (PosixLocaleName), on Windows the user's preferred UI languages,
// in the browser the page's switch or navigator.languages. The setup dialog
// starts the game with its own language in KELVADRO_LANGUAGE, which comes
// before the system's preference, so both show the same language.
#pragma once

#include <cstring>
#include <string>

#include "texts/player_texts.h"

inline constexpr char kLanguageVariable[] = "KELVADRO_LANGUAGE";

// The language that a locale name or language tag names: "cs", "cs_CZ.UTF-8",
// "sk-SK" and "sk_SK@euro" are Czech, "en_GB.UTF-8", "de" English. False
// when it names none: null, empty, "C", "POSIX" and "C.UTF-8".
inline bool LanguageOfLocale(const char* name, Language* language) {
    if (!name || !*name) return false;
    const size_t primary = std::strcspn(name, "_-.@");
    const std::string code(name, primary);
    if (code == "C" || code == "POSIX") return false;
    const bool czech = (code == "cs" || code == "sk");
    *language = czech ? Language::Czech : Language::English;
    return true;
}

// The locale name that decides on Linux: the first of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, and of LANGUAGE's colon
// list its first entry. Empty when none is set. getenv is std::getenv, or a
// test's table of variables.
template <class Getenv>
std::string PosixLocaleName(Getenv getenv) {
    const char* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : variables) {
        const char* value = getenv(variable);
        if (!value || !*value) continue;
        if (std::strcmp(variable, "LANGUAGE") != 0) return value;
        const std::string list = value;
        size_t start = list.find_first_not_of(':');
        if (start == std::string::npos) continue;
        return list.substr(start, list.find(':', start) - start);
    }
    return std::string();
}

// The language to show: the one asked for (KELVADRO_LANGUAGE's value, or
// null), else the system's preferred one, else Czech.
inline Language ChooseLanguage(const char* askedFor, const std::string& preferred) {
    Language language = Language::Czech;
    if (LanguageOfLocale(askedFor, &language)) return language;
    if (LanguageOfLocale(preferred.c_str(), &language)) return language;
    return Language::Czech;
}

// The code that names the language in KELVADRO_LANGUAGE: "cs" or "en".
constexpr const char* LanguageCode(Language language) { return kLanguageCodes[static_cast<int>(language)]; }
