// Fuzz target: the game's command line, through the game's own entry code.
//
// The input is a command line up to its first zero byte, cut and handed to
// WinMain as the runtime would; the same bytes split at their zero bytes are
// also an argument vector, joined the way the Linux entry point joins it.
// WinMain runs on the recording fake with the window class refused, so each
// run ends right after the string is judged. What must hold is checked
// against a model written from the string's rules alone: where the cut ends,
// which strings are refused (length, and values the tables cannot play), the
// message and exit code of a refusal, and the five fields of an accepted one.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/shell/start_up.h"
#include "platform/fake/platform_fake.h"

namespace {

// The rule of the runtime's start-up code: the program's name is a quoted
// string or a run of bytes above the blank, and every byte from 1 to 32 after
// it is skipped.
size_t ModelCut(const std::string& line) {
    size_t i = 0;
    if (!line.empty() && line[0] == '"') {
        i = line.find('"', 1);
        i = i == std::string::npos ? line.size() : i + 1;
    } else {
        while (i < line.size() && static_cast<unsigned char>(line[i]) > ' ') ++i;
    }
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ') ++i;
    return i;
}

struct ModelResult {
    bool accepted;
    LaunchParams params;
};

int SignedByte(char c) { return static_cast<signed char>(c); }

ModelResult ModelJudge(const std::string& text) {
    ModelResult result{false, {}};
    if (text.size() != 5) return result;
    LaunchParams& p = result.params;
    p.resolutionIndex = SignedByte(text[0]) - '0';
    p.depthCode = text[1] == 'H' ? 72 : 84;
    p.effects = text[2] == 'N' ? 0 : 1;
    p.bottleNumber = SignedByte(text[3]) - 'A';
    p.sound = text[4] == 'N' ? 0 : 1;
    const int bottles = p.bottleNumber == 0 ? 4 : p.bottleNumber;
    // Six screen sizes; room for 64 bottles, the player's included.
    result.accepted = p.resolutionIndex >= 0 && p.resolutionIndex <= 5 && bottles >= 1 && bottles <= 64;
    return result;
}

bool SameParams(const LaunchParams& a, const LaunchParams& b) {
    return a.resolutionIndex == b.resolutionIndex && a.depthCode == b.depthCode &&
           a.effects == b.effects && a.bottleNumber == b.bottleNumber && a.sound == b.sound;
}

void CheckWinMain(const std::string& parameterString) {
    FakeReset();
    Fake().registerClassFails = true;
    launchParams = LaunchParams{};
    const int exitCode = WinMain(parameterString.c_str());
    const ModelResult model = ModelJudge(parameterString);
    const FakePlatform& fake = Fake();
    if (!model.accepted) {
        KD_FUZZ_CHECK(exitCode == 1, "refused string gave exit code %d", exitCode);
        KD_FUZZ_CHECK(fake.errorBoxes.size() == 1 && fake.calls.size() == 1,
                      "a refusal made %zu calls", fake.calls.size());
        KD_FUZZ_CHECK(fake.errorBoxes[0].text == "Chybné parametry programu - spusťte KDSetup.exe" &&
                          fake.errorBoxes[0].caption == "Chyba",
                      "refusal text '%s'", fake.errorBoxes[0].text.c_str());
        return;
    }
    KD_FUZZ_CHECK(exitCode == 0, "accepted string gave exit code %d", exitCode);
    KD_FUZZ_CHECK(fake.errorBoxes.empty(), "accepted string showed '%s'", fake.errorBoxes[0].text.c_str());
    KD_FUZZ_CHECK(fake.calls.size() == 1 && fake.calls[0] == "RegisterWindowClass MainWndClass",
                  "accepted string: %zu calls, first '%s'", fake.calls.size(),
                  fake.calls.empty() ? "" : fake.calls[0].c_str());
    KD_FUZZ_CHECK(SameParams(launchParams, model.params), "fields differ from the model");
}

// The Linux entry point: argv joined into the line the runtime would have had.
void CheckArgumentVector(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) pieces.emplace_back();
        else pieces.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv;
    for (const std::string& piece : pieces) argv.push_back(piece.c_str());
    const std::string line = CommandLineFromArgs(static_cast<int>(argv.size()), argv.data());
    const char* cut = CutParameterString(line.c_str());

    // A program name without quotes or control bytes is always skipped
    // whole, so the string is exactly the arguments joined by blanks, less
    // the blanks in front.
    const std::string& name = pieces[0];
    bool plainName = true;
    for (char c : name) plainName = plainName && c != '"' && (static_cast<unsigned char>(c) > ' ' || c == ' ' || c == '\t');
    if (!plainName) return;
    std::string joined;
    for (size_t i = 1; i < pieces.size(); ++i) joined += (i > 1 ? " " : "") + pieces[i];
    size_t skip = 0;
    while (skip < joined.size() && static_cast<unsigned char>(joined[skip]) <= ' ') ++skip;
    KD_FUZZ_CHECK(joined.compare(skip, std::string::npos, cut) == 0, "argv cut to '%s'", cut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    const char* cut = CutParameterString(line.c_str());
    KD_FUZZ_CHECK(cut >= line.c_str() && cut <= line.c_str() + line.size(), "cut outside the line");
    const size_t at = static_cast<size_t>(cut - line.c_str());
    KD_FUZZ_CHECK(at == ModelCut(line), "cut after %zu bytes, expected %zu", at, ModelCut(line));
    CheckWinMain(cut);
    CheckArgumentVector(data, size);
    return 0;
}
