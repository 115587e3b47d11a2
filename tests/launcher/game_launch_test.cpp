// Starting the game, with a stand-in game script that records how it was
// started: where it is looked for, what it gets, that the launcher does not
// wait for it, and that nothing of the launcher lingers or leaks into it.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/game_files.h"
#include "launcher/game_launch.h"
#include "tests/launcher/test_support.h"

namespace {

// Resolves symbolic links and ".." so that two spellings of one folder compare equal. A path that
// cannot be resolved, such as a missing one, comes back as given, so a comparison then fails with
// a readable path.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// Gives each test its own folders for the launcher, the records, the search path and the working
// folder. The search path and working folder belong to the whole process, so TearDown puts both
// back for the tests that follow.
class GameLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        launcher = root / "launcher";
        records = root / "records";
        pathFolder = root / "bin";
        work = root / "work";
        for (const std::string& f : {launcher, records, pathFolder, work}) MakeFolder(f);
        const char* path = getenv("PATH");
        savedPath = path ? path : "";
        // The test's folder comes first, so a Kelvadro placed there is found on the search path.
        // The user's other entries are dropped, so a copy in one of them cannot be started
        // instead.
        setenv("PATH", (pathFolder + ":/usr/bin:/bin").c_str(), 1);
        char cwd[PATH_MAX];
        savedCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        // From here relative paths resolve against work, and a game started with no folder of its
        // own inherits it. If this fails the test body is skipped, but TearDown still runs.
        ASSERT_EQ(0, chdir(work.c_str()));
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        if (chdir(savedCwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << savedCwd;
    }

    // Polls until at least count games have left a record and each record found is done. After a
    // timeout it still returns the last reading, which may be short or unfinished, so callers
    // check the size; a surplus game found by then fails that check too.
    std::vector<GameRecord> WaitForGames(const std::string& folder, size_t count) {
        std::vector<GameRecord> found;
        WaitFor([&] {
            found = ReadGameRecords(folder);
            if (found.size() < count) return false;
            for (const GameRecord& r : found) {
                if (!r.done) return false;
            }
            return true;
        }, 30);
        return found;
    }

    TempFolder root;
    std::string launcher, records, pathFolder, work, savedPath, savedCwd;
};

TEST_F(GameLaunchTest, StartsTheGameBesideTheLauncherWithTheParameterString) {
    InstallStandInGame(launcher + "/Kelvadro", records);
    EXPECT_EQ(launcher + "/Kelvadro", GameBesideLauncher(launcher));
    ASSERT_TRUE(StartGame(launcher, "2_AFA"));
    std::vector<GameRecord> games = WaitForGames(records, 1);
    ASSERT_EQ(1u, games.size());
    EXPECT_EQ(std::vector<std::string>{"2_AFA"}, games[0].arguments);
    EXPECT_EQ(RealPath(work), RealPath(games[0].workingFolder))
        << "with its files nowhere the game gets the launcher's working folder";
}

// The game starts in the folder that holds all its pictures and sounds: the
// launcher's own, else the installed layout's folder of assets seen from
// the launcher's; with none whole, in the launcher's working folder.
TEST_F(GameLaunchTest, TheGameStartsWhereItsFilesAre) {
    // The table's installed rows build the assets folder by appending this path to the programs
    // folder, which works only if it is relative and not empty.
    ASSERT_NE(std::string(kAssetsFromPrograms), "") << "this build installs its assets somewhere";
    ASSERT_NE(kAssetsFromPrograms[0], '/') << "an installed layout relative to its prefix";
    const struct {
        const char* name;
        bool beside, installed, besideLacksOne;
        const char* expected;  // "programs", "assets" or "work"
    } cases[] = {
        {"beside the launcher", true, false, false, "programs"},
        {"in the installed layout's folder", false, true, false, "assets"},
        {"in both: beside wins", true, true, false, "programs"},
        {"beside, one missing, and installed", true, true, true, "assets"},
        {"beside, one missing", true, false, true, "work"},
        {"nowhere", false, false, false, "work"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each row, so files or records of an earlier row cannot satisfy a later one.
        TempFolder layout, gameRecords;
        const std::string programs = layout / "libexec/kelvadro";
        const std::string assets = programs + "/" + kAssetsFromPrograms;
        MakeFolder(layout / "libexec");
        MakeFolder(programs);
        MakeFolder(layout / "share");
        MakeFolder(layout / "share/kelvadro");
        // Both folders must exist by now, or RealPath would return the two spellings unresolved
        // and they would differ.
        ASSERT_EQ(RealPath(layout / "share/kelvadro"), RealPath(assets)) << "the layout of cmake/install.cmake";
        const std::vector<std::string> names = GameFileNames();
        // Also keeps names[3] below within range.
        ASSERT_GE(names.size(), 13u) << "the pictures and the sounds";
        for (const std::string& name : names) {
            // One absent file is enough to rule the launcher's folder out: with names[3] left out,
            // the game is expected in assets if the set there is whole, otherwise in work. The
            // files are empty because only their presence matters here.
            if (c.beside && !(c.besideLacksOne && name == names[3])) WriteTextFile(programs + "/" + name, "");
            if (c.installed) WriteTextFile(assets + "/" + name, "");
        }
        InstallStandInGame(programs + "/Kelvadro", gameRecords.Path());
        ASSERT_TRUE(StartGame(programs, "2_AFA"));
        std::vector<GameRecord> games = WaitForGames(gameRecords.Path(), 1);
        ASSERT_EQ(1u, games.size());
        // Converted to std::string because comparing the char pointers themselves would compare
        // addresses, not text.
        const std::string expected = std::string(c.expected) == "programs" ? programs
                                     : std::string(c.expected) == "assets"  ? assets
                                                                            : work;
        EXPECT_EQ(RealPath(expected), RealPath(games[0].workingFolder));
    }
}

// A fall's file named relative to the launcher's working folder reaches the
// game, which runs elsewhere, as the same file; an absolute one as it is.
TEST_F(GameLaunchTest, AFallFileReachesTheGameByAnAbsolutePath) {
    // With the whole set beside the launcher the game runs there and not in work, so a relative
    // path passed on unchanged would point into the wrong folder.
    for (const std::string& name : GameFileNames()) WriteTextFile(launcher + "/" + name, "");
    InstallStandInGame(launcher + "/Kelvadro", records);
    ASSERT_TRUE(StartGameWatching(launcher, "kept/best.kdfall", "2_AFA"));
    ASSERT_TRUE(StartGameRacing(launcher, "/elsewhere/best.kdfall", "2_AFA"));
    std::vector<GameRecord> games = WaitForGames(records, 2);
    ASSERT_EQ(2u, games.size());
    std::vector<std::vector<std::string>> arguments;
    for (const GameRecord& game : games) {
        EXPECT_EQ(RealPath(launcher), RealPath(game.workingFolder));
        arguments.push_back(game.arguments);
    }
    // The two games run independently and their records may come in either order; sorted, "--race"
    // precedes "--watch".
    std::sort(arguments.begin(), arguments.end());
    EXPECT_EQ(arguments, (std::vector<std::vector<std::string>>{
                             {"--race", "/elsewhere/best.kdfall", "2_AFA"},
                             {"--watch", RealPath(work) + "/kept/best.kdfall", "2_AFA"}}));
}

TEST_F(GameLaunchTest, NothingInTheArgumentIsInterpreted) {
    InstallStandInGame(launcher + "/Kelvadro", records);
    // A shell would run the touch, expand the star and cut the text at the semicolon. The game
    // must get it as one unchanged argument, and no file may appear in work, where a relative
    // touch would put it.
    const std::string odd = "$(touch made-by-a-shell) *; x";
    ASSERT_TRUE(StartGame(launcher, odd));
    std::vector<GameRecord> games = WaitForGames(records, 1);
    ASSERT_EQ(1u, games.size());
    EXPECT_EQ(std::vector<std::string>{odd}, games[0].arguments);
    EXPECT_FALSE(FileExists(work + "/made-by-a-shell"));
}

TEST_F(GameLaunchTest, WhereTheGameIsLookedFor) {
    const struct {
        const char* name;
        bool beside;
        int besideMode;
        bool onPath;
        const char* startedFrom;  // "launcher", "path" or nullptr for no start
    } cases[] = {
        {"beside only", true, 0755, false, "launcher"},
        {"beside wins over the search path", true, 0755, true, "launcher"},
        {"on the search path only", false, 0, true, "path"},
        {"beside but not executable", true, 0644, true, "path"},
        {"nowhere", false, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Separate record folders tell which of the two copies ran.
        TempFolder besideRecords, pathRecords;
        // The rows share these two folders, so the previous row's copies go first; on the first
        // row there is nothing to remove, which does no harm.
        unlink((launcher + "/Kelvadro").c_str());
        unlink((pathFolder + "/Kelvadro").c_str());
        if (c.beside) {
            InstallStandInGame(launcher + "/Kelvadro", besideRecords.Path());
            // Set after installing, so that 0644 leaves the file in place but takes away its
            // execute permission; the search must then go on to the path.
            chmod((launcher + "/Kelvadro").c_str(), static_cast<mode_t>(c.besideMode));
        }
        if (c.onPath) InstallStandInGame(pathFolder + "/Kelvadro", pathRecords.Path());

        bool started = StartGame(launcher, "5_NaN");
        EXPECT_EQ(c.startedFrom != nullptr, started);
        if (!c.startedFrom) continue;
        const bool fromLauncher = std::string(c.startedFrom) == "launcher";
        std::vector<GameRecord> games =
            WaitForGames(fromLauncher ? besideRecords.Path() : pathRecords.Path(), 1);
        ASSERT_EQ(1u, games.size());
        EXPECT_EQ(std::vector<std::string>{"5_NaN"}, games[0].arguments);
        EXPECT_TRUE(ReadGameRecords(fromLauncher ? pathRecords.Path() : besideRecords.Path()).empty())
            << "only one game may start";
    }
}

TEST_F(GameLaunchTest, DoesNotWaitAndLeavesNoZombieBehind) {
    const std::string release = root / "release";
    InstallStandInGame(launcher + "/Kelvadro", records, release);
    ASSERT_TRUE(StartGame(launcher, "2_AFA"));
    ASSERT_TRUE(StartGame(launcher, "3_AFA"));

    // Both games run at once, still waiting, while the launcher goes on.
    ASSERT_TRUE(WaitFor([&] { return ReadGameRecords(records).size() == 2; }, 30));
    for (const GameRecord& game : ReadGameRecords(records)) {
        EXPECT_FALSE(game.done) << "the launcher must not wait for the game";
        EXPECT_NE(getpid(), game.parent) << "the game must not be the launcher's child";
        // The kernel ends the name in comm with a newline; the first 13 characters are exactly
        // "KDSetup-watch".
        EXPECT_EQ("KDSetup-watch", ReadTextFile("/proc/" + std::to_string(game.parent) + "/comm").substr(0, 13))
            << "the game's parent is its watcher";
    }
    WriteTextFile(release, "");
    std::vector<GameRecord> games = WaitForGames(records, 2);
    ASSERT_EQ(2u, games.size());
    // Polled, because a process can still be on its way out after its record says done.
    EXPECT_TRUE(WaitFor([] { return ZombieChildrenOf(getpid()).empty(); }, 10))
        << "a finished game or its starter is left as the launcher's zombie";
}

TEST_F(GameLaunchTest, TheGameGetsNoneOfTheLaunchersOpenFiles) {
    InstallStandInGame(launcher + "/Kelvadro", records);
    // An inheritable descriptor, as a toolkit's X connection might be.
    int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    const int number = 47;
    // A descriptor made by dup2 has close-on-exec off, so it would pass into the game unless the
    // launcher's code prevents it. The fixed number lets the test recognise it in the game's list.
    ASSERT_EQ(number, dup2(leaked, number));
    close(leaked);
    // The result is asserted only after the close, since a failed ASSERT returns at once and would
    // leave the descriptor open for later tests.
    bool started = StartGame(launcher, "2_AFA");
    close(number);
    ASSERT_TRUE(started);
    std::vector<GameRecord> games = WaitForGames(records, 1);
    ASSERT_EQ(1u, games.size());
    for (int fd : games[0].openFiles) {
        EXPECT_NE(number, fd) << "descriptor " << number << " reached the game";
    }
}

}  // namespace
