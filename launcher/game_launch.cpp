// Starting the game; see game_launch.h.
#include "launcher/game_launch.h"

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launcher/desktop_mode.h"
#include "launcher/game_files.h"

// Finds the game and starts it through two processes. StartGame settles the path, the arguments
// and the spawn settings first, then forks; the middle process spawns the game and reports success
// only through its exit status, which StartGame collects and turns into its result. An empty
// string from either path function means "not found" and leads to the search on PATH.
extern char** environ;

const char kGameProgramName[] = "Kelvadro";

std::string LauncherFolder() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the length n marks the end of the path.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // A program directly in the root has its slash at 0; substr would give an empty string, which
    // means unknown.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string GameBesideLauncher(const std::string& launcherFolder) {
    if (launcherFolder.empty()) return std::string();
    std::string path = launcherFolder + "/" + kGameProgramName;
    struct stat st;
    // Folders usually pass the X_OK test too, so only a regular file counts.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
    if (access(path.c_str(), X_OK) != 0) return std::string();
    return path;
}

std::string GameFilesFolder(const std::string& launcherFolder) {
    return FirstFolderWithGameFiles(launcherFolder, '/',
                                    [](const std::string& path) { return access(path.c_str(), R_OK) == 0; });
}

namespace {

// The watcher ignores what a terminal or a session sends the whole group
// (it ends when the game ends); the game gets those signals' default
// actions back, and its own handlers if it has any.
constexpr int kWatcherIgnores[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// Everything posix_spawn needs, made before the fork so the watcher only
// keeps the mode, spawns and waits.
struct SpawnSetup {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;

    explicit SpawnSetup(const std::string& folder) {
        posix_spawn_file_actions_init(&files);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
        // The game gets standard input, output and error and nothing else of
        // ours (the X connection, say).
        posix_spawn_file_actions_addclosefrom_np(&files, 3);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int number : kWatcherIgnores) sigaddset(&defaults, number);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
    }
};

// What the watcher ends with: the game's exit code, or 128 and the number
// of the signal that ended it, as a shell tells it.
int WatcherExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

// The watcher: a copy of the dialog that holds nothing of it (none of its
// files, the X connection included, so a dialog that closes goes at once),
// keeps the desktop's mode, starts the game as its own child, says through
// `report` whether it started, waits for it, and sets the desktop's mode
// back if the game left it otherwise (killed, or crashed before it could).
[[noreturn]] void WatchGame(const std::string& besideLauncher, char* const argv[], SpawnSetup& setup,
                            int report) {
    close_range(3, static_cast<unsigned>(report) - 1, 0);
    close_range(static_cast<unsigned>(report) + 1, ~0U, 0);
    for (int number : kWatcherIgnores) signal(number, SIG_IGN);
    prctl(PR_SET_NAME, "KDSetup-watch", 0, 0, 0);
    KeptDesktopMode desktop;
    const bool kept = KeepDesktopMode(&desktop);
    pid_t game = 0;
    int error = besideLauncher.empty()
                    ? posix_spawnp(&game, kGameProgramName, &setup.files, &setup.attributes, argv, environ)
                    : posix_spawn(&game, besideLauncher.c_str(), &setup.files, &setup.attributes, argv,
                                  environ);
    const char started = error == 0 ? 1 : 0;
    ssize_t written = write(report, &started, 1);
    (void)written;  // a dialog that no longer listens changes nothing here
    close(report);
    if (error != 0) _exit(127);
    int status = 0;
    while (waitpid(game, &status, 0) < 0) {
        if (errno != EINTR) _exit(1);
    }
    if (kept) RestoreDesktopMode(desktop);
    _exit(WatcherExitCode(status));
}

// A fall's file named relative to the dialog's folder, made absolute where
// the game runs in another folder (gameFolder, GameFilesFolder's).
std::string FallFileForGame(const std::string& gameFolder, const std::string& path) {
    if (path.empty() || path[0] == '/' || gameFolder.empty()) return path;
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

// Starts the game with these arguments after its name. The middle process
// only makes the watcher and exits, so the watcher is no child of the
// dialog either, and the dialog never waits for the game.
bool StartGameWith(const std::string& launcherFolder, const std::string& gameFolder,
                   std::vector<std::string> arguments) {
    const std::string beside = GameBesideLauncher(launcherFolder);
    arguments.insert(arguments.begin(), kGameProgramName);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    SpawnSetup setup(gameFolder);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    pid_t middle = fork();
    if (middle < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (middle == 0) {
        close(report[0]);
        pid_t watcher = fork();
        if (watcher == 0) WatchGame(beside, argv.data(), setup, report[1]);
        _exit(watcher < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    char started = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &started, 1);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return got == 1 && started == 1;
}

}  // namespace

bool StartGame(const std::string& launcherFolder, const std::string& parameterString) {
    return StartGameWith(launcherFolder, GameFilesFolder(launcherFolder), {parameterString});
}

bool StartGameWatching(const std::string& launcherFolder, const std::string& fallFile,
                       const std::string& parameterString) {
    const std::string folder = GameFilesFolder(launcherFolder);
    return StartGameWith(launcherFolder, folder, {"--watch", FallFileForGame(folder, fallFile), parameterString});
}

bool StartGameRacing(const std::string& launcherFolder, const std::string& fallFile,
                     const std::string& parameterString) {
    const std::string folder = GameFilesFolder(launcherFolder);
    return StartGameWith(launcherFolder, folder, {"--race", FallFileForGame(folder, fallFile), parameterString});
}

bool StartGameToday(const std::string& launcherFolder, const std::string& parameterString) {
    return StartGameWith(launcherFolder, GameFilesFolder(launcherFolder), {"--today", parameterString});
}
