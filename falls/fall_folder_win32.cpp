// The folder of kept falls on Windows: %APPDATA%\kelvadro\falls\, or the
// shell's roaming application data when APPDATA is unset; see fall_folder.h.
// Paths are UTF-8 here and UTF-16 to the system.
#include "falls/fall_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>

#include "platform/win32/system_error.h"
#include "platform/win32/utf16.h"

namespace {

// Does the folder's work through the wide-character system calls, converting each path as it
// crosses over and turning system errors into errno values with LastErrno.
// FallFolderFromEnvironment takes the base folder from RoamingAppData and lets FallFolderPath add
// the game's part; an empty string at either step means there is no folder. Reading collects the
// file in chunks and hands it over only when complete. Writing fills a temporary file, flushes and
// closes it, then moves it to its name.
bool IsAbsolute(const std::string& path) {
    // "C:\x" passes but "C:x" does not, since that is relative to the current folder of drive C.
    const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool unc = path.size() >= 3 && path[0] == '\\' && path[1] == '\\';
    return drive || unc;
}


std::string RoamingAppData() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData && IsAbsolute(Utf8(appData))) return Utf8(appData);
    wchar_t* folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) path = Utf8(folder);
    // The shell's buffer must be freed whether or not the call succeeded; freeing null does
    // nothing.
    CoTaskMemFree(folder);
    return IsAbsolute(path) ? path : std::string();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int MakeFolders(const std::string& folder) {
    // Starting at 3 skips the drive's root, which cannot be created: for "C:\a\b" the folders made
    // are "C:\a" at 4 and "C:\a\b" at 6.
    for (size_t at = 3; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '\\' && folder[at] != '/') continue;
        if (!CreateDirectoryW(Utf16(folder.substr(0, at)).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return LastErrno();
    }
    // ERROR_ALREADY_EXISTS is also given for a plain file, so the full path is checked to be a
    // folder.
    const DWORD attributes = GetFileAttributesW(Utf16(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrno();
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
}

}  // namespace

// The second parameter, the home folder on POSIX, has no use here.
std::string FallFolderPath(const char* appData, const char*) {
    if (!appData || !IsAbsolute(appData)) return std::string();
    std::string folder = appData;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // A drive's root keeps its separator above, so "C:\" gives "C:\kelvadro\falls" without a
    // doubled one, while "C:\Data\" is stripped to "C:\Data" and gets it back here.
    if (folder.back() != '\\') folder += '\\';
    return folder + "kelvadro\\falls";
}

std::string FallFolderFromEnvironment() {
    const std::string appData = RoamingAppData();
    return FallFolderPath(appData.c_str(), nullptr);
}

std::string FallFilePath(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

std::vector<std::string> FallFileNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Utf16(folder + "\\*").c_str(), &found);
    // Whatever the reason the search cannot start, the list is empty.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = Utf8(found.cFileName);
        // The dot test leaves out the temporary files of WriteNewFallFile, and the attribute test
        // a folder named like a fall.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name[0] != '.' &&
            EndsWith(name, kFallFileExtension))
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

int ReadFallFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes) {
    // Sharing only for reading keeps other programs from opening the file for writing while it is
    // read.
    const HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrno();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        // Taken before CloseHandle, which may change the last error.
        const int error = LastErrno();
        CloseHandle(file);
        return error;
    }
    if (static_cast<uint64_t>(size.QuadPart) > maxBytes) {
        CloseHandle(file);
        return EFBIG;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            const int error = LastErrno();
            CloseHandle(file);
            return error;
        }
        // A successful read of 0 bytes is the end of the file.
        if (got == 0) break;
        data.insert(data.end(), chunk, chunk + got);
        // Checked again after each chunk, so at most one chunk beyond maxBytes is ever held.
        if (data.size() > maxBytes) {
            CloseHandle(file);
            return EFBIG;
        }
    }
    CloseHandle(file);
    *bytes = std::move(data);
    return 0;
}

int WriteNewFallFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    int error = MakeFolders(folder);
    if (error) return error;
    const std::wstring path = Utf16(FallFilePath(folder, name));
    const std::wstring temporary = Utf16(FallFilePath(folder, "." + name + ".tmp"));
    // CREATE_ALWAYS empties a leftover of an interrupted write, and share mode 0 keeps others out
    // until the handle is closed.
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrno();
    size_t done = 0;
    while (!error && done < bytes.size()) {
        DWORD wrote = 0;
        // WriteFile counts in 32 bits, so the size is capped at 1 MiB before the cast: 2,500,000
        // bytes go out as 1,048,576 twice and then 402,848.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) error = LastErrno();
        done += wrote;
    }
    if (!error && !FlushFileBuffers(file)) error = LastErrno();
    // Must come before the move and the deletion, which the open, unshared handle would block.
    if (!CloseHandle(file) && !error) error = LastErrno();
    // Without MOVEFILE_REPLACE_EXISTING an existing fall is never replaced.
    if (!error && !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) error = LastErrno();
    // After a successful move the temporary name is gone, so only a failure leaves something to
    // delete.
    if (error) DeleteFileW(temporary.c_str());
    return error;
}

int RemoveFallFile(const std::string& path) { return DeleteFileW(Utf16(path).c_str()) ? 0 : LastErrno(); }
