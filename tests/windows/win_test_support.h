// What the Windows tests share: temporary folders, files, stand-in game
// records and processes, all through the wide-character calls with UTF-8
// names, as the programs under test use them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A fresh folder in the system's temporary folder (its name with a Czech
// letter, so every path the tests hand the programs is beyond ASCII), removed
// with everything in it at the end.
class WinTempFolder {
public:
    WinTempFolder();
    ~WinTempFolder();
    WinTempFolder(const WinTempFolder&) = delete;
    WinTempFolder& operator=(const WinTempFolder&) = delete;
    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "\\" + name; }

private:
    std::string path;
};

std::string ReadFileText(const std::string& path);  // empty when missing
void WriteFileText(const std::string& path, const std::string& text);
bool PathExists(const std::string& path);
std::vector<std::string> FolderNames(const std::string& folder);  // sorted, without . and ..
bool CopyOneFile(const std::string& from, const std::string& to);

// The folder of this test program, and the build's files found from it.
std::string TestProgramFolder();
std::string StandInGamePath();  // kd_win_stand_in.exe beside this program
std::string SetupProgramPath();  // KDSetup.exe in the run folder

bool WaitUntil(const std::function<bool()>& done, double seconds);

// The text's size in the control's own font (WM_GETFONT): on one line, or
// wrapped at `wrap` pixels as a static control wraps it.
SIZE TextSize(HWND control, const std::wstring& text, int wrap = 0);
// The height of a line in the control's own font.
int LineHeight(HWND control);

struct StandInRecord {
    std::string parameterString;
    std::string commandLine;
    std::string workingFolder;
    int show = -1;
    std::vector<std::string> arguments;  // after the program's name, split by the system's rule
    bool done = false;
};
// The stand-in's records in folder, oldest process first.
std::vector<StandInRecord> ReadStandInRecords(const std::string& folder);

// A process started from a command line, without a shell.
struct WinProcess {
    HANDLE process = nullptr;
    DWORD id = 0;
    DWORD thread = 0;
};
// applicationPath may be empty (then the command line's first word is looked up).
WinProcess StartWinProcess(const std::string& applicationPath, const std::wstring& commandLine,
                           const std::string& workingFolder);
// The exit code; -1 when it did not end in time (it is then ended).
int WaitWinProcess(WinProcess& process, double seconds);
