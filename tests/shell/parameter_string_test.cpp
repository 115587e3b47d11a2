// The ParameterString on the game's side: how it is cut from the command line
// and which strings WinMain refuses before anything else happens (how each
// position is read: tests/parameters).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/start_up.h"
#include "shell_fixture.h"

namespace {

// Follows the parameter string from the argument array to WinMain's verdict. CommandLineFromArgs
// joins the arguments into one line, CutParameterString takes the program name and the blanks
// after it off again, and WinMain accepts or refuses what is left. The length counts in that
// verdict, so both helpers must keep trailing blanks. The refusal tests hand their strings
// straight to WinMain and skip the two helpers.
struct CutRow {
    const char* commandLine;
    const char* expected;
};

// A quoted name ends at its closing quote, so no blank is needed after it; without a closing quote
// the name takes the whole line and nothing is left. Blanks inside or after the parameter string
// stay.
TEST(CutParameterString, SkipsTheProgramNameAndTheBlanksAfterIt) {
    const CutRow rows[] = {
        {"Kelvadro 2_AFA", "2_AFA"},
        {"Kelvadro", ""},
        {"Kelvadro ", ""},
        {"", ""},
        {"Kelvadro     2_AFA", "2_AFA"},
        {"Kelvadro 2_AFA ", "2_AFA "},            // trailing blanks count
        {"Kelvadro \t\x01\x1f 3HNBN", "3HNBN"},   // every character from 1 to 32 is a blank
        {"\"/opt/my games/Kelvadro\" 1_AEA", "1_AEA"},
        {"\"/opt/my games/Kelvadro\"1_AEA", "1_AEA"},
        {"\"never closed 1_AEA", ""},
        {"./Kelvadro 2_A A", "2_A A"},
    };
    for (const CutRow& row : rows)
        EXPECT_STREQ(CutParameterString(row.commandLine), row.expected) << "command line: " << row.commandLine;
}

// Only the program name is quoted, when it is empty or holds a blank; otherwise the cut would end
// the name too early. Split arguments are joined by one blank, so "2_A" and "FA" become the six
// characters "2_A FA".
TEST(CommandLineFromArgs, JoinsTheArgumentsAsTheyCame) {
    struct Row {
        std::vector<const char*> argv;
        const char* expected;
    };
    const Row rows[] = {
        {{"Kelvadro", "2_AFA"}, "Kelvadro 2_AFA"},
        {{"Kelvadro", "2_AFA "}, "Kelvadro 2_AFA "},
        {{"Kelvadro"}, "Kelvadro"},
        {{"Kelvadro", "2_A", "FA"}, "Kelvadro 2_A FA"},
        {{"/opt/my games/Kelvadro", "2_AFA"}, "\"/opt/my games/Kelvadro\" 2_AFA"},
        {{"", "2_AFA"}, "\"\" 2_AFA"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CommandLineFromArgs(static_cast<int>(row.argv.size()), row.argv.data()), row.expected)
            << "argv[0]: " << row.argv[0];
    }
    EXPECT_EQ(CommandLineFromArgs(0, nullptr), "");
}

TEST(CommandLineFromArgs, AQuotedBlankAfterTheStringMakesItSixCharacters) {
    const char* argv[] = {"Kelvadro", "2_AFA "};
    const std::string line = CommandLineFromArgs(2, argv);
    EXPECT_STREQ(CutParameterString(line.c_str()), "2_AFA ");
    const char* spaced[] = {"/usr/games/my dir/Kelvadro", "4_AFA"};
    const std::string quoted = CommandLineFromArgs(2, spaced);
    EXPECT_STREQ(CutParameterString(quoted.c_str()), "4_AFA");
}

class WinMainRefusal : public ShellTest {};

TEST_F(WinMainRefusal, WrongLengthsAndUnplayableStringsEndWithTheMessageAndCode1) {
    struct Row {
        const char* text;
        int exitCode;
    };
    // Five characters are needed but not enough: " 2_AF" and "7_AFA" have five and are refused.
    // The last literal is split because \xff would otherwise take the A as another hex digit.
    const Row rows[] = {
        {"", 1},       {"2", 1},       {"2_", 1},      {"2_A", 1},    {"2_AF", 1},
        {"2_AFA", 0},  {"2_AFA ", 1},  {"2_AFA_A", 1}, {" 2_AF", 1},  {"7_AFA", 1},
        {"2_A@A", 1},  {"-_AFA", 1},   {"2_A\xff" "A", 1},
    };
    for (const Row& row : rows) {
        FakeReset();
        gameApp = GameApp();
        EXPECT_EQ(WinMain(row.text), row.exitCode) << "\"" << row.text << "\"";
        // The accepted string starts a whole game, which makes many more calls, so the checks
        // below do not apply to it.
        if (row.exitCode == 0) continue;
        ASSERT_EQ(Fake().errorBoxes.size(), 1u) << row.text;
        EXPECT_EQ(Fake().errorBoxes[0].text, "Chybné parametry programu - spusťte KDSetup.exe");
        EXPECT_EQ(Fake().errorBoxes[0].caption, "Chyba");
        // Nothing else has happened: no window class, no window, no display change.
        EXPECT_EQ(Fake().calls.size(), 1u) << row.text << ": " << Fake().calls.back();
        EXPECT_TRUE(Fake().modeChanges.empty());
    }
}

}  // namespace
