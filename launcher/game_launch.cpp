// Starting the game; see game_launch.h.
#include "launcher/game_launch.h"

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

const char kGameProgramName[] = "Kelvadro";

std::string LauncherFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string GameBesideLauncher(const std::string& launcherFolder) {
    if (launcherFolder.empty()) return std::string();
    std::string path = launcherFolder + "/" + kGameProgramName;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
    if (access(path.c_str(), X_OK) != 0) return std::string();
    return path;
}

namespace {

// Everything posix_spawn needs, made before the fork so the middle process
// only spawns and exits.
struct SpawnSetup {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;

    SpawnSetup() {
        posix_spawn_file_actions_init(&files);
        // The game gets standard input, output and error and nothing else of
        // ours (the X connection, say).
        posix_spawn_file_actions_addclosefrom_np(&files, 3);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
    }
};

[[noreturn]] void SpawnAndExit(const std::string& besideLauncher, char* const argv[],
                               SpawnSetup& setup) {
    pid_t game = 0;
    int error = besideLauncher.empty()
                    ? posix_spawnp(&game, kGameProgramName, &setup.files, &setup.attributes,
                                   argv, environ)
                    : posix_spawn(&game, besideLauncher.c_str(), &setup.files, &setup.attributes,
                                  argv, environ);
    _exit(error == 0 ? 0 : 1);
}

// Starts the game with these arguments after its name.
bool StartGameWith(const std::string& launcherFolder, std::vector<std::string> arguments) {
    const std::string beside = GameBesideLauncher(launcherFolder);
    arguments.insert(arguments.begin(), kGameProgramName);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    SpawnSetup setup;

    pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) SpawnAndExit(beside, argv.data(), setup);

    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool StartGame(const std::string& launcherFolder, const std::string& parameterString) {
    return StartGameWith(launcherFolder, {parameterString});
}

bool StartGameWatching(const std::string& launcherFolder, const std::string& fallFile,
                       const std::string& parameterString) {
    return StartGameWith(launcherFolder, {"--watch", fallFile, parameterString});
}

bool StartGameRacing(const std::string& launcherFolder, const std::string& fallFile,
                     const std::string& parameterString) {
    return StartGameWith(launcherFolder, {"--race", fallFile, parameterString});
}

bool StartGameToday(const std::string& launcherFolder, const std::string& parameterString) {
    return StartGameWith(launcherFolder, {"--today", parameterString});
}
