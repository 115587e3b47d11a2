// A stand-in for Kelvadro.exe in the launcher's tests: it records how it was
// started and ends. The record goes into the working folder as
// game-<process id>.txt, one line each: the ParameterString the runtime cut
// for WinMain, the whole command line, the working folder, the show command
// "language=" with KELVADRO_LANGUAGE as it got it, and "argument=" with each
// argument after the program's name as CommandLineToArgvW splits the line
// (as the real game splits --watch FILE); while a file "hold" is
// in the working folder it waits (up to ten seconds) before writing the last
// line, "done".
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/utf16.h"

#undef WinMain

namespace {

std::string WorkingFolder() {
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, buffer);
    return n > 0 && n < MAX_PATH ? Utf8(std::wstring(buffer, n)) : std::string();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR parameterString, int show) {
    const std::wstring name = L"game-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    FILE* record = _wfopen(name.c_str(), L"wb");
    if (!record) return 3;
    std::fprintf(record, "%s\n%s\n%s\n%d\n", parameterString, Utf8(GetCommandLineW()).c_str(),
                 WorkingFolder().c_str(), show);
    const char* language = std::getenv("KELVADRO_LANGUAGE");
    std::fprintf(record, "language=%s\n", language ? language : "");
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; arguments && i < count; ++i) std::fprintf(record, "argument=%s\n", Utf8(arguments[i]).c_str());
    if (arguments) LocalFree(arguments);
    std::fflush(record);
    for (int i = 0; i < 500 && GetFileAttributesW(L"hold") != INVALID_FILE_ATTRIBUTES; ++i) Sleep(20);
    std::fprintf(record, "done\n");
    std::fclose(record);
    return 0;
}
