// Kelvadro.exe itself, started with raw command lines (CreateProcessW passes
// them exactly, as no shell would write some of them): the ParameterString
// is cut by the game's rule, an accepted one opens the game's window over the
// whole screen at its resolution until the window is closed, and a refused
// one shows the Czech message box and ends with exit code 1. (Wine keeps a
// process's own view of the display mode, so the mode itself is read with
// xrandr by the end-to-end scripts; the game's maximised window shows it here.)
// `Kelvadro.exe --watch FILE` plays a kept fall from a folder with any name.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "falls/fall_folder.h"
#include "falls/fall_pack.h"
#include "falls/fall_shelf.h"
#include "falls/fall_today.h"
#include "platform/win32/utf16.h"
#include "tests/windows/played_fall.h"
#include "tests/windows/win_test_support.h"
#include "texts/player_texts.h"

namespace {

struct Found {
    DWORD process;
    const wchar_t* className;
    const wchar_t* title;  // null: any
    HWND window;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM data) {
    auto* found = reinterpret_cast<Found*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[64] = L"", title[64] = L"";
    GetClassNameW(hwnd, className, 64);
    GetWindowTextW(hwnd, title, 64);
    if (process == found->process && lstrcmpW(className, found->className) == 0 &&
        (!found->title || lstrcmpW(title, found->title) == 0) && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(DWORD process, const wchar_t* className, const wchar_t* title, double seconds) {
    Found found{process, className, title, nullptr};
    WaitUntil([&] {
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
    }, seconds);
    return found.window;
}

BOOL CALLBACK CollectTexts(HWND hwnd, LPARAM data) {
    wchar_t className[64] = L"", text[512] = L"";
    GetClassNameW(hwnd, className, 64);
    GetWindowTextW(hwnd, text, 512);
    if (lstrcmpiW(className, L"Static") == 0 && text[0])
        reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(text);
    return TRUE;
}

SIZE WindowSize(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

class GameExe : public ::testing::Test {
protected:
    void TearDown() override {
        if (game.process) WaitWinProcess(game, 0);
    }
    std::string GamePath() const {
        std::string setup = SetupProgramPath();
        return setup.substr(0, setup.find_last_of('\\')) + "\\Kelvadro.exe";
    }
    std::string RunFolder() const { return GamePath().substr(0, GamePath().find_last_of('\\')); }
    void Start(const std::wstring& commandLine) {
        game = StartWinProcess(GamePath(), commandLine, RunFolder());
        ASSERT_NE(game.process, nullptr);
    }
    WinProcess game;
};

TEST_F(GameExe, AcceptedStringsPlayAtTheirResolutionUntilTheWindowCloses) {
    const std::wstring quoted = L"\"" + Utf16(GamePath()) + L"\"";
    const struct {
        std::wstring commandLine;
        LONG width, height;
    } rows[] = {
        {quoted + L"1_AEA", 640, 480},  // no blank after the quoted name
        {L"Kelvadro.exe \t  3HNBN", 1024, 768},
    };
    for (const auto& row : rows) {
        const std::string line = Utf8(row.commandLine);
        Start(row.commandLine);
        HWND window = WaitForWindow(game.id, L"MainWndClass", L"Kelvadro", 30);
        ASSERT_NE(window, nullptr) << line;
        EXPECT_TRUE(WaitUntil([&] {
            return IsZoomed(window) && WindowSize(window).cx == row.width && WindowSize(window).cy == row.height;
        }, 20)) << line << ": the window is " << WindowSize(window).cx << "x" << WindowSize(window).cy;
        EXPECT_EQ(WaitForWindow(game.id, L"#32770", L"Chyba", 0), nullptr) << line;
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitWinProcess(game, 30), 0) << line;
    }
}

TEST_F(GameExe, RefusedStringsShowTheMessageAndEndWithCodeOne) {
    const std::wstring quoted = L"\"" + Utf16(GamePath()) + L"\"";
    const std::wstring rows[] = {
        L"Kelvadro.exe",
        L"Kelvadro.exe 2_AFA ",  // the trailing blank counts
        quoted + L"2_AF",
        L"Kelvadro.exe 9_AFA",   // no such resolution
        L"Kelvadro.exe 2_A@A",   // no bottles
    };
    for (const std::wstring& row : rows) {
        const std::string line = Utf8(row);
        Start(row);
        HWND box = WaitForWindow(game.id, L"#32770", L"Chyba", 30);
        ASSERT_NE(box, nullptr) << line;
        ASSERT_TRUE(WaitUntil([&] { return FindWindowExW(box, nullptr, L"Button", nullptr) != nullptr; }, 5));
        std::vector<std::wstring> texts;
        EnumChildWindows(box, CollectTexts, reinterpret_cast<LPARAM>(&texts));
        EXPECT_EQ(texts, std::vector<std::wstring>{L"Chybn\u00e9 parametry programu - spus\u0165te KDSetup.exe"})
            << line;
        Found gameWindow{game.id, L"MainWndClass", nullptr, nullptr};
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&gameWindow));
        EXPECT_EQ(gameWindow.window, nullptr) << line << ": a game window exists";
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(WaitWinProcess(game, 20), 1) << line;
    }
}

// Watched from a folder whose name has blanks and Czech letters: End seeks
// to the fall's end, where the replay is checked against the recorded result.
// The fall as it was played ends as recorded, so Escape closes the game with
// nothing said; the same steps with another result say that it ended otherwise.
TEST_F(GameExe, WatchesAKeptFallFromAFolderWithBlanksAndCzechLetters) {
    WinTempFolder temp;
    const std::string folder = temp / "Pády hráče s mezerami";
    const FallRecord played = PlayedFall(20261218, 5, 180, 1797600000);
    FallRecord other = played;
    other.header.tanksCollected += 1;
    ASSERT_EQ(WriteNewFallFile(folder, "můj pád č. 1.kdfall", PackFall(played)), 0);
    ASSERT_EQ(WriteNewFallFile(folder, "jiný konec.kdfall", PackFall(other)), 0);
    const struct {
        const char* name;
        bool matches;
    } rows[] = {{"můj pád č. 1.kdfall", true}, {"jiný konec.kdfall", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = folder + "\\" + row.name;
        Start(L"Kelvadro.exe --watch \"" + Utf16(file) + L"\" 2_AFA");
        HWND window = WaitForWindow(game.id, L"MainWndClass", L"Kelvadro", 30);
        ASSERT_NE(window, nullptr) << "no game window: the file was not read";
        PostMessageW(window, WM_KEYDOWN, VK_END, 0);
        PostMessageW(window, WM_KEYUP, VK_END, 0);
        if (row.matches) {
            PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(window, WM_KEYUP, VK_ESCAPE, 0);
            // A replay that ended otherwise would hold the game in its box.
            HWND box = nullptr;
            EXPECT_TRUE(WaitUntil([&] {
                box = WaitForWindow(game.id, L"#32770", nullptr, 0);
                return box != nullptr || WaitForSingleObject(game.process, 0) == WAIT_OBJECT_0;
            }, 30));
            EXPECT_EQ(box, nullptr) << "a box came up";
            if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
            EXPECT_EQ(WaitWinProcess(game, 30), 0);
            continue;
        }
        HWND box = WaitForWindow(game.id, L"#32770", nullptr, 30);
        ASSERT_NE(box, nullptr) << "the replay ending otherwise was not said";
        ASSERT_TRUE(WaitUntil([&] { return FindWindowExW(box, nullptr, L"Button", nullptr) != nullptr; }, 5));
        std::vector<std::wstring> texts;
        EnumChildWindows(box, CollectTexts, reinterpret_cast<LPARAM>(&texts));
        EXPECT_EQ(texts, std::vector<std::wstring>{Utf16(PlayerText(TextId::WatchDiffers))});
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitWinProcess(game, 30), 0);
    }
}

// The kept falls in %APPDATA%\kelvadro\falls while a test runs: a fresh
// folder of its own, with blanks and Czech letters.
class KeptFallsFolder {
public:
    KeptFallsFolder() {
        wchar_t old[1024];
        const DWORD length = GetEnvironmentVariableW(L"APPDATA", old, 1024);
        if (length > 0 && length < 1024) saved = old;
        SetEnvironmentVariableW(L"APPDATA", Utf16(temp / "Data hráče").c_str());
    }
    ~KeptFallsFolder() { SetEnvironmentVariableW(L"APPDATA", saved.empty() ? nullptr : saved.c_str()); }
    std::string Falls() const { return temp / "Data hráče\\kelvadro\\falls"; }

private:
    WinTempFolder temp;
    std::wstring saved;
};

// Escape held: the fall ends, and once the end screen's 1.6 s are over the
// same held key closes the game.
void EndAndClose(HWND window) { PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0); }

// Races a kept fall from a folder with blanks and Czech letters: the race is
// kept as a fall of the kept one's world; a fall of other rules is refused
// in a box; today's fall is kept as today's, in the day's world.
TEST_F(GameExe, RacesAKeptFallAndPlaysTodaysFall) {
    KeptFallsFolder kept;
    WinTempFolder temp;
    const std::string folder = temp / "Závod s duchem";
    const FallRecord played = PlayedFall(20270105, 7, 240, 1799107200);
    FallRecord otherRules = played;
    otherRules.header.rules ^= 1;
    ASSERT_EQ(WriteNewFallFile(folder, "duch č. 1.kdfall", PackFall(played)), 0);
    ASSERT_EQ(WriteNewFallFile(folder, "jiná pravidla.kdfall", PackFall(otherRules)), 0);

    Start(L"Kelvadro.exe --race \"" + Utf16(folder + "\\duch č. 1.kdfall") + L"\" 2_AFA");
    HWND window = WaitForWindow(game.id, L"MainWndClass", L"Kelvadro", 30);
    ASSERT_NE(window, nullptr) << "no game window: the fall was not raced";
    EndAndClose(window);
    EXPECT_EQ(WaitWinProcess(game, 30), 0);
    Shelf shelf = ReadShelf(kept.Falls());
    ASSERT_EQ(shelf.falls.size(), 1u);
    EXPECT_EQ(shelf.falls[0].header.seed, played.header.seed);
    EXPECT_EQ(shelf.falls[0].header.bottles, played.header.bottles);
    EXPECT_FALSE(shelf.falls[0].header.today);

    Start(L"Kelvadro.exe --race \"" + Utf16(folder + "\\jiná pravidla.kdfall") + L"\" 2_AFA");
    HWND box = WaitForWindow(game.id, L"#32770", nullptr, 30);
    ASSERT_NE(box, nullptr) << "a fall of other rules was raced";
    ASSERT_TRUE(WaitUntil([&] { return FindWindowExW(box, nullptr, L"Button", nullptr) != nullptr; }, 5));
    std::vector<std::wstring> texts;
    EnumChildWindows(box, CollectTexts, reinterpret_cast<LPARAM>(&texts));
    EXPECT_EQ(texts, std::vector<std::wstring>{Utf16(PlayerText(TextId::FallCannotRace))});
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitWinProcess(game, 20), 1);

    const int64_t before = FallDayOf(static_cast<int64_t>(time(nullptr)));
    Start(L"Kelvadro.exe --today 2_AFA");
    window = WaitForWindow(game.id, L"MainWndClass", L"Kelvadro", 30);
    ASSERT_NE(window, nullptr);
    EndAndClose(window);
    EXPECT_EQ(WaitWinProcess(game, 30), 0);
    const int64_t after = FallDayOf(static_cast<int64_t>(time(nullptr)));
    shelf = ReadShelf(kept.Falls());
    ASSERT_EQ(shelf.falls.size(), 2u);
    const ShelfFall& day = shelf.falls[0].header.today ? shelf.falls[0] : shelf.falls[1];
    ASSERT_TRUE(day.header.today);
    EXPECT_TRUE(day.header.day == before || day.header.day == after) << day.header.day;
    EXPECT_EQ(day.header.seed, TodaySeed(day.header.day));
    EXPECT_EQ(day.header.bottles, TodayBottles(day.header.day));
}

}  // namespace
