// The game's message boxes in the player's language: what the system prefers
// (the fake's answer) or what KDSetup passed in KELVADRO_LANGUAGE chooses the
// texts and the caption of every box, Czech where nothing is asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/assets/error_report.h"
#include "shell_fixture.h"
#include "texts/language.h"

namespace {

class GameLanguage : public ShellTest {
protected:
    void TearDown() override {
        unsetenv(kLanguageVariable);
        SetGameLanguage(Language::Czech);
        ShellTest::TearDown();
    }
};

struct LanguageRow {
    const char* name;
    const char* preferred;  // what the system names
    const char* askedFor;   // KELVADRO_LANGUAGE, or null
    const char* caption;
    const char* refusal;
    const char* cannotOpen;
    const char* cannotChange;
};

const LanguageRow kRows[] = {
    {"no language", "", nullptr, "Chyba", "Chybné parametry programu - spusťte KDSetup.exe",
     "Soubor nelze otevřít!", "Nelze změnit nastavení obrazovky!"},
    {"the system prefers en_GB", "en_GB.UTF-8", nullptr, "Error", "Wrong program parameters - start KDSetup.exe",
     "Cannot open the file!", "Cannot change the display settings!"},
    {"the system prefers sk-SK", "sk-SK", nullptr, "Chyba", "Chybné parametry programu - spusťte KDSetup.exe",
     "Soubor nelze otevřít!", "Nelze změnit nastavení obrazovky!"},
    {"KDSetup asks for en over cs_CZ", "cs_CZ.UTF-8", "en", "Error",
     "Wrong program parameters - start KDSetup.exe", "Cannot open the file!", "Cannot change the display settings!"},
    {"KDSetup asks for cs over de_DE", "de_DE.UTF-8", "cs", "Chyba",
     "Chybné parametry programu - spusťte KDSetup.exe", "Soubor nelze otevřít!", "Nelze změnit nastavení obrazovky!"},
};

void Prepare(const LanguageRow& row) {
    FakeReset();
    gameApp = GameApp();
    Fake().preferredLanguage = row.preferred;
    if (row.askedFor) {
        setenv(kLanguageVariable, row.askedFor, 1);
    } else {
        unsetenv(kLanguageVariable);
    }
}

TEST_F(GameLanguage, ARefusedParameterStringIsReportedInThePlayersLanguage) {
    for (const LanguageRow& row : kRows) {
        Prepare(row);
        EXPECT_EQ(WinMain("2_AF"), 1) << row.name;
        ASSERT_EQ(Fake().errorBoxes.size(), 1u) << row.name;
        EXPECT_EQ(Fake().errorBoxes[0].text, row.refusal) << row.name;
        EXPECT_EQ(Fake().errorBoxes[0].caption, row.caption) << row.name;
    }
}

// No pictures in the folder and a display without 1152x864: six pictures
// that cannot be opened and the refused mode, at start and at activation.
TEST_F(GameLanguage, MissingPicturesAndARefusedModeAreReportedInThePlayersLanguage) {
    for (const LanguageRow& row : kRows) {
        Prepare(row);
        Fake().offeredModes = {{640, 480}, {800, 600}, {1280, 1024}};
        EXPECT_EQ(StartGame("4_AFA"), 0) << row.name;
        std::multiset<std::string> texts;
        for (const FakeErrorBox& box : Fake().errorBoxes) {
            EXPECT_EQ(box.caption, row.caption) << row.name;
            texts.insert(box.text);
        }
        EXPECT_EQ(texts.count(row.cannotOpen), 6u) << row.name;
        EXPECT_EQ(texts.count(row.cannotChange), 2u) << row.name;
        EXPECT_EQ(texts.size(), 8u) << row.name;
    }
}

}  // namespace
