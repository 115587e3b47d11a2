// kd_golden_fall_check: the golden falls (golden_falls.h) replayed in-process
// by the replay tool's own function and compared byte for byte with their
// files, and the kept falls (kept_falls.h) played and described, on whatever
// platform this is built for: natively, on Windows under Wine, and as
// WebAssembly under node. One line per fall says whether it is
// the same; the exit code is 0 when all are, 1 when any differs or its file
// cannot be read, 2 for a wrong command line.
//
//   kd_golden_fall_check GOLDEN_FOLDER
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden_falls.h"
#include "kept_falls.h"
#include "tools/replay/replay.h"

namespace {

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    *text = whole.str();
    return true;
}

// kelvadro-replay with the fall's arguments and input, its output and exit code.
int Replay(const GoldenFall& fall, std::string* out, std::string* err) {
    std::vector<std::string> words{"kelvadro-replay"};
    std::istringstream split(fall.args);
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::istringstream steps(fall.input);
    std::ostringstream printed, refused;
    const int code = ReplayFall(static_cast<int>(argv.size()), argv.data(), steps, printed, refused);
    *out = printed.str();
    *err = refused.str();
    return code;
}

// Prints the fall's verdict; true when it is the same.
bool CheckFall(const std::string& folder, const GoldenFall& fall) {
    std::string golden, out, err;
    const std::string path = GoldenPath(folder, fall.name);
    if (!ReadFile(path, &golden)) {
        std::printf("%s: cannot read %s\n", fall.name, path.c_str());
        return false;
    }
    if (const int code = Replay(fall, &out, &err)) {
        std::printf("%s: kelvadro-replay %s ended with code %d: %s\n", fall.name, fall.args.c_str(), code, err.c_str());
        return false;
    }
    const std::string difference = GoldenDifference(golden, out);
    if (difference.empty()) {
        std::printf("%s: the same, %zu bytes\n", fall.name, out.size());
        return true;
    }
    std::printf("%s: DIFFERS (kelvadro-replay %s): %s\n", fall.name, fall.args.c_str(), difference.c_str());
    return false;
}

// The kept falls, each played and described; the lines must be the golden
// ones, and each must end as it was recorded.
int CheckKeptFalls(const std::string& folder) {
    std::string golden;
    const std::string goldenPath = GoldenPath(folder, "kept_falls");
    if (!ReadFile(goldenPath, &golden)) {
        std::printf("kept falls: cannot read %s\n", goldenPath.c_str());
        return 1;
    }
    std::string lines;
    int differ = 0;
    for (const std::string& name : KeptFallNames()) {
        FallRecord fall;
        std::string problem;
        const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + "kept/" + name;
        const std::string line = ReadKeptFall(path, &fall, &problem) ? KeptFallLine(fall) : problem;
        lines += name + ": " + line + "\n";
        std::printf("%s: %s\n", name.c_str(), line.c_str());
        if (line.find(": as recorded") == std::string::npos) ++differ;
    }
    const std::string difference = GoldenDifference(golden, lines);
    if (!difference.empty()) {
        std::printf("kept falls: DIFFER from %s: %s\n", goldenPath.c_str(), difference.c_str());
        ++differ;
    }
    return differ;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_golden_fall_check GOLDEN_FOLDER\n");
        return 2;
    }
    int differ = 0;
    const std::vector<GoldenFall> falls = GoldenFalls();
    for (const GoldenFall& fall : falls) differ += CheckFall(argv[1], fall) ? 0 : 1;
    std::printf("%d of %zu golden falls the same\n", static_cast<int>(falls.size()) - differ, falls.size());
    const int keptDiffer = CheckKeptFalls(argv[1]);
    std::printf("kept falls: %s\n", keptDiffer ? "DIFFER" : "the same, each as recorded");
    return differ == 0 && keptDiffer == 0 ? 0 : 1;
}
