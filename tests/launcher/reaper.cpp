// kd_launcher_reaper LOG PROGRAM [ARGS...]
//
// Runs PROGRAM as a child subreaper: every process that ends below it, the
// program itself and any orphan handed up to it (a game whose launcher did
// not wait for it), is reaped here and logged as "<pid> <name> exit <code>"
// or "<pid> <name> signal <number>", one line each, as it ends. Exits with
// the program's own code once nothing is left below it. The end-to-end test
// reads the game's exit code from the log, which it could not get otherwise:
// the game is not the test's child, nor the launcher's.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string NameOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name.empty() ? "?" : name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kd_launcher_reaper LOG PROGRAM [ARGS...]\n");
        return 2;
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("kd_launcher_reaper: PR_SET_CHILD_SUBREAPER");
        return 2;
    }
    FILE* log = std::fopen(argv[1], "a");
    if (!log) {
        std::perror(argv[1]);
        return 2;
    }
    pid_t program = fork();
    if (program < 0) return 2;
    if (program == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    int programCode = 2;
    for (;;) {
        siginfo_t info{};
        // Peek first so the name can still be read from /proc.
        if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) {
            if (errno == EINTR) continue;
            break;  // ECHILD: nothing left below us
        }
        const pid_t pid = info.si_pid;
        const std::string name = NameOf(pid);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            std::fprintf(log, "%d %s exit %d\n", pid, name.c_str(), WEXITSTATUS(status));
        } else {
            std::fprintf(log, "%d %s signal %d\n", pid, name.c_str(), WTERMSIG(status));
        }
        std::fflush(log);
        if (pid == program) programCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::fclose(log);
    return programCode;
}
