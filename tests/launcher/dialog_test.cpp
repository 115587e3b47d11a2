// The real KDSetup on a private Xvfb server, driven with xdotool: each test
// copies the program into a temporary folder with a stand-in game beside it,
// starts it in another working folder with its own configuration folder, and
// looks at what the stand-in was started with and what kd.ini holds.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/ini_text.h"
#include "tests/launcher/test_support.h"
#include "tests/launcher/xvfb_suite.h"
#include "tests/support/x_helper.h"

namespace {

const char kCaption[] = "Kelvadro Setup";
// "Nová hra": 97 x 33 at 184, 16 in the 57-pixel panel under the notebook.
const int kButtonX = 184 + 97 / 2;
const int kButtonY = 376 - 57 + 16 + 33 / 2;

std::string Stored(const std::string& text, const char* section, const char* key) {
    std::string value = "(missing)";
    FindIniValue(text, section, key, &value);
    return value;
}

class DialogTest : public XvfbSuite<::testing::Test> {
protected:
    void SetUp() override {
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        app = root / "app";
        records = root / "records";
        config = root / "config";
        work = root / "work";
        for (const std::string& f : {app, records, work}) MakeFolder(f);
        iniPath = config + "/kelvadro/kd.ini";
        WriteTextFile(app + "/KDSetup", ReadTextFile(KD_SETUP_PROGRAM), 0755);
        InstallStandInGame(app + "/Kelvadro", records);
    }

    void TearDown() override {
        if (launcher.pid > 0) WaitProcess(launcher, 0);
    }

    void StartLauncher(const std::string& configHome, std::vector<std::string> environment = {}) {
        environment.push_back("XDG_CONFIG_HOME=" + configHome);
        launcher = StartProcess({app + "/KDSetup"}, environment, work, root / "kdsetup.log");
        ASSERT_GT(launcher.pid, 0);
        window = FindWindowByName(kCaption, 30);
        ASSERT_NE(0ul, window) << "no window \"" << kCaption << "\"; KDSetup said:\n"
                               << ReadTextFile(launcher.outputPath);
    }
    void StartLauncher() { StartLauncher(config); }

    int CloseLauncher() {
        CloseWindowLikeCloseBox(window);
        int code = WaitProcess(launcher, 20);
        const std::string said = ReadTextFile(launcher.outputPath);
        EXPECT_EQ(std::string::npos, said.find("X Error")) << "KDSetup said:\n" << said;
        return code;
    }

    void Xdo(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        ASSERT_EQ(0, RunCommand(args)) << "xdotool failed";
    }
    void Focus() { Xdo({"windowfocus", "--sync", std::to_string(window)}); }
    void Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> args = {"key", "--delay", "40"};
        args.insert(args.end(), keys.begin(), keys.end());
        Xdo(args);
    }
    void Type(const std::string& text) { Xdo({"type", "--delay", "40", text}); }
    void PressNewGame() {
        Xdo({"mousemove", "--window", std::to_string(window), std::to_string(kButtonX),
             std::to_string(kButtonY), "click", "1"});
    }

    std::vector<GameRecord> WaitForGames(size_t count) {
        std::vector<GameRecord> games;
        WaitFor([&] {
            games = ReadGameRecords(records);
            size_t done = 0;
            for (const GameRecord& g : games) done += g.done ? 1 : 0;
            return done >= count;
        }, 30);
        return games;
    }

    TempFolder root;
    std::string app, records, config, work, iniPath;
    ChildProcess launcher;
    unsigned long window = 0;
};

TEST_F(DialogTest, OpensCentredAtItsFixedSizeUnderItsCaption) {
    StartLauncher();
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(WindowGeometry(window, &x, &y, &w, &h));
    EXPECT_EQ(495, w);
    EXPECT_EQ(376, h);
    EXPECT_EQ((1024 - 495) / 2, x);
    EXPECT_EQ((768 - 376) / 2, y);
    int minW = 0, minH = 0, maxW = 0, maxH = 0;
    ASSERT_TRUE(WindowSizeLimits(window, &minW, &minH, &maxW, &maxH))
        << "the window must tell a window manager its size limits";
    EXPECT_EQ(495, minW);
    EXPECT_EQ(376, minH);
    EXPECT_EQ(495, maxW) << "a dialog frame cannot be resized or maximised";
    EXPECT_EQ(376, maxH);
    long motif[5] = {};
    ASSERT_TRUE(WindowMotifHints(window, motif)) << "no dialog-frame hints for a window manager";
    const long kResize = 2, kMinimise = 8, kMaximise = 16, kClose = 32;
    EXPECT_EQ(kClose, motif[1] & kClose) << "the close box must stay";
    EXPECT_EQ(0, motif[1] & (kResize | kMinimise | kMaximise)) << "no resizing, minimising or maximising";
    const long kResizeHandles = 4, kMinimiseBox = 32, kMaximiseBox = 64;
    EXPECT_EQ(0, motif[2] & (kResizeHandles | kMinimiseBox | kMaximiseBox));
    EXPECT_EQ(0, CloseLauncher());
}

TEST_F(DialogTest, EachPressStartsOneGameAndOnlyClosingWritesTheSettings) {
    StartLauncher();
    PressNewGame();
    ASSERT_EQ(1u, WaitForGames(1).size());
    PressNewGame();
    std::vector<GameRecord> games = WaitForGames(2);
    ASSERT_EQ(2u, games.size()) << "two presses, two games";
    char here[4096];
    ASSERT_TRUE(realpath(work.c_str(), here));
    for (const GameRecord& game : games) {
        EXPECT_EQ(std::vector<std::string>{"2_AFA"}, game.arguments);
        EXPECT_EQ(std::string(here), game.workingFolder) << "the game inherits the working folder";
        EXPECT_NE(launcher.pid, game.parent) << "the game must not be the launcher's child";
    }
    EXPECT_TRUE(WaitFor([&] { return ZombieChildrenOf(launcher.pid).empty(); }, 10))
        << "the launcher keeps a zombie";
    EXPECT_FALSE(FileExists(iniPath)) << "pressing \"Nová hra\" must write nothing";

    EXPECT_EQ(0, CloseLauncher());
    std::string text = ReadTextFile(iniPath);
    EXPECT_EQ("ON", Stored(text, "Grafika", "3DAccel"));
    EXPECT_EQ("ON", Stored(text, "Zvuk", "Efekty"));
    EXPECT_EQ("1", Stored(text, "Grafika", "Rozliseni"));
    EXPECT_EQ("4", Stored(text, "Hra", "Oponenti"));
}

TEST_F(DialogTest, StoredSettingsAreShownAndStoredBackWithTheRestOfTheFile) {
    MakeFolder(config, 0700);
    MakeFolder(config + "/kelvadro", 0700);
    WriteTextFile(iniPath,
                  "; moje nastavení\n[Grafika]\n3DAccel=on\nRozliseni=9\n[Zvuk]\nEfekty=OFF\n"
                  "[Hra]\nOponenti=40\n[Jiné]\nklíč=hodnota\n; konec\n");
    StartLauncher();
    PressNewGame();
    std::vector<GameRecord> games = WaitForGames(1);
    ASSERT_EQ(1u, games.size());
    EXPECT_EQ(std::vector<std::string>{"0_NaN"}, games[0].arguments);
    EXPECT_EQ(0, CloseLauncher());
    EXPECT_EQ("; moje nastavení\n[Grafika]\n3DAccel=OFF\nRozliseni=-1\n[Zvuk]\nEfekty=OFF\n"
              "[Hra]\nOponenti=31\n[Jiné]\nklíč=hodnota\n; konec\n",
              ReadTextFile(iniPath));
}

// Every control changed from the keyboard alone, which also walks the focus
// order: the notebook, the page's controls in order, then "Nová hra".
TEST_F(DialogTest, TheKeyboardReachesAndChangesEveryControl) {
    StartLauncher();
    Focus();
    Keys({"Tab", "ctrl+a"});  // from the notebook into SpinEdit1
    Type("40");
    Keys({"Tab", "Tab", "Tab", "Right"});  // Memo2, "Nová hra", notebook; page "Grafika"
    Keys({"Tab", "ctrl+a"});               // ComboBox1
    Type("1280x1024");
    Keys({"Tab", "space"});                       // CheckBox2 off
    Keys({"Tab", "Tab", "Right", "Tab", "space"});  // "Nová hra", notebook, "Zvuk": CheckBox1 off
    Keys({"Tab", "space"});                       // "Nová hra" pressed
    std::vector<GameRecord> games = WaitForGames(1);
    ASSERT_EQ(1u, games.size());
    EXPECT_EQ(std::vector<std::string>{"5_NaN"}, games[0].arguments);

    // Back through CheckBox1 to the notebook, to page "Hra", and into SpinEdit1:
    // up stays at 31, down makes it 30.
    Keys({"shift+Tab", "shift+Tab", "Left", "Left", "Tab", "Up", "Down"});
    PressNewGame();
    games = WaitForGames(2);
    ASSERT_EQ(2u, games.size());
    bool sawSecond = false;
    for (const GameRecord& g : games) {
        sawSecond = sawSecond || g.arguments == std::vector<std::string>{"5_N`N"};
    }
    EXPECT_TRUE(sawSecond) << "the arrows step the opponents within 0 to 31";

    EXPECT_EQ(0, CloseLauncher());
    std::string text = ReadTextFile(iniPath);
    EXPECT_EQ("OFF", Stored(text, "Grafika", "3DAccel"));
    EXPECT_EQ("OFF", Stored(text, "Zvuk", "Efekty"));
    EXPECT_EQ("4", Stored(text, "Grafika", "Rozliseni"));
    EXPECT_EQ("30", Stored(text, "Hra", "Oponenti"));
}

TEST_F(DialogTest, EscapeDoesNotCloseTheDialog) {
    StartLauncher();
    Focus();
    Keys({"Escape"});
    // The press comes after the key, so once it has started a game the dialog
    // has handled the key too.
    PressNewGame();
    ASSERT_EQ(1u, WaitForGames(1).size());
    EXPECT_NE(0ul, FindWindowByName(kCaption, 1));
    EXPECT_EQ(0, CloseLauncher());
}

TEST_F(DialogTest, ARefusedWriteShowsTheMessageAndTheLauncherEndsNormally) {
    // A file where the settings folder should be: no folder can be made
    // there, whoever runs the test.
    const std::string blocked = root / "not-a-folder";
    WriteTextFile(blocked, "x");
    StartLauncher(blocked);
    CloseWindowLikeCloseBox(window);
    unsigned long message = FindWindowByName("KDSetup", 30);
    ASSERT_NE(0ul, message) << "no message box; KDSetup said:\n" << ReadTextFile(launcher.outputPath);
    EXPECT_TRUE(WaitUntilDrawn(message, 20));
    std::string error;
    EXPECT_TRUE(SaveWindowPng(message, std::string(KD_SCREENSHOT_DIR) + "/refused-write.png", &error))
        << error;
    Xdo({"windowfocus", "--sync", std::to_string(message)});
    Keys({"Return"});
    EXPECT_EQ(0, WaitProcess(launcher, 20));
    EXPECT_NE(std::string::npos, ReadTextFile(launcher.outputPath).find("Unable to write to kd.ini"));
    EXPECT_EQ("x", ReadTextFile(blocked));
}

// The four pages as PNG files, for a person to hold against the table of
// controls; the notebook switches pages with the arrow keys.
TEST_F(DialogTest, ScreenshotsOfTheFourPages) {
    StartLauncher();
    Focus();
    ASSERT_TRUE(WaitUntilDrawn(window, 20));
    const char* pages[] = {"1-hra", "2-grafika", "3-zvuk", "4-o-programu"};
    std::string previous;
    for (const char* page : pages) {
        if (page != pages[0]) Keys({"Right"});
        const std::string path = std::string(KD_SCREENSHOT_DIR) + "/page-" + page + ".png";
        std::string error, picture;
        bool changed = WaitFor([&] {
            if (!SaveWindowPng(window, path, &error)) return false;
            picture = ReadTextFile(path);
            return picture != previous;
        }, 20);
        EXPECT_TRUE(changed) << "page " << page << ": " << (error.empty() ? "same as the page before" : error);
        previous = picture;
    }
    EXPECT_EQ(0, CloseLauncher());
}

// The dialog speaks the player's language and starts its games in it: the
// game gets the dialog's language in KELVADRO_LANGUAGE, whatever else the
// environment says.
TEST_F(DialogTest, TheGameIsStartedInTheDialogsLanguage) {
    const struct {
        std::vector<std::string> environment;
        const char* language;
    } rows[] = {
        {{}, "cs"},
        {{"LANG=en_GB.UTF-8"}, "en"},
        {{"LANGUAGE=sk", "LANG=en_GB.UTF-8"}, "cs"},
        {{"LC_ALL=de_DE.UTF-8", "LANG=cs_CZ.UTF-8"}, "en"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        StartLauncher(config, row.environment);
        PressNewGame();
        std::vector<GameRecord> games = WaitForGames(1);
        ASSERT_EQ(1u, games.size());
        EXPECT_EQ(row.language, games[0].language);
        EXPECT_EQ(0, CloseLauncher());
        for (const std::string& name : FolderEntries(records)) std::remove((records + "/" + name).c_str());
    }
}

// The four pages in English, as PNG files, for a person to look at.
TEST_F(DialogTest, ScreenshotsOfTheFourPagesInEnglish) {
    StartLauncher(config, {"LANG=en_GB.UTF-8"});
    Focus();
    ASSERT_TRUE(WaitUntilDrawn(window, 20));
    const char* pages[] = {"1-game", "2-graphics", "3-sound", "4-about"};
    std::string previous;
    for (const char* page : pages) {
        if (page != pages[0]) Keys({"Right"});
        const std::string path = std::string(KD_SCREENSHOT_DIR) + "/page-en-" + page + ".png";
        std::string error, picture;
        bool changed = WaitFor([&] {
            if (!SaveWindowPng(window, path, &error)) return false;
            picture = ReadTextFile(path);
            return picture != previous;
        }, 20);
        EXPECT_TRUE(changed) << "page " << page << ": " << (error.empty() ? "same as the page before" : error);
        previous = picture;
    }
    EXPECT_EQ(0, CloseLauncher());
}

}  // namespace
