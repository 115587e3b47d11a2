// The player's texts: every row filled in every language, and the language
// that a player's locale settings choose.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "texts/language.h"
#include "texts/player_texts.h"

namespace {

// Checks the text tables row by row, and the choice of a language from a set of environment
// variables. The table tests loop over kTextCount and kLanguageCount, and their failures name the
// row or the language code. The locale tests pass a lookup in a map in place of getenv, so each
// case brings its own variables and depends on no earlier one. LanguageOfLocale is also asked
// directly, with single tags and with null.
const char* LanguageName(Language language) { return LanguageCode(language); }

TEST(PlayerTexts, EveryRowIsInItsPlaceAndFilledInEveryLanguage) {
    for (int i = 0; i < kTextCount; ++i) {
        // The id has to equal the row's index, so a row in the wrong place fails even when its
        // texts are filled in: with ids 0, 2, 1, rows 1 and 2 both fail.
        EXPECT_EQ(static_cast<int>(kRows[i].id), i) << "row " << i << " holds another text's id";
        for (int language = 0; language < kLanguageCount; ++language) {
            const char* text = kRows[i].in[language];
            // The pointer is tested before the first character, so a null entry fails the check
            // instead of being read.
            EXPECT_TRUE(text && *text) << "row " << i << " is empty in " << kLanguageCodes[language];
        }
    }
}

TEST(PlayerTexts, TheMemosHaveTextInEveryLanguage) {
    for (int l = 0; l < kLanguageCount; ++l) {
        const Language language = static_cast<Language>(l);
        for (TextLines text : {RulesText(language), AboutText(language)}) {
            // An empty memo has to fail here, because the loop below would pass without looking at
            // a line.
            ASSERT_GT(text.count, 0) << kLanguageCodes[l];
            // Only null is refused; an empty line may stand in a memo.
            for (int i = 0; i < text.count; ++i) EXPECT_NE(text.lines[i], nullptr) << kLanguageCodes[l] << " line " << i;
        }
    }
    // The Czech rules are the seven stored lines, cut mid-sentence: all but
    // the first keep the blank they were cut at.
    const TextLines rules = RulesText(Language::Czech);
    // Any other count ends the test, since the loop below would not notice a missing line.
    ASSERT_EQ(rules.count, 7);
    for (int i = 1; i < rules.count; ++i) {
        const std::string line = rules.lines[i];
        EXPECT_EQ(line.back(), ' ') << "rules line " << i + 1;
    }
}

// A locale setting as the environment holds it: the variables that are set.
struct LocaleRow {
    const char* name;
    std::map<std::string, std::string> environment;
    Language expected;
};

Language LanguageOfEnvironment(const std::map<std::string, std::string>& environment) {
    // The pointer handed out belongs to the string in the map, which is held by reference and
    // outlives both calls below. A variable that is absent gives null and one set to nothing gives
    // "", so the cases can try both.
    auto getenv = [&environment](const char* variable) -> const char* {
        auto it = environment.find(variable);
        return it == environment.end() ? nullptr : it->second.c_str();
    };
    // The value of kLanguageVariable goes in apart from the locale name, which is how it can win
    // over all the POSIX variables.
    return ChooseLanguage(getenv(kLanguageVariable), PosixLocaleName(getenv));
}

// The rows expect Czech for cs, sk, C, POSIX and nothing set, and English for the other languages
// tried. The first variable set decides even if a later one names a language: LC_ALL=C with
// LANG=en_GB.UTF-8 gives Czech.
TEST(ChooseLanguage, TheFirstLocaleVariableSetChooses) {
    const Language cs = Language::Czech, en = Language::English;
    const LocaleRow rows[] = {
        {"LANGUAGE=cs", {{"LANGUAGE", "cs"}}, cs},
        {"LANG=cs_CZ.UTF-8", {{"LANG", "cs_CZ.UTF-8"}}, cs},
        {"LANG=sk_SK.UTF-8", {{"LANG", "sk_SK.UTF-8"}}, cs},
        {"LANG=en_GB.UTF-8", {{"LANG", "en_GB.UTF-8"}}, en},
        {"LANG=de_DE.UTF-8", {{"LANG", "de_DE.UTF-8"}}, en},
        {"LC_ALL=C", {{"LC_ALL", "C"}}, cs},
        {"nothing set", {}, cs},
        {"LANGUAGE=en:cs", {{"LANGUAGE", "en:cs"}}, en},
        // The order: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
        {"LANGUAGE=cs over LANG=en_US", {{"LANGUAGE", "cs"}, {"LANG", "en_US.UTF-8"}}, cs},
        {"LC_ALL over LC_MESSAGES and LANG",
         {{"LC_ALL", "de_AT.UTF-8"}, {"LC_MESSAGES", "cs_CZ.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, en},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "sk_SK.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, cs},
        {"LC_ALL=C over LANG=en", {{"LC_ALL", "C"}, {"LANG", "en_GB.UTF-8"}}, cs},
        {"LANG=POSIX", {{"LANG", "POSIX"}}, cs},
        {"LANG=C.UTF-8", {{"LANG", "C.UTF-8"}}, cs},
        // Empty is unset, as gettext reads it.
        {"LANGUAGE empty, LANG=en", {{"LANGUAGE", ""}, {"LANG", "en_GB.UTF-8"}}, en},
        {"LANGUAGE=:sk:en", {{"LANGUAGE", ":sk:en"}}, cs},
        {"LANG=sk_SK@euro", {{"LANG", "sk_SK@euro"}}, cs},
        {"LANG=csb_PL (Kashubian is not Czech)", {{"LANG", "csb_PL.UTF-8"}}, en},
        // What the setup dialog passes to its game comes before them all.
        {"KELVADRO_LANGUAGE=en over LANG=cs", {{kLanguageVariable, "en"}, {"LANG", "cs_CZ.UTF-8"}}, en},
        {"KELVADRO_LANGUAGE=cs over LANGUAGE=en", {{kLanguageVariable, "cs"}, {"LANGUAGE", "en"}}, cs},
        {"KELVADRO_LANGUAGE empty", {{kLanguageVariable, ""}, {"LANG", "en_GB.UTF-8"}}, en},
    };
    for (const LocaleRow& row : rows) {
        EXPECT_EQ(LanguageOfEnvironment(row.environment), row.expected)
            << row.name << ": expected " << LanguageName(row.expected) << ", got "
            << LanguageName(LanguageOfEnvironment(row.environment));
    }
}

TEST(LanguageOfLocale, TagsOfOtherSystemsNameTheSameLanguages) {
    const struct {
        const char* tag;
        bool named;
        Language expected;
    } rows[] = {
        {"cs-CZ", true, Language::Czech}, {"sk", true, Language::Czech},   {"en-US", true, Language::English},
        {"pt-BR", true, Language::English}, {"", false, Language::Czech},  {nullptr, false, Language::Czech},
    };
    for (const auto& row : rows) {
        Language language = Language::Czech;
        EXPECT_EQ(LanguageOfLocale(row.tag, &language), row.named) << (row.tag ? row.tag : "null");
        // An empty or null tag names no language, so only the return value is checked for it.
        if (row.named) {
            EXPECT_EQ(language, row.expected) << row.tag;
        }
    }
}

}  // namespace
