// What KDSetup says of a file it cannot write: the reason of each common
// system error in each language, the system's own text for the others, and
// the message of kd.ini naming the file and the reason. The real saves that
// fail are in settings_test.cpp (the errno) and the dialogs' tests (the box).
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "launcher/settings_file.h"
#include "launcher/setup_choices.h"
#include "launcher/setup_messages.h"
#include "tests/launcher/test_support.h"

namespace {

TEST(SetupMessages, EachCommonErrorHasItsReasonInEachLanguage) {
    const struct {
        int error;
        const char* czech;
        const char* english;
    } rows[] = {
        {EACCES, "přístup byl odepřen", "permission denied"},
        {EPERM, "přístup byl odepřen", "permission denied"},
        {EROFS, "disk je jen pro čtení", "the disk is read-only"},
        {ENOSPC, "na disku není volné místo", "no space left on the disk"},
        {EFBIG, "soubor by byl větší, než je dovoleno", "the file would be larger than allowed"},
        {ENOENT, "soubor nebo složka neexistuje", "no such file or folder"},
        {ENOTDIR, "část cesty není složka", "a part of the path is not a folder"},
        {EISDIR, "na jeho místě je složka", "a folder stands in its place"},
        {ENAMETOOLONG, "název je příliš dlouhý", "the name is too long"},
        {EINVAL, "název není platný", "the name is not valid"},
        {ENOMEM, "nedostatek paměti", "not enough memory"},
        {EIO, "chyba při čtení nebo zápisu na disk", "the disk could not be read or written"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.czech, ErrorReason(row.error, Language::Czech)) << std::strerror(row.error);
        EXPECT_EQ(row.english, ErrorReason(row.error, Language::English)) << std::strerror(row.error);
    }
    // Any other error: the system's own words.
    EXPECT_EQ(std::strerror(EXDEV), ErrorReason(EXDEV, Language::Czech));
    EXPECT_EQ(std::strerror(EXDEV), ErrorReason(EXDEV, Language::English));
}

TEST(SetupMessages, KdIniNotSavedNamesTheFileAndTheReason) {
    EXPECT_EQ("Nastavení nelze zapsat do souboru /home/hráč/.config/kelvadro/kd.ini: přístup byl odepřen.",
              SettingsNotSavedMessage("/home/hráč/.config/kelvadro/kd.ini", EACCES, Language::Czech));
    EXPECT_EQ("Unable to write to /home/player/.config/kelvadro/kd.ini: no space left on the disk.",
              SettingsNotSavedMessage("/home/player/.config/kelvadro/kd.ini", ENOSPC, Language::English));
    // A name that holds a row's own placeholder stays as it is.
    EXPECT_EQ("Unable to write to /tmp/{reason}/kd.ini: a part of the path is not a folder.",
              SettingsNotSavedMessage("/tmp/{reason}/kd.ini", ENOTDIR, Language::English));
    // No home folder: there is no path, only the file's name.
    EXPECT_EQ("Nastavení nelze zapsat do souboru kd.ini: domovská složka není známa.",
              SettingsNotSavedMessage("", ENOENT, Language::Czech));
    EXPECT_EQ("Unable to write to kd.ini: the home folder is not known.",
              SettingsNotSavedMessage("", ENOENT, Language::English));
}

// A real refused save: kd.ini's folder would be where a file is.
TEST(SetupMessages, TheErrorOfARefusedSaveIsOneWithItsOwnReason) {
    TempFolder root;
    WriteTextFile(root / "kelvadro", "x");
    const std::string path = root / "kelvadro/kd.ini";
    const int error = SaveChoices(path, SetupChoices{1, 4, true, true});
    ASSERT_EQ(ENOTDIR, error);
    EXPECT_EQ("Unable to write to " + path + ": a part of the path is not a folder.",
              SettingsNotSavedMessage(path, error, Language::English));
}

}  // namespace
