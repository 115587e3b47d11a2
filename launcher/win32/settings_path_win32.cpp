// Where kd.ini lives on Windows; see settings_path_win32.h and settings_path.h.
#include "launcher/settings_path.h"
#include "launcher/win32/settings_path_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>

#include "platform/win32/utf16.h"

namespace {

// Builds the path of kd.ini from the APPDATA variable or, when that is unset or refused, from the
// folder the shell reports. Both go through SettingsFilePathInAppData, whose empty result brings
// on the second try. IsAbsolute judges only the form of the text, not whether the folder exists.
bool IsAbsolute(const std::string& path) {
    const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool unc = path.size() >= 3 && path[0] == '\\' && path[1] == '\\';
    return drive || unc;
}

// The shell's own idea of the folder, for a process started without APPDATA.
std::string KnownRoamingAppData() {
    wchar_t* folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) path = Utf8(folder);
    // Freed whether or not the call succeeded, as the shell requires; null is allowed.
    CoTaskMemFree(folder);
    return path;
}

}  // namespace

std::string SettingsFilePathInAppData(const char* appData) {
    if (!appData || !IsAbsolute(appData)) return std::string();
    std::string folder = appData;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // "C:\" still has its backslash here, while "C:\Data\" was cut to "C:\Data" and gets one back.
    if (folder.back() != '\\') folder += '\\';
    return folder + "kelvadro\\kd.ini";
}

std::string SettingsFilePathFromEnvironment() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    std::string path = appData ? SettingsFilePathInAppData(Utf8(appData).c_str()) : std::string();
    if (path.empty()) path = SettingsFilePathInAppData(KnownRoamingAppData().c_str());
    return path;
}
