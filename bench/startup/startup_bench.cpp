// kd_bench_startup: how long the game takes from exec to its first swapped
// frame, and its peak memory by then, beside a bare SDL2 program that opens
// a GL window and swaps once, measured in the same run on the same X server.
// The swap is seen by a preloaded probe; runs alternate between the two.
// Without DISPLAY it starts its own Xorg dummy server (tests/e2e/xserver.sh).
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 7;
// What the game may cost beyond the bare start: it also switches the display
// mode, reads six pictures and builds their mipmaps, and sets up the world.
constexpr double kExtraSecondsAllowed = 1.0;
constexpr long kExtraMemoryAllowedKb = 96 * 1024;

struct Sample {
    double seconds;
    long peakKb;
};

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// One start of the program; false when it never swapped or did not end well.
bool Measure(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
             Sample* sample) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("LD_PRELOAD=" + std::string(KD_SWAP_PROBE));
    env.push_back("KD_PROBE_FD=" + std::to_string(fds[1]));
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = {program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]);  // keeps it open across exec
    pid_t pid = 0;
    const long long start = NowNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    pollfd waitFor{fds[0], POLLIN, 0};
    char line[96] = {};
    bool ok = poll(&waitFor, 1, 30000) == 1 && read(fds[0], line, sizeof line - 1) > 0;
    close(fds[0]);
    long long swapNs = 0;
    long peakKb = 0;
    ok = ok && std::sscanf(line, "%lld %ld", &swapNs, &peakKb) == 2;
    if (!ok) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    *sample = Sample{static_cast<double>(swapNs - start) / 1e9, peakKb};
    return ok;
}

Sample Median(std::vector<Sample> samples) {
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.seconds < b.seconds; });
    Sample m = samples[samples.size() / 2];
    long peak = 0;
    for (const Sample& s : samples) peak = std::max(peak, s.peakKb);
    m.peakKb = peak;
    return m;
}

}  // namespace

int main() {
    std::string display;
    if (!std::getenv("DISPLAY")) {
        display = RunCommand(std::string("bash ") + KD_XSERVER_SCRIPT + " start");
        if (display.empty() || display[0] != ':') {
            std::fprintf(stderr, "kd_bench_startup: no X server to measure on\n");
            return 1;
        }
        setenv("DISPLAY", display.c_str(), 1);
    }
    std::vector<Sample> game, bare;
    bool ok = true;
    for (int i = 0; i < kRuns && ok; ++i) {
        Sample s{};
        ok = Measure(KD_RUN_DIR "/Kelvadro", KD_RUN_DIR, {"2_AFA"}, &s);
        if (ok) game.push_back(s);
        ok = ok && Measure(KD_BARE_GL, "/tmp", {}, &s);
        if (ok) bare.push_back(s);
    }
    if (!display.empty()) RunCommand(std::string("bash ") + KD_XSERVER_SCRIPT + " stop " + display);
    if (!ok) {
        std::fprintf(stderr, "kd_bench_startup: a start never reached its first swapped frame\n");
        return 1;
    }
    const Sample g = Median(game);
    const Sample b = Median(bare);
    std::printf("startup (median of %d, peak memory the highest seen)\n", kRuns);
    std::printf("  %-28s %8.1f ms %8ld KiB\n", "Kelvadro 2_AFA", g.seconds * 1000.0, g.peakKb);
    std::printf("  %-28s %8.1f ms %8ld KiB\n", "bare SDL2 GL window + swap", b.seconds * 1000.0, b.peakKb);
    std::printf("  %-28s %8.2f x    %+8ld KiB\n", "game / bare", g.seconds / b.seconds, g.peakKb - b.peakKb);
    bool withinTarget = true;
    if (g.seconds > b.seconds + kExtraSecondsAllowed) {
        std::printf("  OVER TARGET: more than %.1f s beyond the bare start\n", kExtraSecondsAllowed);
        withinTarget = false;
    }
    if (g.peakKb > b.peakKb + kExtraMemoryAllowedKb) {
        std::printf("  OVER TARGET: more than %ld KiB beyond the bare start\n", kExtraMemoryAllowedKb);
        withinTarget = false;
    }
    return withinTarget ? 0 : 1;
}
