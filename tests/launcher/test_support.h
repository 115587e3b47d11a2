// What the launcher's tests share: temporary folders, files, child processes
// and a stand-in game that records how it was started. Nothing here needs X
// or the dialog toolkit (tests/support/x_helper.h has the X helpers).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/wait_for.h"

// A fresh folder under /tmp, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

void WriteTextFile(const std::string& path, const std::string& text, int mode = 0644);
std::string ReadTextFile(const std::string& path);  // empty when missing
bool FileExists(const std::string& path);
std::vector<std::string> FolderEntries(const std::string& folder);
void MakeFolder(const std::string& path, int mode = 0755);


// The zombie processes whose parent is pid.
std::vector<pid_t> ZombieChildrenOf(pid_t pid);

// Runs fn in a child process, as an unprivileged user when the tests run as
// root (so permission checks apply), and returns its exit code (-1 if it did
// not exit normally).
int RunAsPlayer(const std::function<int()>& fn);

// A stand-in for the game: a shell script that writes one record per start
// into recordFolder ("game.<pid>"): the argument count, each argument on its
// own line, the working directory, the parent's pid and the numbers of the
// open file descriptors, then "done". When
// waitForFile is given, it writes everything but "done" first and waits (up
// to a minute, long past any test's wait for it) for that file to exist.
void InstallStandInGame(const std::string& path, const std::string& recordFolder,
                        const std::string& waitForFile = "");

struct GameRecord {
    std::vector<std::string> arguments;
    std::string workingFolder;
    pid_t parent = 0;
    std::vector<int> openFiles;
    std::string language;  // KELVADRO_LANGUAGE as the game got it
    bool done = false;
};
std::vector<GameRecord> ReadGameRecords(const std::string& recordFolder);

// A child process with its own environment and working folder.
struct ChildProcess {
    pid_t pid = -1;
    std::string outputPath;  // stdout and stderr go here
};
ChildProcess StartProcess(const std::vector<std::string>& argv,
                          const std::vector<std::string>& extraEnvironment,
                          const std::string& workingFolder, const std::string& outputPath);
// The exit code, -1 when killed by a signal, -2 on timeout (then it is killed).
int WaitProcess(ChildProcess& child, double timeoutSeconds);

// Runs a command to its end and returns its exit code; its standard output
// goes into output when given.
int RunCommand(const std::vector<std::string>& argv, std::string* output = nullptr);
