// The shelf of kept falls: which stay, in what order they are listed, their
// names, and keeping one in a real folder, where a damaged file is listed and
// left alone and a folder that cannot be written loses nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>

#include "falls/fall_folder.h"
#include "falls/fall_shelf.h"
#include "tests/falls/fall_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

ShelfFall Kept(const char* name, int64_t date, int bottles, int tanks, bool escaped = false) {
    ShelfFall fall;
    fall.name = name;
    fall.header.date = date;
    fall.header.bottles = bottles;
    fall.header.tanksCollected = tanks;
    fall.header.escaped = escaped;
    return fall;
}

TEST(FallShelf, ListsTheBestFirst) {
    std::vector<ShelfFall> falls = {
        Kept("old-7", 100, 5, 7),       Kept("new-7", 200, 5, 7),   Kept("escaped-9", 50, 5, 9, true),
        Kept("landed-9", 40, 2, 9),     Kept("none", 300, 5, 0),
    };
    SortBestFirst(&falls);
    std::vector<std::string> order;
    for (const ShelfFall& fall : falls) order.push_back(fall.name);
    EXPECT_EQ(order, (std::vector<std::string>{"landed-9", "escaped-9", "new-7", "old-7", "none"}));
}

TEST(FallShelf, KeepsTheLatestAndTheBestOfEachCrowd) {
    std::vector<ShelfFall> falls;
    // 40 falls with 4 opponents, one tank more each day; 30 with 31
    // opponents, older, a tank fewer each day.
    for (int i = 0; i < 40; ++i)
        falls.push_back(Kept(("four-" + std::to_string(i)).c_str(), 10000 + i * 86400, 5, i % 31));
    for (int i = 0; i < 30; ++i)
        falls.push_back(Kept(("crowd-" + std::to_string(i)).c_str(), 1000 + i, 32, 30 - i));
    const std::vector<bool> keep = FallsToKeep(falls);
    std::set<std::string> kept;
    for (size_t i = 0; i < falls.size(); ++i)
        if (keep[i]) kept.insert(falls[i].name);
    std::set<std::string> expected;
    // The latest 20 are four-20 to four-39; the best ten of the four (30
    // down to 21 tanks, four-30 to four-21) are among them; the best ten of
    // the crowd, 30 down to 21 tanks, are its oldest.
    for (int i = 20; i < 40; ++i) expected.insert("four-" + std::to_string(i));
    for (int i = 0; i < 10; ++i) expected.insert("crowd-" + std::to_string(i));
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(FallsToKeep({}), std::vector<bool>{});
}

// The days' falls stand apart: the best of each day stays, and they
// neither push an ordinary fall out of the latest 20 nor count among a
// crowd's best.
TEST(FallShelf, KeepsTheBestOfEachDayApart) {
    std::vector<ShelfFall> falls;
    for (int i = 0; i < 20; ++i)
        falls.push_back(Kept(("plain-" + std::to_string(i)).c_str(), 1000 + i, 5, 0));
    auto day = [](const char* name, int64_t date, int64_t d, int tanks, bool escaped = false) {
        ShelfFall fall = Kept(name, date, 5, tanks, escaped);
        fall.header.today = true;
        fall.header.day = d;
        return fall;
    };
    // Newer than every plain fall, and better than all of them.
    falls.push_back(day("day1-3", 5000, 1, 3));
    falls.push_back(day("day1-9", 5001, 1, 9));
    falls.push_back(day("day1-9-escaped", 5002, 1, 9, true));
    falls.push_back(day("day2-0", 5003, 2, 0));
    const std::vector<bool> keep = FallsToKeep(falls);
    std::set<std::string> kept;
    for (size_t i = 0; i < falls.size(); ++i)
        if (keep[i]) kept.insert(falls[i].name);
    std::set<std::string> expected = {"day1-9", "day2-0"};
    for (int i = 0; i < 20; ++i) expected.insert("plain-" + std::to_string(i));
    EXPECT_EQ(kept, expected);
    ASSERT_NE(BestOfDay(falls, 1), nullptr);
    EXPECT_EQ(BestOfDay(falls, 1)->name, "day1-9");
    EXPECT_EQ(BestOfDay(falls, 3), nullptr);
}

TEST(FallShelf, NamesAFallByItsDateAndSeed) {
    struct Case {
        int64_t date;
        uint32_t seed;
        const char* name;
    } cases[] = {
        {0, 0, "19700101-000000-00000000.kdfall"},
        {1797600000, 0x1234abcd, "20261218-132000-1234abcd.kdfall"},
        {951782400, 1, "20000229-000000-00000001.kdfall"},  // a leap day
        {-1, 0xffffffff, "19691231-235959-ffffffff.kdfall"},
    };
    for (const Case& c : cases) {
        FallHeader header;
        header.date = c.date;
        header.seed = c.seed;
        EXPECT_EQ(FallFileName(header), c.name);
    }
}

TEST(FallFolder, FollowsTheDataHome) {
    EXPECT_EQ(FallFolderPath("/data", "/home/a"), "/data/kelvadro/falls");
    EXPECT_EQ(FallFolderPath("", "/home/a"), "/home/a/.local/share/kelvadro/falls");
    EXPECT_EQ(FallFolderPath("relative", "/home/a"), "/home/a/.local/share/kelvadro/falls");
    EXPECT_EQ(FallFolderPath(nullptr, "/home/a"), "/home/a/.local/share/kelvadro/falls");
    EXPECT_EQ(FallFolderPath(nullptr, nullptr), "");
}

class FallFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.Made()); }
    std::string Keep(FallRecord fall) {
        std::string name;
        EXPECT_EQ(KeepFallInFolder(folder, fall.header, PackFall(fall), &name), 0);
        return name;
    }
    TempFolder temp{"falls"};
    std::string folder = temp / "data/kelvadro/falls";
};

TEST_F(FallFolderTest, KeepsAFallWholeAndReadsItBack) {
    const FallRecord fall = MadeFall(2000, true);
    const std::string name = Keep(fall);
    EXPECT_EQ(FallFileNames(folder), std::vector<std::string>{name});
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    FallRecord read;
    int systemError = -1;
    ASSERT_EQ(ReadShelfFall(folder, name, &read, &systemError), FallError::None);
    EXPECT_EQ(systemError, 0);
    EXPECT_TRUE(SameFall(fall, read));
    // A second fall of the same second and seed is kept beside it, never over it.
    FallRecord second = MadeFall(10, false);
    std::string again;
    EXPECT_EQ(KeepFallInFolder(folder, second.header, PackFall(second), &again), 0);
    EXPECT_EQ(again, "20261218-132000-1234abcd-2.kdfall");
    ASSERT_EQ(ReadShelfFall(folder, name, &read, &systemError), FallError::None);
    EXPECT_TRUE(SameFall(fall, read)) << "the first fall was written over";
}

TEST_F(FallFolderTest, ListsDamagedFilesAndNeverRemovesThem) {
    // The ten best, long ago; then the latest twenty, with no tanks.
    for (int i = 0; i < kKeepBestPerOpponents; ++i) {
        FallRecord best = MadeFall(10, false, 500 + i);
        best.header.date = 6 + i;
        best.header.tanksCollected = 30;
        Keep(best);
    }
    for (int i = 0; i < kKeepLatest; ++i) {
        FallRecord fall = MadeFall(10, false, 1000 + i);
        fall.header.date = 100 + i;
        fall.header.tanksCollected = 0;
        Keep(fall);
    }
    std::ofstream(folder + "/00-broken.kdfall") << "KDF\1 not deflate";
    std::ofstream(folder + "/notes.txt") << "not a fall";
    // One more pushes the oldest of the twenty out; the damaged file stays.
    FallRecord more = MadeFall(10, false, 7);
    more.header.date = 1000;
    more.header.tanksCollected = 0;
    Keep(more);
    const Shelf shelf = ReadShelf(folder);
    ASSERT_EQ(shelf.damaged.size(), 1u);
    EXPECT_EQ(shelf.damaged[0].name, "00-broken.kdfall");
    EXPECT_EQ(shelf.damaged[0].error, FallError::Damaged);
    EXPECT_EQ(shelf.falls.size(), static_cast<size_t>(kKeepLatest + kKeepBestPerOpponents));
    for (const ShelfFall& fall : shelf.falls) EXPECT_NE(fall.header.seed, 1000u) << "the oldest stayed";
    EXPECT_EQ(shelf.falls.front().header.tanksCollected, 30);
    EXPECT_EQ(access((folder + "/notes.txt").c_str(), F_OK), 0);
}

// A folder the player may not write: as root the keeping is tried by a child
// that has become the user nobody, since root writes anywhere.
TEST_F(FallFolderTest, AFolderThatCannotBeWrittenLosesNothing) {
    const std::string first = Keep(MadeFall(10, false, 1));
    ASSERT_EQ(chmod(temp.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod((temp / "data").c_str(), 0755), 0);
    ASSERT_EQ(chmod((temp / "data/kelvadro").c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder.c_str(), geteuid() == 0 ? 0755 : 0500), 0);
    const FallRecord second = MadeFall(10, false, 2);
    const std::vector<uint8_t> bytes = PackFall(second);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::string name;
        _exit(KeepFallInFolder(folder, second.header, bytes, &name) == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(folder.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "keeping into a folder that cannot be written was not refused";
    EXPECT_EQ(FallFileNames(folder), std::vector<std::string>{first});
    FallRecord read;
    int systemError = 0;
    EXPECT_EQ(ReadShelfFall(folder, first, &read, &systemError), FallError::None);
}

TEST_F(FallFolderTest, AFileInThePlaceOfTheFolderIsAnError) {
    ASSERT_EQ(system(("mkdir -p " + temp.Path() + "/data/kelvadro && touch " + folder).c_str()), 0);
    FallRecord fall = MadeFall(10, false);
    std::string name;
    EXPECT_EQ(KeepFallInFolder(folder, fall.header, PackFall(fall), &name), ENOTDIR);
    EXPECT_TRUE(ReadShelf(folder).falls.empty());
}

}  // namespace
