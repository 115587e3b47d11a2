// Shared helpers of the launcher's tests; see test_support.h.
#include "tests/launcher/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

// Gives the tests throwaway folders, small file helpers, and ways to start processes and see what
// became of them. StartProcess and WaitProcess work as a pair on one ChildProcess, while
// RunCommand starts, reads and waits in one call. InstallStandInGame writes a shell script that
// records how it was started, and ReadGameRecords reads those records line by line, so the two
// must change together. Most helpers report failure through their result, as -1 or as something
// empty.
extern char** environ;

// ---------------------------------------------------------------------------
// Files and folders

TempFolder::TempFolder() {
    // mkdtemp writes the final name into this array, so it can't be a string literal. If it fails,
    // path stays empty and the destructor does nothing.
    char pattern[] = "/tmp/kd-launcher-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made ? made : "";
}

static int OpenFolder(const char* path, const struct stat*, int type, struct FTW*) {
    if (type == FTW_D || type == FTW_DNR) chmod(path, 0700);
    return 0;
}

// remove deletes files and empty folders alike. A failure returns nonzero, which ends the walk and
// leaves the rest in place.
static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

TempFolder::~TempFolder() {
    if (path.empty()) return;
    // Folders a test made read-only are opened up first (parents before
    // children), then everything goes, children before parents.
    nftw(path.c_str(), OpenFolder, 16, FTW_PHYS);
    // FTW_PHYS keeps the walk from following links, so a link's target outside the folder is not
    // deleted.
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void WriteTextFile(const std::string& path, const std::string& text, int mode) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Set after writing, since the mode may forbid writing, and by chmod, since the umask would
    // trim a mode given at creation.
    chmod(path.c_str(), static_cast<mode_t>(mode));
}

// A file that is missing or can't be read gives an empty string, the same as an empty file.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// lstat doesn't follow links, so a link whose target is gone still counts as existing.
bool FileExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The names come in the order readdir gives them, unsorted. A folder that can't be opened gives an
// empty list.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

void MakeFolder(const std::string& path, int mode) {
    // The result is ignored on purpose: a folder that already exists is kept and only gets the new
    // mode.
    mkdir(path.c_str(), 0700);
    chmod(path.c_str(), static_cast<mode_t>(mode));
}

// ---------------------------------------------------------------------------
// Processes

std::vector<pid_t> ZombieChildrenOf(pid_t parent) {
    std::vector<pid_t> zombies;
    for (const std::string& name : FolderEntries("/proc")) {
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = ReadTextFile("/proc/" + name + "/stat");
        // The process name stands in parentheses and may itself hold blanks or a closing one, so
        // the fields are counted from the last: "42 (a) b) Z 7" gives state Z and parent 7. A
        // process that ended since the listing gives no text and is skipped.
        size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        if (ppid == parent && state == 'Z') zombies.push_back(std::stoi(name));
    }
    return zombies;
}

// Returns the low eight bits of fn's result, 99 if root's rights couldn't be dropped, or -1 if the
// fork failed or the child died from a signal. Changes fn makes to variables stay in the child.
int RunAsPlayer(const std::function<int()>& fn) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (geteuid() == 0) {
            const uid_t nobody = 65534;
            // The user goes last: once root is given up, the groups can no longer be changed.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(99);
        }
        // _exit skips the exit handlers and buffered output that the child inherited as copies
        // from the test process.
        _exit(fn());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void InstallStandInGame(const std::string& path, const std::string& recordFolder,
                        const std::string& waitForFile) {
    // The record is built as a .part file and then renamed, so a reader never meets half of one,
    // and the process id in its name keeps several runs apart. Both paths are put in single
    // quotes, so they must not contain one.
    std::string script =
        "#!/bin/sh\n"
        "record='" + recordFolder + "/game.'$$\n"
        "{\n"
        "  echo \"$#\"\n"
        "  for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
        "  pwd\n"
        "  echo \"$PPID\"\n"
        "  echo $(ls /proc/$$/fd)\n"
        "  echo \"language=${KELVADRO_LANGUAGE-}\"\n"
        "} > \"$record.part\"\n"
        "mv \"$record.part\" \"$record\"\n";
    if (!waitForFile.empty()) {
        // Gives up after 3000 rounds of 0.02 seconds, about a minute, so a forgotten game doesn't
        // run forever.
        script += "n=0\n"
                  "while [ ! -e '" + waitForFile + "' ] && [ $n -lt 3000 ]; do sleep 0.02; n=$((n+1)); done\n";
    }
    // Added to the finished record, so a record without this line belongs to a game that is still
    // waiting or was stopped.
    script += "echo done >> \"$record\"\n";
    WriteTextFile(path, script, 0755);
}

std::vector<GameRecord> ReadGameRecords(const std::string& recordFolder) {
    std::vector<GameRecord> records;
    for (const std::string& name : FolderEntries(recordFolder)) {
        if (name.rfind("game.", 0) != 0 || name.find(".part") != std::string::npos) continue;
        std::istringstream in(ReadTextFile(recordFolder + "/" + name));
        GameRecord record;
        std::string line;
        std::getline(in, line);
        int count = std::atoi(line.c_str());
        // The count on the first line says where the arguments end. An argument with a line break
        // in it would shift every field after it.
        for (int i = 0; i < count && std::getline(in, line); ++i) record.arguments.push_back(line);
        std::getline(in, record.workingFolder);
        std::getline(in, line);
        record.parent = std::atoi(line.c_str());
        std::getline(in, line);
        std::istringstream fds(line);
        for (int fd; fds >> fd;) record.openFiles.push_back(fd);
        if (std::getline(in, line) && line.rfind("language=", 0) == 0) record.language = line.substr(9);
        record.done = std::getline(in, line) && line == "done";
        records.push_back(record);
    }
    return records;
}

static std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // The name keeps its equals sign, so HOME= replaces HOME but not a longer name that starts
        // the same way.
        std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || x.rfind(name, 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers lead into the strings passed in, which must outlive them and stay unchanged. The
// closing null is what the exec family expects.
static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(&s[0]);
    pointers.push_back(nullptr);
    return pointers;
}

ChildProcess StartProcess(const std::vector<std::string>& argv,
                          const std::vector<std::string>& extraEnvironment,
                          const std::string& workingFolder, const std::string& outputPath) {
    ChildProcess child;
    child.outputPath = outputPath;
    std::vector<std::string> args = argv;
    std::vector<std::string> env = EnvironmentWith(extraEnvironment);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The actions run in this order: output is opened before the change of folder, so a relative
    // outputPath is taken from the caller's folder, and stderr is then joined to it.
    posix_spawn_file_actions_addopen(&files, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&files, workingFolder.c_str());
    if (posix_spawnp(&child.pid, argp[0], &files, nullptr, argp.data(), envp.data()) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return child;
}

// Returns the exit code, -1 for a process that never started or died from a signal, or -2 if time
// ran out and it was killed. The pid is cleared once reaped, so a second call can't wait for or
// kill an unrelated process.
int WaitProcess(ChildProcess& child, double timeoutSeconds) {
    if (child.pid <= 0) return -1;
    int status = 0;
    bool ended = WaitFor([&] { return waitpid(child.pid, &status, WNOHANG) == child.pid; },
                         timeoutSeconds);
    if (!ended) {
        kill(child.pid, SIGKILL);
        // Waits for the killed process too, so that no zombie is left for ZombieChildrenOf to
        // find.
        waitpid(child.pid, &status, 0);
        child.pid = -1;
        return -2;
    }
    child.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunCommand(const std::vector<std::string>& argv, std::string* output) {
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made as its stdout
    // doesn't inherit the flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> args = argv;
    std::vector<char*> argp = Pointers(args);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeFds[1], 1);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, argp[0], &files, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // The parent's write end must be closed before reading, or the read would never see the end of
    // the output.
    close(pipeFds[1]);
    std::string text;
    char buffer[1024];
    ssize_t n;
    // Everything is read before the wait: a child with more output than the pipe holds would
    // block, and waiting for it first would never end.
    while (spawned == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (output) *output = text;
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
