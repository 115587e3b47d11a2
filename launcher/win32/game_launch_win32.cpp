// Starting the game from the launcher on Windows; see game_launch.h.
//
// CreateProcessW with the command line "Kelvadro.exe " and the five
// characters, no shell: the game's runtime cuts the ParameterString from
// that line. Without an application name the system looks the program up
// the way the old WinExec did, the launcher's own folder first, so a game
// beside the launcher is the one started. The game runs in the launcher's
// folder when that holds its pictures and sounds (a shortcut may start the
// launcher anywhere), else in the launcher's working folder, and inherits
// none of the launcher's handles. The launcher never waits for it: a thread
// of its own keeps the desktop's display mode (the present settings, read
// before the start), waits for the game's end and, if the game left the
// display in another mode (terminated, or crashed past its own last word),
// sets the kept mode back. The thread ends with the launcher.
#include "launcher/game_launch.h"

#include <windows.h>

#include <vector>

#include "launcher/game_files.h"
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

std::string GameFilesFolder(const std::string& launcherFolder) {
    return FirstFolderWithGameFiles(launcherFolder, '\\', [](const std::string& path) {
        const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    });
}

namespace {

// What a watching thread holds: the game's process and the desktop's mode
// from before its start.
struct GameWatch {
    HANDLE process;
    DEVMODEW desktop;
};

bool PresentMode(DEVMODEW* mode) {
    *mode = DEVMODEW{};
    mode->dmSize = sizeof *mode;
    return EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, mode) != 0;
}

bool SameSize(const DEVMODEW& mode, DWORD width, DWORD height) {
    return mode.dmPelsWidth == width && mode.dmPelsHeight == height;
}

// The display is not in the kept mode: by its settings, or by the screen's
// size. Wine answers the settings from what this process last knew, which
// a game that was killed never told it; the screen's size it keeps true.
bool LeftInAnotherMode(const DEVMODEW& kept) {
    DEVMODEW now;
    const DWORD width = static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN));
    const DWORD height = static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN));
    return !SameSize(kept, width, height) || !PresentMode(&now) || !SameSize(kept, now.dmPelsWidth, now.dmPelsHeight) ||
           now.dmBitsPerPel != kept.dmBitsPerPel;
}

DWORD WINAPI WatchGame(void* parameter) {
    GameWatch* watch = static_cast<GameWatch*>(parameter);
    WaitForSingleObject(watch->process, INFINITE);
    CloseHandle(watch->process);
    if (LeftInAnotherMode(watch->desktop)) {
        DEVMODEW back = watch->desktop;
        back.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        // Set even where the system believes it is set already (see above).
        ChangeDisplaySettingsExW(nullptr, &back, nullptr, CDS_RESET, nullptr);
    }
    delete watch;
    return 0;
}

// Watches the started game; without a thread the game simply runs unwatched.
void Watch(HANDLE process, const DEVMODEW& desktop) {
    GameWatch* watch = new GameWatch{process, desktop};
    HANDLE thread = CreateThread(nullptr, 0, WatchGame, watch, 0, nullptr);
    if (thread) {
        CloseHandle(thread);
        return;
    }
    CloseHandle(process);
    delete watch;
}

// A fall's file named relative to the launcher's working folder, made
// absolute.
std::wstring Absolute(const std::wstring& path) {
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::vector<wchar_t> buffer(n);
    n = GetFullPathNameW(path.c_str(), n, buffer.data(), nullptr);
    return n == 0 || n >= buffer.size() ? path : std::wstring(buffer.data(), n);
}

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

// The game from its command line, in gameFolder (GameFilesFolder's) or, where
// that is empty, in the launcher's working folder.
bool StartGameLine(const std::string& launcherFolder, const std::string& gameFolder, std::wstring commandLine) {
    const std::wstring beside = Utf16(GameBesideLauncher(launcherFolder));
    const std::wstring folder = Utf16(gameFolder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    DEVMODEW desktop;
    const bool kept = PresentMode(&desktop);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(beside.empty() ? nullptr : beside.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                        nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    if (kept) {
        Watch(process.hProcess, desktop);
    } else {
        CloseHandle(process.hProcess);
    }
    return true;
}

}  // namespace

bool StartGame(const std::string& launcherFolder, const std::string& parameterString) {
    return StartGameLine(launcherFolder, GameFilesFolder(launcherFolder),
                         Utf16(std::string(kGameProgramName) + " " + parameterString));
}

namespace {

// The game with an option, a fall file quoted by the system's rule, and the
// ParameterString.
bool StartGameOnFall(const std::string& launcherFolder, const char* option, const std::string& fallFile,
                     const std::string& parameterString) {
    // A name relative to the launcher's working folder would miss in the game's own.
    const std::string folder = GameFilesFolder(launcherFolder);
    const std::wstring file = folder.empty() ? Utf16(fallFile) : Absolute(Utf16(fallFile));
    return StartGameLine(launcherFolder, folder,
                         Utf16(std::string(kGameProgramName) + " " + option + " ") + Quoted(file) + L" " +
                             Utf16(parameterString));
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
    return StartGameLine(launcherFolder, GameFilesFolder(launcherFolder),
                         Utf16(std::string(kGameProgramName) + " --today " + parameterString));
}
