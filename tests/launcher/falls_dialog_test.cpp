// The real KDSetup's falls page on a private Xvfb server, driven with xdotool
// as a player would: the program copied beside a stand-in game into a
// temporary folder, its falls in a data folder of its own (XDG_DATA_HOME)
// made by the falls library; what the stand-in was started with, the files
// saved and the X selections show what the page did.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "falls/fall_link.h"
#include "falls/fall_today.h"
#include "launcher/falls_page.h"
#include "launcher/setup_layout.h"
#include "tests/launcher/kept_falls.h"
#include "tests/launcher/test_support.h"
#include "tests/launcher/xvfb_suite.h"
#include "tests/support/x_helper.h"
#include "texts/player_texts.h"

namespace {

const int64_t kDay = 1797600000;  // 2026-12-18

// The middle of a control in the window: the layout table's place inside
// its page, which starts 4 pixels in and 25 down, or inside the panel under
// the notebook.
const int kPageLeft = 4, kPageTop = 25;
struct Place {
    int x, y;
};
Place Middle(const char* name) {
    const SetupControl* control = FindSetupControl(name);
    if (!control) return {-1, -1};
    int x = 0, y = 0;
    PagePosition(*control, &x, &y);
    if (control->page == kPanelPage) return {x + control->width / 2, kNotebookHeight + y + control->height / 2};
    return {kPageLeft + x + control->width / 2, kPageTop + y + control->height / 2};
}
const Place kWatch = Middle("Button2");
const Place kSave = Middle("Button3");
const Place kCopy = Middle("Button4");
const Place kRace = Middle("Button5");
const Place kToday = Middle("Button6");
const Place kNewGame = Middle("Button1");

struct Dialect {
    const char* name;
    Language language;
    std::vector<std::string> environment;
};
// FLTK 1.3 loads GTK 2 for the system's file chooser and falls back on its
// own without it. Tried in a child, so that GTK never lives in this process.
bool GtkLoads() {
    const pid_t child = fork();
    if (child == 0) _exit(dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY) ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const Dialect kCzech = {"cs", Language::Czech, {}};
const Dialect kEnglish = {"en", Language::English, {"LANG=en_GB.UTF-8"}};

class FallsDialog : public XvfbSuite<::testing::TestWithParam<Dialect>> {
protected:
    void SetUp() override {
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        // A key held past the repeat delay (xdotool kept from running between
        // a press and its release, with both cores busy) would repeat: a
        // second "Down" would choose another fall.
        ASSERT_EQ(0, RunCommand({"xset", "r", "off"})) << "xset failed";
        app = root / "app";
        records = root / "records";
        work = root / "work";
        falls = root / "data/kelvadro/falls";
        for (const std::string& f : {app, records, work, root / "data", root / "config"}) MakeFolder(f);
        WriteTextFile(app + "/KDSetup", ReadTextFile(KD_SETUP_PROGRAM), 0755);
        InstallStandInGame(app + "/Kelvadro", records);
        // Settings of the player's own, so that the ParameterString is not the default one.
        MakeFolder(root / "config/kelvadro");
        WriteTextFile(root / "config/kelvadro/kd.ini",
                      "[Grafika]\n3DAccel=OFF\nRozliseni=3\n[Zvuk]\nEfekty=ON\n[Hra]\nOponenti=6\n");
    }
    void TearDown() override {
        if (launcher.pid > 0) WaitProcess(launcher, 0);
    }

    // Starts KDSetup and brings its falls page to the front from the keyboard.
    void StartOnTheFallsPage(std::vector<std::string> environment = {}) {
        environment.insert(environment.end(), GetParam().environment.begin(), GetParam().environment.end());
        environment.push_back("XDG_CONFIG_HOME=" + root / "config");
        environment.push_back("XDG_DATA_HOME=" + root / "data");
        launcher = StartProcess({app + "/KDSetup"}, environment, work, root / "kdsetup.log");
        ASSERT_GT(launcher.pid, 0);
        window = FindWindowByName(Text(TextId::SetupCaption), 30);
        ASSERT_NE(0ul, window) << "no dialog; KDSetup said:\n" << ReadTextFile(launcher.outputPath);
        ASSERT_TRUE(WaitUntilDrawn(window, 20));
        Focus(window);
        Keys({"Right", "Right", "Right", "Right"});  // the notebook has the focus first
    }
    int CloseLauncher() {
        CloseWindowLikeCloseBox(window);
        const int code = WaitProcess(launcher, 20);
        const std::string said = ReadTextFile(launcher.outputPath);
        EXPECT_EQ(std::string::npos, said.find("X Error")) << "KDSetup said:\n" << said;
        // A sanitizer's report, say, when it did not end well.
        if (code != 0) std::fprintf(stderr, "KDSetup ended with %d; it said:\n%s\n", code, said.c_str());
        return code;
    }

    std::string Text(TextId id) const { return PlayerText(id, GetParam().language); }
    void Xdo(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        std::string command;
        for (const std::string& arg : args) command += " " + arg;
        ASSERT_EQ(0, RunCommand(args)) << "failed:" << command;
    }
    void Focus(unsigned long which) { Xdo({"windowfocus", "--sync", std::to_string(which)}); }
    void Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> args = {"key", "--delay", "40"};
        args.insert(args.end(), keys.begin(), keys.end());
        Xdo(args);
    }
    void Type(const std::string& text) { Xdo({"type", "--delay", "20", text}); }
    void Click(Place place) {
        Xdo({"mousemove", "--window", std::to_string(window), std::to_string(place.x), std::to_string(place.y),
             "click", "1"});
    }

    // The arguments of the next game started, once it has written them all.
    std::vector<std::string> NextGame() {
        std::vector<std::string> arguments;
        const bool started = WaitFor([&] {
            const std::vector<GameRecord> games = ReadGameRecords(records);
            if (games.empty() || !games[0].done) return false;
            arguments = games[0].arguments;
            return true;
        }, 30);
        EXPECT_TRUE(started) << "no game started";
        for (const std::string& name : FolderEntries(records)) std::remove((records + "/" + name).c_str());
        return arguments;
    }
    // What "Nová hra" starts the game with.
    std::string NewGameParameterString() {
        Click(kNewGame);
        const std::vector<std::string> arguments = NextGame();
        return arguments.size() == 1 ? arguments[0] : "(" + std::to_string(arguments.size()) + " arguments)";
    }
    std::vector<std::string> Watching(const std::string& name, const std::string& parameterString) const {
        return {"--watch", falls + "/" + name, parameterString};
    }
    std::vector<std::string> Racing(const std::string& name, const std::string& parameterString) const {
        return {"--race", falls + "/" + name, parameterString};
    }

    // The four falls of kFourFalls below, best first.
    std::vector<std::string> KeepFourFalls() {
        const std::string fourth = KeepFall(falls, {1, 2, false, kDay + 300, 0xd0d0d0d0});
        const std::string third = KeepFall(falls, {8, 7, true, kDay + 200, 0xc0c0c0c0});
        const std::string best = KeepFall(falls, {4, 9, false, kDay + 100, 0xa0a0a0a0});
        const std::string second = KeepFall(falls, {2, 7, false, kDay + 50, 0xb0b0b0b0});
        return {best, second, third, fourth};
    }

    TempFolder root;
    std::string app, records, work, falls;
    ChildProcess launcher;
    unsigned long window = 0;
};

// Enter on a chosen row and the button "Přehrát" start the game watching
// that fall, with the ParameterString "Nová hra" starts it with; the list
// takes the focus first on the page, best fall chosen.
TEST_P(FallsDialog, WatchStartsTheGameWithTheChosenFallAndTheParameterString) {
    const std::vector<std::string> names = KeepFourFalls();
    StartOnTheFallsPage();
    std::vector<std::vector<std::string>> games;
    Keys({"Tab", "Return"});  // from the tabs into the list
    games.push_back(NextGame());
    Keys({"Down", "Down", "Return"});
    games.push_back(NextGame());
    Keys({"Up"});
    Click(kWatch);
    games.push_back(NextGame());
    // The keyboard's order on the page: the list, then the buttons.
    Keys({"shift+Tab", "Down", "Tab", "space"});
    games.push_back(NextGame());
    const std::string parameterString = NewGameParameterString();
    EXPECT_NE("2_AFA", parameterString) << "kd.ini's settings, not the defaults";
    const std::vector<std::vector<std::string>> want = {
        Watching(names[0], parameterString), Watching(names[2], parameterString),
        Watching(names[1], parameterString), Watching(names[2], parameterString)};
    EXPECT_EQ(want, games);
    EXPECT_EQ(0, CloseLauncher());
}

// "Závodit s ním" races the chosen fall's ghost and "Dnešní pád" starts
// today's fall, each with the ParameterString "Nová hra" starts the game
// with, from a click and from the keyboard, whose order on the page is the
// list, the four buttons on the chosen fall, then today's fall.
TEST_P(FallsDialog, RaceItAndTodaysFallStartTheGameWithTheParameterString) {
    const std::vector<std::string> names = KeepFourFalls();
    StartOnTheFallsPage();
    std::vector<std::vector<std::string>> games;
    Keys({"Tab", "Down"});  // the list: the second best
    Click(kRace);
    games.push_back(NextGame());
    Click(kToday);
    games.push_back(NextGame());
    // Back to the list from today's fall, one down, and on to "Závodit s ním".
    Keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Down"});
    Keys({"Tab", "Tab", "Tab", "Tab", "space"});
    games.push_back(NextGame());
    Keys({"Tab", "space"});
    games.push_back(NextGame());
    const std::string parameterString = NewGameParameterString();
    EXPECT_NE("2_AFA", parameterString) << "kd.ini's settings, not the defaults";
    const std::vector<std::vector<std::string>> want = {
        Racing(names[1], parameterString), {"--today", parameterString}, Racing(names[2], parameterString),
        {"--today", parameterString}};
    EXPECT_EQ(want, games);
    EXPECT_EQ(0, CloseLauncher());
}

// With no fall kept there is nothing to race: the greyed buttons are no stop
// for the keyboard, which goes from the list to today's fall, and a click on
// "Závodit s ním" starts nothing.
TEST_P(FallsDialog, WithNoFallKeptOnlyTodaysFallStarts) {
    StartOnTheFallsPage();
    Click(kRace);
    Keys({"Tab", "Tab", "space"});
    std::vector<GameRecord> games;
    const bool started = WaitFor([&] {
        games = ReadGameRecords(records);
        return !games.empty() && games[0].done;
    }, 30);
    ASSERT_TRUE(started) << "no game started";
    ASSERT_EQ(1u, games.size());
    EXPECT_EQ("--today", games[0].arguments.empty() ? "" : games[0].arguments[0]);
    EXPECT_EQ(2u, games[0].arguments.size());
    EXPECT_EQ(0, CloseLauncher());
}

// A fall kept while the dialog is open (a game just ended) is listed when
// the dialog gets the focus back, and when the page is shown again.
TEST_P(FallsDialog, TheListIsReadAgainOnTheFocusAndWhenThePageIsShown) {
    KeepFourFalls();
    StartOnTheFallsPage();
    Keys({"Tab"});  // the list
    OtherProgramWindow game("Kelvadro");
    ASSERT_TRUE(game.Open());
    const unsigned long other = FindWindowByName("Kelvadro", 10);
    ASSERT_NE(0ul, other);
    Focus(other);
    const std::string better = KeepFall(falls, {5, 11, false, kDay + 500, 0xe0e0e0e0});
    Focus(window);
    // The fall chosen before stays chosen; the new best is above it.
    Keys({"Up", "Return"});
    const std::vector<std::string> first = NextGame();

    Keys({"shift+Tab", "Left"});  // back to the tabs, page "O programu"
    const std::string best = KeepFall(falls, {5, 12, true, kDay + 600, 0xf0f0f0f0});
    Keys({"Right", "Tab", "Up", "Return"});
    const std::vector<std::string> second = NextGame();
    const std::string parameterString = NewGameParameterString();
    EXPECT_EQ(Watching(better, parameterString), first) << "not read again on the focus";
    EXPECT_EQ(Watching(best, parameterString), second) << "not read again when shown";
    EXPECT_EQ(0, CloseLauncher());
}

// "Kopírovat odkaz": the chosen fall's link on the clipboard and in the
// primary selection, for as long as the dialog is open; the link carries the
// file's bytes.
TEST_P(FallsDialog, CopyPutsTheLinkOnTheClipboardAndInThePrimarySelection) {
    const std::vector<std::string> names = KeepFourFalls();
    StartOnTheFallsPage();
    Keys({"Tab", "Down"});
    Click(kCopy);
    std::vector<uint8_t> file;
    ASSERT_EQ(0, ReadFallFile(falls + "/" + names[1], kMaxFallBytes, &file));
    for (const char* selection : {"CLIPBOARD", "PRIMARY"}) {
        SCOPED_TRACE(selection);
        std::string link;
        ASSERT_TRUE(WaitFor([&] { return ReadSelectionText(selection, &link, 2) && !link.empty(); }, 20));
        EXPECT_EQ(0u, link.rfind(std::string(FallSiteAddress()) + "#fall=", 0)) << link;
        std::vector<uint8_t> carried;
        EXPECT_EQ(FallError::None, FallBytesFromLink(link, &carried));
        EXPECT_TRUE(carried == file) << "the link does not carry the chosen fall's file";
    }
    EXPECT_EQ(0, CloseLauncher());
}

// "Uložit do souboru...": the chosen fall's file written where the player
// says, byte for byte, through the system's chooser where there is one (GTK's)
// and through FLTK's own; the chooser is driven with the keys.
TEST_P(FallsDialog, SaveWritesTheChosenFallWhereThePlayerSays) {
    const std::vector<std::string> names = KeepFourFalls();
    const std::string home = root / "home";
    MakeFolder(home);
    MakeFolder(home + "/.fltk");
    MakeFolder(home + "/.fltk/fltk.org");
    WriteTextFile(home + "/.fltk/fltk.org/fltk.prefs",
                  "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n"
                  "[.]\n\n[./options]\nFNFCUsesGTK:0\n");
    // In the system's chooser the player types a name of their own; in
    // FLTK's (whose name field rewrites itself at each key) takes the fall's.
    const struct {
        const char* chooser;
        std::vector<std::string> environment;
        const char* typed;
    } rows[] = {
        {"native", {}, "my fall.kdfall"},
        {"fltk", {"HOME=" + home}, nullptr},
    };
    ASSERT_TRUE(GtkLoads()) << "no GTK 2 (libgtk2.0-0, in tools/install-deps.sh test): no system's chooser";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chooser);
        StartOnTheFallsPage(row.environment);
        Keys({"Tab", "Down", "Down"});  // the third best
        Click(kSave);
        std::string title = Text(TextId::FallsSave);
        while (title.back() == '.') title.pop_back();
        const unsigned long chooser = FindWindowByName(title, 30);
        ASSERT_NE(0ul, chooser) << "no chooser; KDSetup said:\n" << ReadTextFile(launcher.outputPath);
        ASSERT_TRUE(WaitUntilDrawn(chooser, 20));
        std::string error;
        EXPECT_TRUE(SaveWindowPng(chooser, std::string(KD_SCREENSHOT_DIR) + "/falls-save-" + row.chooser + "-" +
                                               GetParam().name + ".png", &error)) << error;
        // The chooser opens in the dialog's working folder.
        const std::string destination = work + "/" + (row.typed ? row.typed : names[2]);
        Focus(chooser);
        if (row.typed) {
            Keys({"ctrl+a"});
            Type(row.typed);
        }
        Keys({"Return"});
        EXPECT_TRUE(WaitFor([&] { return FileExists(destination); }, 30)) << "nothing saved";
        EXPECT_TRUE(WaitFor([&] { return FindWindowByName(title, 0) == 0; }, 20)) << "the chooser stays";
        EXPECT_EQ(ReadTextFile(falls + "/" + names[2]), ReadTextFile(destination));
        EXPECT_EQ(0, CloseLauncher());
    }
}

// The falls page as PNG files, for a person to look at: the falls listed,
// today's among them, with a damaged file named under them and the line of
// today's fall beside its button, then the note after a copied link.
TEST_P(FallsDialog, ScreenshotsOfTheFallsPage) {
    KeepFourFalls();
    KeepDayFall(falls, FallDayOf(std::time(nullptr)), 8, 100);
    KeepDamagedFile(falls);
    StartOnTheFallsPage();
    Keys({"Tab"});
    const std::string page = std::string(KD_SCREENSHOT_DIR) + "/page-" +
                             (GetParam().language == Language::Czech ? "5-pady" : "en-5-falls");
    std::string before;
    for (const char* shot : {"", "-copied"}) {
        if (*shot) Click(kCopy);
        const std::string path = page + shot + ".png";
        std::string error, picture;
        const bool changed = WaitFor([&] {
            if (!SaveWindowPng(window, path, &error)) return false;
            picture = ReadTextFile(path);
            return picture != before;
        }, 20);
        EXPECT_TRUE(changed) << path << ": " << (error.empty() ? "the same as before" : error);
        before = picture;
    }
    EXPECT_EQ(0, CloseLauncher());
}

INSTANTIATE_TEST_SUITE_P(Languages, FallsDialog, ::testing::Values(kCzech, kEnglish),
                         [](const ::testing::TestParamInfo<Dialect>& info) { return std::string(info.param.name); });

}  // namespace
