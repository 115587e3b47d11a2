// The launcher's Windows files: kd.ini's place in %APPDATA%, the atomic
// replace through the wide-character calls, and the start of the game with
// CreateProcessW, checked by a stand-in game that records how it was started.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "launcher/atomic_file.h"
#include "launcher/game_launch.h"
#include "launcher/settings_file.h"
#include "launcher/settings_path.h"
#include "launcher/setup_choices.h"
#include "launcher/win32/settings_path_win32.h"
#include "platform/win32/utf16.h"
#include "tests/windows/win_test_support.h"

namespace {

// ---------------------------------------------------------------------------
// Where kd.ini lives.

TEST(SettingsPathWin32, TheFileIsKelvadroKdIniInTheApplicationDataFolder) {
    // SettingsFilePathInAppData adds a backslash only when the folder does not already end in a
    // separator, so "C:\" gives "C:\kelvadro\kd.ini" with no doubled one. A forward slash inside
    // the folder is kept as it came. The empty string stands for "no usable folder", the same for
    // relative, empty and null input.
    const struct {
        const char* appData;
        const char* expected;
    } rows[] = {
        {"C:\\Users\\Hráč\\AppData\\Roaming", "C:\\Users\\Hráč\\AppData\\Roaming\\kelvadro\\kd.ini"},
        {"C:\\Users\\p\\AppData\\Roaming\\", "C:\\Users\\p\\AppData\\Roaming\\kelvadro\\kd.ini"},
        {"D:/Data", "D:/Data\\kelvadro\\kd.ini"},
        {"C:\\", "C:\\kelvadro\\kd.ini"},
        {"\\\\server\\share\\p", "\\\\server\\share\\p\\kelvadro\\kd.ini"},
        {"AppData\\Roaming", ""},  // relative: no folder to trust
        {"C:", ""},                // the drive's current folder, not a place
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SettingsFilePathInAppData(row.appData), row.expected)
            << (row.appData ? row.appData : "(unset)");
    }
}

// Puts the variable back at the end of the scope, so a test that leaves early on a failed ASSERT
// does not change APPDATA for the tests after it.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const wchar_t* name) : name(name) {
        wchar_t buffer[32768];
        // On success the call returns the length without the terminator; for a buffer too small it
        // returns the size needed, and for an unset variable 0. Only 1 to 32767 therefore means
        // that the buffer holds the value. A variable set to nothing also counts as unset here.
        const DWORD n = GetEnvironmentVariableW(name, buffer, 32768);
        had = n > 0 && n < 32768;
        if (had) old.assign(buffer, n);
    }
    ~EnvironmentVariable() {
        // The C runtime keeps its own table of the environment beside the system's, so both are
        // restored, whichever one the tested code reads. Null removes a variable in the first
        // call, an empty string in the second.
        SetEnvironmentVariableW(name, had ? old.c_str() : nullptr);
        _wputenv_s(name, had ? old.c_str() : L"");
    }
    // Null removes the variable from both tables.
    void Set(const wchar_t* value) {
        SetEnvironmentVariableW(name, value);
        _wputenv_s(name, value ? value : L"");
    }

private:
    // Kept as a pointer, not copied: the string must outlive this object, as a literal does.
    const wchar_t* name;
    bool had = false;
    std::wstring old;
};

TEST(SettingsPathWin32, TheEnvironmentsAppDataComesFirstThenTheShellsFolder) {
    EnvironmentVariable appData(L"APPDATA");
    // The value goes in as UTF-16 and the path is expected in UTF-8, so this also checks the
    // conversion of letters outside ASCII.
    appData.Set(L"C:\\Hr\u00e1\u010d\\Roaming");
    EXPECT_EQ(SettingsFilePathFromEnvironment(), "C:\\Hráč\\Roaming\\kelvadro\\kd.ini");

    appData.Set(nullptr);
    const std::string known = SettingsFilePathFromEnvironment();
    // The folder depends on the machine, so only the path's shape is checked. The length is
    // asserted first because substr below would be given a wrapped-round position for fewer than
    // 16 characters, the length of "\kelvadro\kd.ini".
    ASSERT_GT(known.size(), 20u) << known;
    EXPECT_EQ(known[1], ':') << known;
    EXPECT_EQ(known.substr(known.size() - 16), "\\kelvadro\\kd.ini") << known;
}

// ---------------------------------------------------------------------------
// The atomic replace.

TEST(AtomicFileWin32, WritesThroughMissingFoldersAndReplacesLeavingNothingElse) {
    WinTempFolder temp;
    // The test makes neither of these two levels, so the first write has to create both.
    const std::string folder = temp / "Nastavení\\kelvadro";
    const std::string path = folder + "\\kd.ini";
    const std::string first = "[Grafika]\r\n3DAccel=ON\r\n";
    ASSERT_EQ(WriteFileAtomically(path, first), 0);
    EXPECT_EQ(ReadFileText(path), first);

    // The explicit length carries the string past its zero byte; built from the pointer alone it
    // would stop after 18 bytes. At 22 bytes it is also one shorter than the first text, so a byte
    // left over from the old file would show.
    const std::string second = std::string("[Hra]\nOponenti=31\n\0tail", 22);
    ASSERT_EQ(WriteFileAtomically(path, second), 0);
    std::string read;
    EXPECT_EQ(ReadWholeFile(path, false, &read), 0);
    EXPECT_EQ(read, second);
    // A temporary file left behind by either write would appear here as a second name.
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"kd.ini"});
}

TEST(AtomicFileWin32, ARefusedReplaceLeavesTheOldFileAndNoTemporaryFile) {
    WinTempFolder temp;
    const std::string path = temp / "kd.ini";
    WriteFileText(path, "old");

    // The attribute must come off again afterwards, or the later refusal would be caused by it and
    // not by the open handle.
    SetFileAttributesW(Utf16(path).c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(WriteFileAtomically(path, "new"), EACCES);
    SetFileAttributesW(Utf16(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileText(path), "old");

    // Another program holding the file open, without letting it be replaced.
    HANDLE held = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle shares reading but not deletion, which is what keeps the file from being
    // replaced. Only failure is required here, not a particular error code.
    EXPECT_NE(WriteFileAtomically(path, "new"), 0);
    CloseHandle(held);
    EXPECT_EQ(ReadFileText(path), "old");
    EXPECT_EQ(FolderNames(temp.Path()), std::vector<std::string>{"kd.ini"});

    // The last two targets can never be written: one is itself a folder, the other has an ordinary
    // file where its parent folder should be.
    EXPECT_EQ(WriteFileAtomically(temp.Path(), "new"), EISDIR);
    WriteFileText(temp / "soubor", "x");
    EXPECT_EQ(WriteFileAtomically(temp / "soubor\\kd.ini", "new"), ENOTDIR);
}

TEST(AtomicFileWin32, ReadsAMissingFileAsEmptyOnlyWhenAsked) {
    WinTempFolder temp;
    // Starts with text in it to show that a missing file empties the string and does not just
    // leave it alone.
    std::string read = "stale";
    EXPECT_EQ(ReadWholeFile(temp / "kd.ini", true, &read), 0);
    EXPECT_EQ(read, "");
    EXPECT_EQ(ReadWholeFile(temp / "kd.ini", false, &read), ENOENT);
    // The flag excuses only a file that is missing; a folder in its place is still an error.
    EXPECT_EQ(ReadWholeFile(temp.Path(), true, &read), EISDIR);
}

TEST(AtomicFileWin32, TheSettingsGoThroughTheWindowsFilesUnderANonAsciiFolder) {
    WinTempFolder temp;
    const std::string path = temp / "Příliš žluťoučký\\kelvadro\\kd.ini";
    {
        // The inner scope ends this object before the file is opened again, so the values checked
        // below can come only from the disk.
        SettingsFile ini(path);
        const SetupChoices read = ReadChoices(ini);
        // Nothing has been saved yet, so these are the defaults. The numbers written next, 4 and
        // 31, differ from them and cannot pass by accident.
        EXPECT_EQ(read.resolutionItem, 1);
        EXPECT_EQ(read.opponents, 4);
        WriteChoices(ini, SetupChoices{4, 31, false, true});
        ASSERT_EQ(ini.Save(), 0);
    }
    SettingsFile again(path);
    const SetupChoices read = ReadChoices(again);
    EXPECT_EQ(read.resolutionItem, 4);
    EXPECT_EQ(read.opponents, 31);
    EXPECT_FALSE(read.effects);
    EXPECT_TRUE(read.sound);
}

// ---------------------------------------------------------------------------
// The start of the game.

class GameLaunchWin32 : public ::testing::Test {
protected:
    // Moves the test process into `work`, the folder the started games are later expected to
    // report as their own.
    void SetUp() override {
        ASSERT_TRUE(PathExists(StandInGamePath())) << StandInGamePath();
        wchar_t buffer[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, buffer);
        oldFolder = buffer;
        ASSERT_TRUE(SetCurrentDirectoryW(Utf16(work.Path()).c_str()));
    }
    // Runs before the fixture's members are destroyed. Windows does not remove a folder that is a
    // process's current one, so the process has to leave `work` first.
    void TearDown() override { SetCurrentDirectoryW(oldFolder.c_str()); }

    // Left to each test to call, because some of them need the launcher's folder without the game.
    void InstallGame() { ASSERT_TRUE(CopyOneFile(StandInGamePath(), launcher / "Kelvadro.exe")); }
    // Reads the records again on every poll until `count` of them qualify. With `done` false a
    // game that is still running qualifies too. When the wait runs out, the last reading is
    // returned as it is, so callers assert the size before they index.
    std::vector<StandInRecord> WaitForRecords(size_t count, bool done) {
        std::vector<StandInRecord> records;
        WaitUntil([&] {
            records = ReadStandInRecords(work.Path());
            size_t finished = 0;
            for (const StandInRecord& r : records) finished += (r.done || !done) && r.show >= 0;
            return finished >= count;
        }, 15);
        return records;
    }

    WinTempFolder launcher;  // the launcher's own folder, with the game beside it
    WinTempFolder work;      // the working folder, where the game writes its record
    std::wstring oldFolder;
};

TEST_F(GameLaunchWin32, TheLauncherFolderIsThisProgramsFolder) {
    EXPECT_EQ(LauncherFolder(), TestProgramFolder());
}

TEST_F(GameLaunchWin32, TheGameBesideTheLauncherIsFoundOnlyWhenItIsAFile) {
    EXPECT_EQ(GameBesideLauncher(launcher.Path()), "");
    EXPECT_EQ(GameBesideLauncher(""), "");
    // A folder bearing the game's name must not pass for the game. It is removed again so that the
    // copy can take the name.
    CreateDirectoryW(Utf16(launcher / "Kelvadro.exe").c_str(), nullptr);
    EXPECT_EQ(GameBesideLauncher(launcher.Path()), "");
    RemoveDirectoryW(Utf16(launcher / "Kelvadro.exe").c_str());
    InstallGame();
    EXPECT_EQ(GameBesideLauncher(launcher.Path()), launcher / "Kelvadro.exe");
}

TEST_F(GameLaunchWin32, StartsKelvadroExeWithTheFiveCharactersInTheWorkingFolderWithoutWaiting) {
    InstallGame();
    WriteFileText(work / "hold", "");
    ASSERT_TRUE(StartGame(launcher.Path(), "5_NaN"));
    ASSERT_TRUE(StartGame(launcher.Path(), "2_AFA"));
    // Both started and neither has finished: the launcher waited for neither.
    std::vector<StandInRecord> records = WaitForRecords(2, false);
    ASSERT_EQ(records.size(), 2u);
    for (const StandInRecord& r : records) EXPECT_FALSE(r.done);
    DeleteFileW(Utf16(work / "hold").c_str());

    records = WaitForRecords(2, true);
    ASSERT_EQ(records.size(), 2u);
    // Relies on the records coming in the order of the starts. The parameter string leaves out the
    // program's name, while the command line begins with it, without its folder.
    EXPECT_EQ(records[0].parameterString, "5_NaN");
    EXPECT_EQ(records[0].commandLine, "Kelvadro.exe 5_NaN");
    EXPECT_EQ(records[1].parameterString, "2_AFA");
    for (const StandInRecord& r : records) {
        EXPECT_EQ(r.workingFolder, work.Path());
        EXPECT_EQ(r.show, SW_SHOWDEFAULT);
        EXPECT_TRUE(r.done);
    }
}

// The fall's file reaches the game as one argument whatever it holds: the
// game splits its command line by CommandLineToArgvW's rule, so blanks,
// quotes and the backslashes before a quote must survive that rule.
TEST_F(GameLaunchWin32, WatchingHandsTheGameAnyFileWholeAndTheFiveCharacters) {
    InstallGame();
    // By that rule backslashes are doubled before a quote, and a quote that belongs to the text
    // takes one more. The third name ends in two backslashes, so four must stand before its
    // closing quote; in the fourth, two backslashes and a quote become five and a quote. The empty
    // name needs a pair of quotes, or "2_AFA" would move into its place.
    const std::vector<std::string> files = {
        launcher / "Pády hráče\\můj nejlepší pád.kdfall",  // blanks and Czech letters
        "C:\\s \"uvozovkami\" v\\pád.kdfall",              // quotes
        "C:\\končí lomítky\\\\",                           // backslashes before the closing quote
        "C:\\a\\\\\"b\\\\\\\"c d",                        // backslashes before a quote
        "\\\\server\\sdílená složka\\x.kdfall",           // a network path
        "tab\there  and two blanks",
        "",
    };
    for (const std::string& file : files) ASSERT_TRUE(StartGameWatching(launcher.Path(), file, "2_AFA")) << file;
    const std::vector<StandInRecord> records = WaitForRecords(files.size(), true);
    ASSERT_EQ(records.size(), files.size());
    std::vector<std::vector<std::string>> got, expected;
    for (const StandInRecord& r : records) got.push_back(r.arguments);
    for (const std::string& file : files) expected.push_back({"--watch", file, "2_AFA"});
    // The games are started without waiting for one another, so both lists are sorted and the
    // order of the records does not matter.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    // 21 is the length of "Kelvadro.exe --watch " with its last blank: the name and the switch
    // stand unquoted at the front.
    for (const StandInRecord& r : records) EXPECT_EQ(r.commandLine.compare(0, 21, "Kelvadro.exe --watch "), 0) << r.commandLine;
}

TEST_F(GameLaunchWin32, AGameThatCannotBeFoundIsNotStarted) {
    // InstallGame was not called, so the launcher's folder is empty. Besides the false result, no
    // record may appear in the working folder.
    EXPECT_FALSE(StartGame(launcher.Path(), "2_AFA"));
    EXPECT_TRUE(ReadStandInRecords(work.Path()).empty());
}

}  // namespace
