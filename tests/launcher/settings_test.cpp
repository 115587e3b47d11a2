// kd.ini end to end without the dialog: what opening the dialog reads from it
// (ReadChoices, as FormCreate does), the ParameterString the controls give,
// what closing writes back (WriteChoices and Save, as FormDestroy does), and
// the file's safety: refused writes, failed writes, unreadable files, other
// content and other writers.
#include <cerrno>
#include <string>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/ini_text.h"
#include "launcher/settings_file.h"
#include "launcher/settings_path.h"
#include "launcher/setup_choices.h"
#include "tests/launcher/test_support.h"

namespace {

// Puts a kd.ini of chosen text, or none, in a throwaway folder, runs the open and close steps of
// the dialog on it, and compares the choices, the parameter string and the stored text. OpenDialog
// and CloseDialog each build their own SettingsFile from the path, so besides the file only the
// choices carry over from one to the other. The refusal and failure tests do their saving in a
// forked child through RunAsPlayer, which hands back a small exit code, and then inspect the files
// from the parent. Stored keeps the four values as raw text, so a check sees exactly what the file
// says and not what a reader made of it.
struct Stored {
    std::string effects, sound, resolution, opponents;
};

// Used by EXPECT_EQ. It has to stay in the namespace of Stored, where argument-dependent lookup
// finds it.
bool operator==(const Stored& a, const Stored& b) {
    return a.effects == b.effects && a.sound == b.sound && a.resolution == b.resolution &&
           a.opponents == b.opponents;
}

// Lets a failed EXPECT_EQ print both sides as readable key=value pairs rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << "3DAccel=" << s.effects << " Efekty=" << s.sound << " Rozliseni=" << s.resolution
               << " Oponenti=" << s.opponents;
}

// Looks the values up in the file's text directly, past SettingsFile and ReadChoices, so that a
// default filled in while reading can't hide a key that was never written.
Stored StoredIn(const std::string& path) {
    std::string text = ReadTextFile(path);
    Stored s;
    FindIniValue(text, "Grafika", "3DAccel", &s.effects);
    FindIniValue(text, "Zvuk", "Efekty", &s.sound);
    FindIniValue(text, "Grafika", "Rozliseni", &s.resolution);
    FindIniValue(text, "Hra", "Oponenti", &s.opponents);
    return s;
}

SetupChoices OpenDialog(const std::string& path) { return ReadChoices(SettingsFile(path)); }

// Returns what Save returns: 0 once the file is written, otherwise an error such as the EFBIG
// expected further down.
int CloseDialog(const std::string& path, const SetupChoices& choices) {
    SettingsFile ini(path);
    WriteChoices(ini, choices);
    return ini.Save();
}

// Each test gets a new fixture and so a new root, which is deleted with everything in it when the
// fixture is destroyed. No test can see another's files.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open to the unprivileged player of RunAsPlayer.
        chmod(root.Path().c_str(), 0755);
        // These are only strings. Neither folder exists until a test makes it or a save creates
        // it, and the first-run test depends on that.
        config = root / "config";
        folder = config + "/kelvadro";
        path = folder + "/kd.ini";
    }
    TempFolder root;
    std::string config, folder, path;
};

// With no file and no folders, reading must give item 1, 4 opponents and both switches on, and
// must leave the disk alone. The first save then has to create both folders and the file.
TEST_F(SettingsTest, FirstRunGivesTheDefaultsAndClosingCreatesTheFile) {
    SetupChoices choices = OpenDialog(path);
    EXPECT_EQ(1, choices.resolutionItem);
    EXPECT_EQ(4, choices.opponents);
    EXPECT_TRUE(choices.effects);
    EXPECT_TRUE(choices.sound);
    EXPECT_EQ("2_AFA", BuildParameterString(choices));
    EXPECT_FALSE(FileExists(path)) << "opening the dialog must not create the file";

    ASSERT_EQ(0, CloseDialog(path, choices));
    EXPECT_EQ((Stored{"ON", "ON", "1", "4"}), StoredIn(path));
    // The whole text is compared, which fixes the order of sections and keys, the blank line
    // between sections and the single line end after the last value.
    EXPECT_EQ("[Grafika]\n3DAccel=ON\nRozliseni=1\n\n[Zvuk]\nEfekty=ON\n\n[Hra]\nOponenti=4\n",
              ReadTextFile(path));
    struct stat st;
    ASSERT_EQ(0, stat(folder.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777) << "a new configuration folder is the player's alone";
    EXPECT_EQ(std::vector<std::string>{"kd.ini"}, FolderEntries(folder)) << "no temporary left";
}

// One row: the file's text (an empty one means that no file is made), the choices that opening
// must give, and the parameter string built from them.
struct StoredCase {
    const char* name;
    const char* file;
    SetupChoices shown;
    const char* parameters;
    Stored closed;  // what closing the dialog right away stores
};

// How the expected strings come about: the number is the resolution item plus one, so item 4 gives
// 5 and no item (-1) gives 0. After the underscore come effects (A on, N off), a letter for the
// opponents counted from B, and sound (A or N). So 0 opponents is B, 4 is F, 12 is N, and 31 is a,
// since 66 + 31 = 97 in ASCII. Item 4, effects off, 31 opponents and sound off make 5_NaN.
TEST_F(SettingsTest, StoredValuesAreShownStartedAndStoredBack) {
    // Bad values don't all end the same way. A number of opponents outside 0 to 31 is pulled to
    // the nearer end (40 gives 31, -3 gives 0), but a resolution past the list selects nothing (5
    // gives -1). Text that is no int falls back to the default, 4 opponents or item 1. For a
    // switch only a missing key gives the default ON; a key that is present but isn't exactly ON,
    // such as "on" or an empty value, means off.
    const StoredCase cases[] = {
        {"no file", "", {1, 4, true, true}, "2_AFA", {"ON", "ON", "1", "4"}},
        {"lower-case on", "[Grafika]\n3DAccel=on\n", {1, 4, false, true}, "2_NFA",
         {"OFF", "ON", "1", "4"}},
        {"blanks around ON", "[Grafika]\n3DAccel=  ON  \n", {1, 4, true, true}, "2_AFA",
         {"ON", "ON", "1", "4"}},
        {"empty effects", "[Grafika]\n3DAccel=\n", {1, 4, false, true}, "2_NFA",
         {"OFF", "ON", "1", "4"}},
        {"sound off", "[Zvuk]\nEfekty=OFF\n", {1, 4, true, false}, "2_AFN",
         {"ON", "OFF", "1", "4"}},
        {"resolution past the list", "[Grafika]\nRozliseni=5\n", {-1, 4, true, true}, "0_AFA",
         {"ON", "ON", "-1", "4"}},
        {"resolution none", "[Grafika]\nRozliseni=-1\n", {-1, 4, true, true}, "0_AFA",
         {"ON", "ON", "-1", "4"}},
        {"resolution not a number", "[Grafika]\nRozliseni=abc\n", {1, 4, true, true}, "2_AFA",
         {"ON", "ON", "1", "4"}},
        {"first resolution", "[Grafika]\nRozliseni=0\n", {0, 4, true, true}, "1_AFA",
         {"ON", "ON", "0", "4"}},
        {"40 opponents", "[Hra]\nOponenti=40\n", {1, 31, true, true}, "2_AaA",
         {"ON", "ON", "1", "31"}},
        {"opponents abc", "[Hra]\nOponenti=abc\n", {1, 4, true, true}, "2_AFA",
         {"ON", "ON", "1", "4"}},
        {"negative opponents", "[Hra]\nOponenti=-3\n", {1, 0, true, true}, "2_ABA",
         {"ON", "ON", "1", "0"}},
        {"sign and blanks", "[Hra]\nOponenti=  +12\n", {1, 12, true, true}, "2_ANA",
         {"ON", "ON", "1", "12"}},
        {"too large for an int", "[Hra]\nOponenti=99999999999\n", {1, 4, true, true}, "2_AFA",
         {"ON", "ON", "1", "4"}},
        {"empty opponents", "[Hra]\nOponenti=\n", {1, 4, true, true}, "2_AFA",
         {"ON", "ON", "1", "4"}},
        {"every choice at its other end",
         "[Grafika]\n3DAccel=OFF\nRozliseni=4\n[Zvuk]\nEfekty=OFF\n[Hra]\nOponenti=31\n",
         {4, 31, false, false}, "5_NaN", {"OFF", "OFF", "4", "31"}},
        {"duplicates: the first counts",
         "[Hra]\nOponenti=7\nOponenti=9\n[Hra]\nOponenti=11\n", {1, 7, true, true}, "2_AIA",
         {"ON", "ON", "1", "7"}},
        {"CRLF and a signature", "\xEF\xBB\xBF[Hra]\r\nOponenti=2\r\n", {1, 2, true, true},
         "2_ADA", {"ON", "ON", "1", "2"}},
        // One pair of quotes around a value is dropped, as the system's
        // profile functions drop it; a lone or mismatched quote stays.
        {"values in double quotes",
         "[Grafika]\n3DAccel=\"OFF\"\nRozliseni=\"3\"\n[Zvuk]\nEfekty=\"ON\"\n[Hra]\nOponenti=\"7\"\n",
         {3, 7, false, true}, "4_NIA", {"OFF", "ON", "3", "7"}},
        {"a value in single quotes", "[Zvuk]\nEfekty='OFF'\n", {1, 4, true, false}, "2_AFN",
         {"ON", "OFF", "1", "4"}},
        {"blanks outside the quotes", "[Hra]\nOponenti=  \"12\"  \n", {1, 12, true, true}, "2_ANA",
         {"ON", "ON", "1", "12"}},
        {"one quote only", "[Grafika]\n3DAccel=\"ON\n[Hra]\nOponenti=\"7\n", {1, 4, false, true},
         "2_NFA", {"OFF", "ON", "1", "4"}},
        {"quotes of two kinds", "[Grafika]\n3DAccel='ON\"\n", {1, 4, false, true}, "2_NFA",
         {"OFF", "ON", "1", "4"}},
        {"two pairs of quotes", "[Grafika]\n3DAccel=\"\"ON\"\"\n", {1, 4, false, true}, "2_NFA",
         {"OFF", "ON", "1", "4"}},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one path and each ends by saving, so the previous row's file has to go
        // first. A row without a file would otherwise read it.
        unlink(path.c_str());
        if (*c.file) {
            // From the second row on the folders already exist; MakeFolder then just sets the mode
            // again.
            MakeFolder(config, 0700);
            MakeFolder(folder, 0700);
            WriteTextFile(path, c.file);
        }
        SetupChoices shown = OpenDialog(path);
        EXPECT_EQ(c.shown.resolutionItem, shown.resolutionItem);
        EXPECT_EQ(c.shown.opponents, shown.opponents);
        EXPECT_EQ(c.shown.effects, shown.effects);
        EXPECT_EQ(c.shown.sound, shown.sound);
        EXPECT_EQ(c.parameters, BuildParameterString(shown));
        // ASSERT rather than EXPECT: after a failed save, StoredIn would compare the row's own
        // input. It ends the whole test, not just this row.
        ASSERT_EQ(0, CloseDialog(path, shown));
        // Closing stores the choices as shown, not the text that was read: 40 comes back as 31,
        // abc as 4, and keys that were missing are now there.
        EXPECT_EQ(c.closed, StoredIn(path));
    }
}

// A save may touch only its own four keys. Comments, unknown keys and sections, a line without an
// equals sign, the byte order mark and the CRLF line ends must come through byte for byte.
TEST_F(SettingsTest, OtherContentSurvivesASave) {
    const std::string before =
        "\xEF\xBB\xBF; Kelvadro settings\r\n"
        "[Grafika]\r\n"
        "; the resolution item\r\n"
        "Rozliseni=3\r\n"
        "Barvy=32\r\n"
        "\r\n"
        "[Jiné]\r\n"
        "klíč = hodnota s mezerami\r\n"
        "řádek bez rovnítka\r\n"
        "[Hra]\r\n"
        "Oponenti=9\r\n"
        "Oponenti=12\r\n"
        "; poslední poznámka\r\n";
    MakeFolder(config, 0700);
    MakeFolder(folder, 0700);
    WriteTextFile(path, before);
    ASSERT_EQ(0, CloseDialog(path, {4, 31, false, true}));
    // Each way of storing a value shows up here. Rozliseni is changed in place from 3 to 4.
    // 3DAccel is missing, so it goes in after the last key of [Grafika], before the blank line.
    // Only the first Oponenti becomes 31, and the second keeps its 12. [Zvuk] doesn't exist, so it
    // is added at the end behind a blank line. The new lines end in CRLF like the rest.
    EXPECT_EQ(
        "\xEF\xBB\xBF; Kelvadro settings\r\n"
        "[Grafika]\r\n"
        "; the resolution item\r\n"
        "Rozliseni=4\r\n"
        "Barvy=32\r\n"
        "3DAccel=OFF\r\n"
        "\r\n"
        "[Jiné]\r\n"
        "klíč = hodnota s mezerami\r\n"
        "řádek bez rovnítka\r\n"
        "[Hra]\r\n"
        "Oponenti=31\r\n"
        "Oponenti=12\r\n"
        "; poslední poznámka\r\n"
        "\r\n"
        "[Zvuk]\r\n"
        "Efekty=ON\r\n",
        ReadTextFile(path));
}

TEST_F(SettingsTest, ChangesMadeMeanwhileByAnotherProgramAreKept) {
    MakeFolder(config, 0700);
    MakeFolder(folder, 0700);
    WriteTextFile(path, "[Hra]\nOponenti=3\n");
    // This object exists before the other program writes, so it can't know of [Jiné] unless Save
    // looks at the file again.
    SettingsFile ini(path);
    WriteChoices(ini, {2, 5, true, true});
    WriteTextFile(path, "[Hra]\nOponenti=3\n[Jiné]\nx=1\n");  // a second launcher, say
    ASSERT_EQ(0, ini.Save());
    std::string text = ReadTextFile(path);
    std::string x;
    EXPECT_TRUE(FindIniValue(text, "Jiné", "x", &x)) << text;
    // For the four keys the dialog's choices win over the other program's text: the file said 3
    // opponents, and 5 is stored.
    EXPECT_EQ((Stored{"ON", "ON", "2", "5"}), StoredIn(path));
}

// A save that simply renamed a new file over the path would replace the link and leave its target
// with the old values. The new values must arrive in the target.
TEST_F(SettingsTest, ALinkedFileIsWrittenThroughTheLink) {
    MakeFolder(config, 0700);
    MakeFolder(folder, 0700);
    const std::string real = root / "kept-elsewhere.ini";
    WriteTextFile(real, "[Hra]\nOponenti=3\n");
    ASSERT_EQ(0, symlink(real.c_str(), path.c_str()));
    ASSERT_EQ(0, CloseDialog(path, {1, 6, true, true}));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report a regular file.
    ASSERT_EQ(0, lstat(path.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link must stay a link";
    EXPECT_EQ("6", StoredIn(real).opponents);
}

// The modes are the ones in force while the player tries to write. They are set only after the
// folders and the file have been made; fileMode counts only if there is a file.
struct RefusalCase {
    const char* name;
    int configMode;      // -1: no folder
    int folderMode;      // -1: no folder
    const char* file;    // nullptr: no file
    int fileMode;
};

// Each write runs as an unprivileged player (root would be let through), and
// must fail without creating, changing or leaving anything.
TEST_F(SettingsTest, RefusedWritesChangeNothing) {
    // In the third row the file itself is writable but its folder isn't, so writing in place
    // doesn't count as a way out. In the fourth the folder would allow a replacement, so the
    // refusal has to come from the file's own read-only mode. In the last the old content can't be
    // read, and replacing the file would lose it.
    const RefusalCase cases[] = {
        {"configuration folder refuses a new folder", 0555, -1, nullptr, 0},
        {"settings folder refuses a new file", 0755, 0555, nullptr, 0},
        {"settings folder refuses a replacement", 0755, 0555, "[Hra]\nOponenti=3\n", 0666},
        {"read-only file", 0755, 0777, "[Hra]\nOponenti=3\n", 0444},
        {"unreadable file", 0755, 0777, "[Hra]\nOponenti=3\n", 0200},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        // The new folder is open to its owner alone, and without this the player couldn't even
        // reach the folders below, so every row would be refused for the wrong reason.
        chmod(fresh.Path().c_str(), 0755);
        const std::string cfg = fresh / "config", dir = cfg + "/kelvadro", ini = dir + "/kd.ini";
        MakeFolder(cfg, 0755);
        if (c.folderMode >= 0) MakeFolder(dir, 0755);
        if (c.file) WriteTextFile(ini, c.file, c.fileMode);
        // Modes are narrowed last, when everything is in place. A folder set to 0555 earlier would
        // refuse its own test file unless the test runs as root.
        if (c.folderMode >= 0) chmod(dir.c_str(), static_cast<mode_t>(c.folderMode));
        chmod(cfg.c_str(), static_cast<mode_t>(c.configMode));

        // The save's result is folded to 0 or 1. RunAsPlayer returns -1 or 99 when the child
        // itself goes wrong, so 1 can only mean that the save was refused.
        int result = RunAsPlayer([&] { return CloseDialog(ini, {4, 31, false, false}) == 0 ? 0 : 1; });
        EXPECT_EQ(1, result) << "the write must be refused";
        // Opened up again before the checks, because FolderEntries gives an empty list for a
        // folder it can't open, which would look like a folder with nothing left in it.
        chmod(cfg.c_str(), 0755);
        if (c.folderMode >= 0) chmod(dir.c_str(), 0755);
        if (c.file) {
            EXPECT_EQ(c.file, ReadTextFile(ini));
            // A second name here would be a temporary file left by the refused save.
            EXPECT_EQ(std::vector<std::string>{"kd.ini"}, FolderEntries(dir));
        } else {
            EXPECT_FALSE(FileExists(ini));
            if (c.folderMode >= 0) {
                EXPECT_TRUE(FolderEntries(dir).empty());
            }
        }
    }
}

TEST_F(SettingsTest, AnUnreadableFileGivesTheDefaultsAndIsNotReplaced) {
    MakeFolder(config, 0755);
    MakeFolder(folder, 0777);
    WriteTextFile(path, "[Hra]\nOponenti=3\n", 0200);
    // The exit code tells the outcomes apart: 2 if the choices weren't the defaults, 0 if the save
    // went through, 1 if it was refused as it should be. Had the 3 opponents been read, the string
    // would be 2_AEA.
    int result = RunAsPlayer([&] {
        SetupChoices shown = OpenDialog(path);
        if (BuildParameterString(shown) != "2_AFA") return 2;
        return CloseDialog(path, shown) == 0 ? 0 : 1;
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ("[Hra]\nOponenti=3\n", ReadTextFile(path));
}

// A write that fails halfway (here: the file-size limit) leaves the old file
// as it was and no temporary file behind.
TEST_F(SettingsTest, AWriteThatFailsHalfwayLeavesTheOldFile) {
    MakeFolder(config, 0755);
    MakeFolder(folder, 0777);
    const std::string before = "[Hra]\nOponenti=3\n";
    WriteTextFile(path, before, 0666);
    int result = RunAsPlayer([&] {
        // The signal's default action would end the child at the limit. Ignored, it lets the write
        // fail with EFBIG, which Save can report.
        signal(SIGXFSZ, SIG_IGN);
        // The old file is 17 bytes long and the new text, with all four keys, is longer than 24,
        // so the write starts and is then cut off. The limit is set in the child, so the test
        // process keeps its own.
        struct rlimit limit = {24, 24};
        setrlimit(RLIMIT_FSIZE, &limit);
        SettingsFile ini(path);
        WriteChoices(ini, {4, 31, false, false});
        // Here 0 stands for the expected failure, the other way round from the refusal tests.
        return ini.Save() == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(0, result) << "the write must fail with EFBIG";
    EXPECT_EQ(before, ReadTextFile(path));
    EXPECT_EQ(std::vector<std::string>{"kd.ini"}, FolderEntries(folder));
}

// An empty path is what SettingsFilePath gives when no usable folder is known. Reads then return
// the fallback passed in, and setting values does no harm, but Save must report an error so that
// the loss is noticed.
TEST(SettingsFile, WithNowhereToKeepItReadsDefaultsAndRefusesToSave) {
    SettingsFile ini("");
    EXPECT_EQ("ON", ini.ReadString("Grafika", "3DAccel", "ON"));
    EXPECT_EQ(4, ini.ReadInteger("Hra", "Oponenti", 4));
    WriteChoices(ini, {1, 4, true, true});
    EXPECT_NE(0, ini.Save());
}

// XDG_CONFIG_HOME counts only as an absolute path; unset, empty or relative, it gives way to
// .config below HOME. HOME must be absolute too, or else the result is empty.
TEST(SettingsFilePath, FollowsTheXdgRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* path;
    } cases[] = {
        {"/x/conf", "/home/hrac", "/x/conf/kelvadro/kd.ini"},
        {nullptr, "/home/hrac", "/home/hrac/.config/kelvadro/kd.ini"},
        {"", "/home/hrac", "/home/hrac/.config/kelvadro/kd.ini"},
        {"relative/conf", "/home/hrac", "/home/hrac/.config/kelvadro/kd.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        // A null pointer is printed as (unset), so a failure message tells an unset variable from
        // an empty one.
        EXPECT_EQ(c.path, SettingsFilePath(c.xdg, c.home))
            << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
