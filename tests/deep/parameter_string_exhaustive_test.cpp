// The ParameterString, every byte value in every position of every length
// from 0 to 16, through the game's own entry code: the command line is cut as
// the runtime cuts it and WinMain runs on the recording fake (the world set up
// on a Mesa context when the string is accepted). A sample of the same table
// goes through the real Kelvadro program.
//
// What each run must give comes from a model written from the string's rules
// alone: blanks after the program's name are skipped, exactly five bytes,
// six screen sizes, room for 64 bottles with 0 meaning 4.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shell/game_app.h"
#include "game/shell/start_up.h"
#include "platform/fake/platform_fake.h"
#include "tests/support/temp_folder.h"
#include "tools/screenshot/offscreen_gl.h"

extern char** environ;

namespace {

const char kRefusal[] = "Chybné parametry programu - spusťte KDSetup.exe";
const int kScreen[6][2] = {{800, 600}, {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}};

struct Verdict {
    bool accepted;
    LaunchParams params;
    int bottles;
};

// The runtime's rule for what follows the program's name: bytes 1 to 32 are
// skipped, a zero byte ends the line.
std::string ModelParameterString(const std::string& tail) {
    std::string text = tail.substr(0, tail.find('\0'));
    size_t skip = 0;
    while (skip < text.size() && static_cast<unsigned char>(text[skip]) <= ' ') ++skip;
    return text.substr(skip);
}

Verdict ModelVerdict(const std::string& text) {
    Verdict v{false, {}, 0};
    if (text.size() != 5) return v;
    auto byte = [&](int i) { return static_cast<int>(static_cast<signed char>(text[i])); };
    v.params = {byte(0) - '0', text[1] == 'H' ? 72 : 84, text[2] == 'N' ? 0 : 1, byte(3) - 'A',
                text[4] == 'N' ? 0 : 1};
    v.bottles = v.params.bottleNumber == 0 ? 4 : v.params.bottleNumber;
    v.accepted = v.params.resolutionIndex >= 0 && v.params.resolutionIndex <= 5 && v.bottles >= 1 &&
                 v.bottles <= 64;
    return v;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char part[4];
    for (unsigned char c : bytes) {
        std::snprintf(part, sizeof part, "%02x ", c);
        out += part;
    }
    return out.empty() ? "(empty)" : out;
}

// Every tail of the table: a base string of the length with one byte set.
// The base is the launcher's default string, repeated, so that length 5 is
// accepted until the byte changes it.
template <typename Visit>
void ForEveryTail(Visit visit) {
    const std::string pattern = "2_AFA2_AFA2_AFA2_";
    visit(std::string());
    for (size_t length = 1; length <= 16; ++length) {
        for (size_t position = 0; position < length; ++position) {
            for (int value = 0; value < 256; ++value) {
                std::string tail = pattern.substr(0, length);
                tail[position] = static_cast<char>(value);
                visit(tail);
            }
        }
    }
}

class ParameterStringTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Open(640, 480)) << gl.Error();
        // No pictures here: each start reports them missing and goes on.
        ASSERT_TRUE(folder.Made() && inFolder.Entered());
    }

    // Runs one command line through the entry code; returns what was wrong, or "".
    std::string RunOne(const std::string& tail) {
        FakeReset();
        gameApp = GameApp();
        launchParams = LaunchParams{};
        const std::string commandLine = "Kelvadro " + tail;
        const int exitCode = WinMain(CutParameterString(commandLine.c_str()));
        const Verdict model = ModelVerdict(ModelParameterString(tail));
        const FakePlatform& fake = Fake();
        const int wanted = model.accepted ? 0 : 1;
        if (exitCode != wanted)
            return "exit code " + std::to_string(exitCode) + ", expected " + std::to_string(wanted);
        if (!model.accepted) {
            if (fake.calls.size() != 1 || fake.errorBoxes.size() != 1 ||
                fake.errorBoxes[0].text != kRefusal || fake.errorBoxes[0].caption != "Chyba")
                return "refused without exactly the one message box, or with other calls";
            return "";
        }
        for (const FakeErrorBox& box : fake.errorBoxes)
            if (box.text == kRefusal) return "accepted, yet the refusal was shown";
        const LaunchParams& got = gameApp.settings;
        if (got.resolutionIndex != model.params.resolutionIndex || got.depthCode != model.params.depthCode ||
            got.effects != model.params.effects || got.bottleNumber != model.params.bottleNumber ||
            got.sound != model.params.sound)
            return "the game kept other settings than the string says";
        if (gameApp.world.bottleCount != model.bottles)
            return "the game set up " + std::to_string(gameApp.world.bottleCount) + " bottles, expected " +
                   std::to_string(model.bottles);
        if (fake.modeChanges.empty() ||
            fake.modeChanges[0].pelsWidth != static_cast<uint32_t>(kScreen[model.params.resolutionIndex][0]) ||
            fake.modeChanges[0].pelsHeight != static_cast<uint32_t>(kScreen[model.params.resolutionIndex][1]))
            return "the display was not switched to the string's resolution";
        return "";
    }

    OffscreenGl gl;
    TempFolder folder{"deep-params"};
    ScopedChdir inFolder{folder.Path()};
};

TEST_F(ParameterStringTable, EveryByteInEveryPositionOfEveryLengthUpToSixteen) {
    int runs = 0, accepted = 0;
    std::vector<std::string> wrong;
    ForEveryTail([&](const std::string& tail) {
        ++runs;
        if (ModelVerdict(ModelParameterString(tail)).accepted) ++accepted;
        const std::string problem = RunOne(tail);
        if (!problem.empty()) wrong.push_back("tail " + Hex(tail) + ": " + problem);
    });
    EXPECT_EQ(runs, 1 + 256 * 136);
    // Counted by hand from the rules: at length 5, six resolution digits, 255
    // non-zero bytes in each flag position, 'A' to 127 for the bottles (a byte
    // above 127 is negative); and the eleven longer tails that a zero byte in
    // position 5 cuts back to the default string.
    EXPECT_EQ(accepted, 6 + 255 + 255 + 63 + 255 + 11);
    for (size_t i = 0; i < wrong.size() && i < 20; ++i) ADD_FAILURE() << wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << runs << " command lines went wrong";
    std::printf("%d command lines, %d accepted, %zu wrong\n", runs, accepted, wrong.size());
}

#ifdef KD_GAME_PROGRAM
// The real program, without a display: a refused string ends with its
// message on standard error and exit code 1; an accepted one gets as far as
// opening the display, which fails, and ends with 0.
struct ProgramRun {
    int exitCode;
    std::string errors;
};

ProgramRun RunProgram(const std::string& argument, const std::string& errorFile) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                    "ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string program = KD_GAME_PROGRAM, arg = argument;
    char* argv[] = {&program[0], &arg[0], nullptr};
    pid_t pid = 0;
    ProgramRun run{-1, ""};
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    if (FILE* f = std::fopen(errorFile.c_str(), "rb")) {
        char buffer[4096];
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        run.errors.assign(buffer, n);
        std::fclose(f);
    }
    return run;
}

TEST(ParameterStringProgram, ASampleOfTheTableThroughTheRealGame) {
    // Per length and position: one byte drawn from a fixed sequence (no zero
    // byte: an argument cannot hold one), and for length 5 the bytes that
    // decide something.
    std::vector<std::string> sample;
    uint32_t state = 12345;
    const std::string pattern = "2_AFA2_AFA2_AFA2_";
    sample.push_back("");
    for (size_t length = 1; length <= 16; ++length) {
        for (size_t position = 0; position < length; ++position) {
            state = state * 214013u + 2531011u;
            std::string tail = pattern.substr(0, length);
            tail[position] = static_cast<char>(1 + (state >> 16) % 255);
            sample.push_back(tail);
        }
    }
    const unsigned char deciding[] = {' ', '\t', '"', '0', '5', '6', '/', 'A', 'H', 'h', 'N', 'n',
                                      0x7F, 0x80, 0xFF};
    for (size_t position = 0; position < 5; ++position) {
        for (unsigned char c : deciding) {
            std::string tail = "2_AFA";
            tail[position] = static_cast<char>(c);
            sample.push_back(tail);
        }
    }
    const std::string errorFile = "/tmp/kd-deep-params-" + std::to_string(getpid()) + ".err";
    int refused = 0;
    for (const std::string& tail : sample) {
        const Verdict model = ModelVerdict(ModelParameterString(tail));
        const ProgramRun run = RunProgram(tail, errorFile);
        if (model.accepted) {
            EXPECT_EQ(run.exitCode, 0) << "tail " << Hex(tail) << "\n" << run.errors;
            EXPECT_EQ(run.errors.find(kRefusal), std::string::npos) << "tail " << Hex(tail);
        } else {
            ++refused;
            EXPECT_EQ(run.exitCode, 1) << "tail " << Hex(tail) << "\n" << run.errors;
            EXPECT_NE(run.errors.find(std::string("Chyba: ") + kRefusal), std::string::npos)
                << "tail " << Hex(tail) << ": " << run.errors;
        }
    }
    unlink(errorFile.c_str());
    std::printf("%zu runs of the real game, %d refused\n", sample.size(), refused);
}
#endif

}  // namespace
