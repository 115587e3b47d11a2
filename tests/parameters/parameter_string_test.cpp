// The ParameterString both ways, from one table: each row the launcher can
// send is built from the dialog's choices by the launcher's own call and
// parsed by the game's start-up, which must play it at the size the
// dialog's item names; the rows the launcher never sends (other letters,
// other cases, characters beyond the tables) are parsed as they come and
// refused or played as the game's tables allow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/shell/start_up.h"
#include "launcher/setup_choices.h"
#include "launcher/setup_controls.h"
#include "parameters/parameter_string.h"

namespace {

struct Row {
    bool fromLauncher;    // the choices below build the text
    SetupChoices choices;
    const char* text;
    LaunchParams params;  // what the game reads
    bool plays;           // the game's tables hold it (else WinMain refuses it)
    int bottles;          // bottles in play
};

const Row kRows[] = {
    // The launcher's strings.
    {true, {1, 4, true, true}, "2_AFA", {2, 84, 1, 5, 1}, true, 5},  // every control at its default
    {true, {4, 31, false, false}, "5_NaN", {5, 84, 0, 32, 0}, true, 32},
    {true, {-1, 0, true, false}, "0_ABN", {0, 84, 1, 1, 0}, true, 1},  // no item selected
    {true, {0, 0, false, true}, "1_NBA", {1, 84, 0, 1, 1}, true, 1},
    {true, {2, 30, true, true}, "3_A`A", {3, 84, 1, 31, 1}, true, 31},
    {true, {3, 1, false, false}, "4_NCN", {4, 84, 0, 2, 0}, true, 2},
    {true, {5, 40, true, true}, "0_AaA", {0, 84, 1, 32, 1}, true, 32},  // past the list, past 31
    {true, {-7, -3, true, true}, "0_ABA", {0, 84, 1, 1, 1}, true, 1},
    // Strings only another caller sends: read as they come.
    {false, {}, "1_AEA", {1, 84, 1, 4, 1}, true, 4},
    {false, {}, "3HNBN", {3, 72, 0, 1, 0}, true, 1},
    {false, {}, "0_AAA", {0, 84, 1, 0, 1}, true, 4},  // 0 bottles means 4
    {false, {}, "2hnBn", {2, 84, 1, 1, 1}, true, 1},  // only capitals switch anything
    {false, {}, "2TABA", {2, 84, 1, 1, 1}, true, 1},
    {false, {}, "5HAaN", {5, 72, 1, 32, 0}, true, 32},  // 'B' plus 31 opponents
    {false, {}, "1_ABA", {1, 84, 1, 1, 1}, true, 1},
    {false, {}, "4xyZz", {4, 84, 1, 25, 1}, true, 25},
    {false, {}, "2_A\x7f" "A", {2, 84, 1, 62, 1}, true, 62},
    {false, {}, "9 N@N", {9, 84, 0, -1, 0}, false, -1},
    {false, {}, "/_AFA", {-1, 84, 1, 5, 1}, false, 5},
    {false, {}, "6_AFA", {6, 84, 1, 5, 1}, false, 5},
    {false, {}, "9_AFA", {9, 84, 1, 5, 1}, false, 5},
    {false, {}, "2_A@A", {2, 84, 1, -1, 1}, false, -1},
    {false, {}, "2_A\x80" "A", {2, 84, 1, -193, 1}, false, -193},
    {false, {}, "\x80_A\x7f" "A", {-176, 84, 1, 62, 1}, false, 62},  // characters are signed bytes
    {false, {}, "1_A\xc3" "A", {1, 84, 1, -126, 1}, false, -126},
};

std::string Shown(const char* text) {
    std::string shown;
    for (const char* c = text; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        shown += byte >= 32 && byte < 127 ? std::string(1, *c) : "\\x" + std::to_string(byte);
    }
    return "\"" + shown + "\"";
}

TEST(ParameterString, OneTableBuiltByTheLauncherAndParsedByTheGame) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(Shown(row.text));
        ASSERT_EQ(std::strlen(row.text), static_cast<size_t>(kParameterStringLength));
        if (row.fromLauncher) {
            EXPECT_EQ(BuildParameterString(row.choices), row.text)
                << "built from item " << row.choices.resolutionItem << ", " << row.choices.opponents
                << " opponents";
        }
        const LaunchParams p = ParseParameterString(row.text);
        EXPECT_EQ(p.resolutionIndex, row.params.resolutionIndex);
        EXPECT_EQ(p.depthCode, row.params.depthCode);
        EXPECT_EQ(p.effects, row.params.effects);
        EXPECT_EQ(p.bottleNumber, row.params.bottleNumber);
        EXPECT_EQ(p.sound, row.params.sound);
        EXPECT_EQ(LaunchParamsFitTables(p), row.plays);
        EXPECT_EQ(BottlesToPlay(p), row.bottles);
        if (!row.fromLauncher) continue;
        // What the game makes of the dialog's choices.
        EXPECT_TRUE(row.plays) << "the launcher sent a string the game refuses";
        EXPECT_EQ(p.effects == 1, row.choices.effects);
        EXPECT_EQ(p.sound == 1, row.choices.sound);
        const std::string item = ComboTextOfItem(row.choices.resolutionItem);
        const ScreenSize& size = kResolutions[p.resolutionIndex];
        if (!item.empty())
            EXPECT_EQ(std::to_string(size.width) + "x" + std::to_string(size.height), item);
        else
            EXPECT_EQ(p.resolutionIndex, 0) << "no item selected sends index 0";
    }
}

// The one resolution table: the launcher's list is its rows 1 to 5 in order,
// each item's text names its row's size, and index 0 repeats 800 x 600.
TEST(ParameterString, TheLaunchersListIsTheGamesTableFromIndexOne) {
    ASSERT_EQ(kResolutionItemCount, 5);
    EXPECT_EQ(kResolutions[0].item, nullptr);
    EXPECT_EQ(kResolutions[0].width, 800);
    EXPECT_EQ(kResolutions[0].height, 600);
    const struct {
        int item;
        const char* text;
    } items[] = {{0, "640x480"}, {1, "800x600"}, {2, "1024x768"}, {3, "1152x864"}, {4, "1280x1024"}};
    for (const auto& row : items) {
        const ScreenSize& size = kResolutions[ResolutionIndexOfItem(row.item)];
        EXPECT_EQ(ResolutionIndexOfItem(row.item), row.item + 1);
        EXPECT_STREQ(ResolutionItemText(row.item), row.text);
        EXPECT_EQ(std::to_string(size.width) + "x" + std::to_string(size.height), row.text);
        EXPECT_EQ(ComboItemOfText(row.text), row.item);
    }
    for (int outside : {-2, -1, 5, 6})
        EXPECT_EQ(ResolutionItemText(outside), nullptr) << "item " << outside;
}

}  // namespace
