// Starting the game from the launcher on Windows; see game_launch.h.
//
// CreateProcessW with the command line "Kelvadro.exe " and the five
// characters, no shell: the game's runtime cuts the ParameterString from
// that line. Without an application name the system looks the program up
// the way the old WinExec did, the launcher's own folder first, so a game
// beside the launcher is the one started. The game inherits the working
// folder (where its pictures and sounds are) and none of the launcher's
// handles; the launcher closes its handles to it at once and never waits.
#include "launcher/game_launch.h"

#include <windows.h>

#include <vector>

#include "platform/win32/utf16.h"

const char kGameProgramName[] = "Kelvadro.exe";

std::string LauncherFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::string();
        if (n < buffer.size()) {
            std::wstring path(buffer.data(), n);
            size_t slash = path.find_last_of(L"\\/");
            return slash == std::wstring::npos ? std::string() : Utf8(path.substr(0, slash));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string GameBesideLauncher(const std::string& launcherFolder) {
    if (launcherFolder.empty()) return std::string();
    std::string path = launcherFolder + "\\" + kGameProgramName;
    DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::string();
    return path;
}

namespace {

// One argument quoted by the rule CommandLineToArgvW reads back: in quotes,
// a quote escaped with a backslash, and the backslashes before a quote or
// the closing quote doubled.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

bool StartGameLine(const std::string& launcherFolder, std::wstring commandLine) {
    const std::wstring beside = Utf16(GameBesideLauncher(launcherFolder));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(beside.empty() ? nullptr : beside.c_str(), &commandLine[0], nullptr,
                        nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace

bool StartGame(const std::string& launcherFolder, const std::string& parameterString) {
    return StartGameLine(launcherFolder, Utf16(std::string(kGameProgramName) + " " + parameterString));
}

namespace {

// The game with an option, a fall file quoted by the system's rule, and the
// ParameterString.
bool StartGameOnFall(const std::string& launcherFolder, const char* option, const std::string& fallFile,
                     const std::string& parameterString) {
    return StartGameLine(launcherFolder, Utf16(std::string(kGameProgramName) + " " + option + " ") +
                                             Quoted(Utf16(fallFile)) + L" " + Utf16(parameterString));
}

}  // namespace

bool StartGameWatching(const std::string& launcherFolder, const std::string& fallFile,
                       const std::string& parameterString) {
    return StartGameOnFall(launcherFolder, "--watch", fallFile, parameterString);
}

bool StartGameRacing(const std::string& launcherFolder, const std::string& fallFile,
                     const std::string& parameterString) {
    return StartGameOnFall(launcherFolder, "--race", fallFile, parameterString);
}

bool StartGameToday(const std::string& launcherFolder, const std::string& parameterString) {
    return StartGameLine(launcherFolder, Utf16(std::string(kGameProgramName) + " --today " + parameterString));
}
