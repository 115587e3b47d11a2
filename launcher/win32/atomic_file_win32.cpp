// Whole-file reads and crash-safe writes on Windows; see atomic_file.h.
//
// Paths are UTF-8 and go to the wide-character calls. The new contents go to
// a temporary file in the same folder, are written and flushed to disk, and
// the temporary file is then renamed over the old one with MoveFileExW
// (MOVEFILE_REPLACE_EXISTING, MOVEFILE_WRITE_THROUGH), a rename within one
// volume, so a reader sees the old contents or the new. Folders are created
// with the default security of their parent (for %APPDATA%, the player's own).
// A read-only file is refused, as a file without write permission is on Linux.
#include "launcher/atomic_file.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/win32/system_error.h"
#include "platform/win32/utf16.h"

namespace {

struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The folder of a path; empty for a bare name (the working folder).
std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// "C:" or "\\server\share" alone: a root that needs no creating.
bool IsRoot(const std::wstring& folder) {
    if (folder.size() == 2 && folder[1] == L':') return true;
    if (folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])) {
        size_t share = folder.find_first_of(L"\\/", 2);
        return share == std::wstring::npos || folder.find_first_of(L"\\/", share + 1) == std::wstring::npos;
    }
    return folder.empty();
}

int MakeFolders(const std::wstring& folder) {
    if (IsRoot(folder)) return 0;
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
    if (int error = MakeFolders(FolderOf(folder))) return error;
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return LastErrno();
    return 0;
}

int RefusedTarget(const std::wstring& target) {
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? 0
                                                                                 : ErrnoOfSystemError(error);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
    return 0;
}

int WriteAll(HANDLE file, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr)) return LastErrno();
        done += written;
    }
    return FlushFileBuffers(file) ? 0 : LastErrno();
}

// A fresh temporary file beside the target; its name in temporary.
HANDLE CreateTemporary(const std::wstring& folder, const std::wstring& name, std::wstring* temporary) {
    const std::wstring prefix = (folder.empty() ? std::wstring() : folder + L"\\") + L"." + name + L".";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        *temporary = prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                     std::to_wstring(GetTickCount() + attempt) + L".tmp";
        HANDLE file = CreateFileW(temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

int ReadWholeFile(const std::string& path, bool missingIsEmpty, std::string* contents) {
    contents->clear();
    const std::wstring wide = Utf16(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        int error = LastErrno();
        return (error == ENOENT && missingIsEmpty) ? 0 : error;
    }
    HandleCloser closer{file};
    if (GetFileType(file) != FILE_TYPE_DISK) return EINVAL;
    char buffer[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) return LastErrno();
        if (n == 0) return 0;
        contents->append(buffer, n);
    }
}

int WriteFileAtomically(const std::string& path, const std::string& contents) {
    const std::wstring target = Utf16(path);
    const std::wstring folder = FolderOf(target);
    if (int error = MakeFolders(folder)) return error;
    if (int error = RefusedTarget(target)) return error;

    std::wstring temporary;
    HANDLE file = CreateTemporary(folder, target.substr(folder.empty() ? 0 : folder.size() + 1),
                                  &temporary);
    if (file == INVALID_HANDLE_VALUE) return LastErrno();
    int error = WriteAll(file, contents);
    if (!CloseHandle(file) && error == 0) error = LastErrno();
    if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastErrno();
    }
    if (error != 0) DeleteFileW(temporary.c_str());
    return error;
}
