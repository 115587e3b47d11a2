// The Windows tests' shared helpers; see win_test_support.h.
#include "tests/windows/win_test_support.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/win32/utf16.h"

namespace {

// Empties the folder depth first, since RemoveDirectoryW removes only an empty one. A folder that
// cannot be listed skips straight to that call.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Both entries must be skipped: "." would recurse into this same folder without end,
            // and ".." would climb out and delete the parent's files.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            // DeleteFileW refuses a read-only file, so the attributes are reset first. The branch
            // below still works from those the search stored in entry.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &entry));
        // Closed before the folder is removed, because an open search handle keeps the folder in
        // use.
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// Splits at '\n' without keeping it. A final line break adds no empty line, but empty lines in
// between stay: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

WinTempFolder::WinTempFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    for (unsigned attempt = 0;; ++attempt) {
        const std::wstring folder = std::wstring(temp) + L"kd-zkou\u0161ka-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(GetTickCount() + attempt);
        // CreateDirectoryW fails on a name that exists, so success means the folder is new and
        // belongs to this object. Otherwise the next attempt adds one more to the tick count and
        // so tries another name.
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            path = Utf8(folder);
            return;
        }
    }
}

WinTempFolder::~WinTempFolder() { RemoveTree(Utf16(path)); }

std::string ReadFileText(const std::string& path) {
    // Sharing for writing and deleting lets a test read a file that another process still holds
    // open, such as a record not yet finished.
    HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string text;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
    CloseHandle(file);
    return text;
}

void WriteFileText(const std::string& path, const std::string& text) {
    HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    if (file == INVALID_HANDLE_VALUE) return;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    CloseHandle(file);
}

bool PathExists(const std::string& path) {
    return GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(Utf16(folder + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(Utf8(name));
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    // The order of a search depends on the file system, so sorting makes the result the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

bool CopyOneFile(const std::string& from, const std::string& to) {
    // FALSE lets the copy replace a file that is already there.
    return CopyFileW(Utf16(from).c_str(), Utf16(to).c_str(), FALSE) != FALSE;
}

std::string TestProgramFolder() {
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, n);
    // Cuts at the last separator and drops it too: "C:\out\t.exe" becomes "C:\out".
    return Utf8(path.substr(0, path.find_last_of(L"\\/")));
}

std::string StandInGamePath() { return TestProgramFolder() + "\\kd_win_stand_in.exe"; }

std::string SetupProgramPath() { return TestProgramFolder() + "\\" KD_RUN_DIR_FROM_TESTS "\\KDSetup.exe"; }

bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Asked before the clock is looked at, so done runs at least once even with 0 seconds, and
        // once more after the last sleep.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<StandInRecord> ReadStandInRecords(const std::string& folder) {
    std::vector<std::pair<unsigned long, StandInRecord>> found;
    for (const std::string& name : FolderNames(folder)) {
        if (name.compare(0, 5, "game-") != 0) continue;
        const std::vector<std::string> lines = Lines(ReadFileText(folder + "\\" + name));
        StandInRecord record;
        // The first four lines are read by position. A file with fewer, perhaps still being
        // written, leaves these fields at their defaults, so show stays -1.
        if (lines.size() >= 4) {
            record.parameterString = lines[0];
            record.commandLine = lines[1];
            record.workingFolder = lines[2];
            record.show = std::atoi(lines[3].c_str());
        }
        for (const std::string& line : lines) {
            if (line.compare(0, 9, "argument=") == 0) record.arguments.push_back(line.substr(9));
        }
        // Four fixed lines and the closing "done" make at least five. Until that marker is the
        // last line the record counts as unfinished, so a caller can poll for it.
        record.done = lines.size() >= 5 && lines.back() == "done";
        // The number after "game-" is kept as the sort key. By name "game-10" would come before
        // "game-9"; as numbers 9 comes first.
        found.emplace_back(std::strtoul(name.c_str() + 5, nullptr, 10), record);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StandInRecord> records;
    for (const auto& entry : found) records.push_back(entry.second);
    return records;
}

WinProcess StartWinProcess(const std::string& applicationPath, const std::wstring& commandLine,
                           const std::string& workingFolder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into its command line buffer, so it gets a copy that can be
    // changed, not the caller's const string.
    std::wstring line = commandLine;
    const std::wstring application = Utf16(applicationPath);
    const std::wstring folder = Utf16(workingFolder);
    WinProcess process;
    if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), &line[0], nullptr,
                        nullptr, FALSE, 0, nullptr, folder.empty() ? nullptr : folder.c_str(),
                        &startup, &info)) {
        // The handle is still null here, which WaitWinProcess answers with -1.
        return process;
    }
    // Only the thread's id is needed later. The process handle stays open and passes to the
    // caller, and WaitWinProcess closes it.
    CloseHandle(info.hThread);
    process.process = info.hProcess;
    process.id = info.dwProcessId;
    process.thread = info.dwThreadId;
    return process;
}

int WaitWinProcess(WinProcess& process, double seconds) {
    if (!process.process) return -1;
    DWORD code = 0;
    if (WaitForSingleObject(process.process, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) {
        TerminateProcess(process.process, 99);
        // TerminateProcess only starts the ending, so this waits up to 5 seconds for the process
        // to be really gone. The caller gets -1, not the 99 set above.
        WaitForSingleObject(process.process, 5000);
        code = static_cast<DWORD>(-1);
    } else {
        GetExitCodeProcess(process.process, &code);
    }
    CloseHandle(process.process);
    // Marks the handle as used up, so a second call returns -1 and does not close it twice.
    process.process = nullptr;
    return static_cast<int>(code);
}

SIZE TextSize(HWND control, const std::wstring& text, int wrap) {
    HDC dc = GetDC(control);
    // A control that uses the system font answers WM_GETFONT with null. Nothing is selected then,
    // and the context keeps its default, which is that same font.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    if (wrap > 0) {
        RECT box{0, 0, wrap, 0};
        // DT_CALCRECT draws nothing and only adjusts box. As box starts at 0,0, its right and
        // bottom are the width and height. DT_NOPREFIX measures "&" as an ordinary character.
        DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        size = {box.right, box.bottom};
    } else {
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    // The context's former font goes back before the context is released, so the control's font
    // does not stay selected in it.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size;
}

int LineHeight(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // Ascent plus descent, without the extra spacing a font may ask for between lines
    // (tmExternalLeading).
    return metrics.tmHeight;
}
