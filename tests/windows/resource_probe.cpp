// kd_win_resource_probe: reads back, through Windows' own calls under Wine,
// what Explorer and the Start menu would show of an installed program, for
// the package's tests (package.sh). One "name=value" line each, in UTF-8:
//   version FILE.exe  the version resource's fixed version and its strings
//                     (FileVersion, ProductVersion, ProductName,
//                     FileDescription, CompanyName, LegalCopyright), and
//                     the sizes of the first icon group ("icon=16 24 32 48")
//   link FILE.lnk     the shortcut's target, working folder, icon and
//                     description, as the shell resolves them
//   open FILE.lnk     opens the shortcut as the Start menu does (the shell's
//                     default verb) and ends; prints the started program's
//                     process id
// Exit code 0 when everything asked for was there, 1 otherwise (with a line
// on standard error saying what was missing).
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The first call only measures. Its size counts the terminator, so 0 is a failure, 1 an empty
// text, and both give an empty string. "Kč" measures 4: three bytes of text and the zero, which
// the second call writes over the string's own terminator.
std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string out(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    return out;
}

// The same two steps in the other direction; the size counts wchar_t units here, not bytes.
std::wstring Wide(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 1) return std::wstring();
    std::wstring out(static_cast<size_t>(size - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], size);
    return out;
}

void Line(const char* name, const std::string& value) { std::printf("%s=%s\n", name, value.c_str()); }

// True only when all six named strings are found; the numeric version is printed as an extra line
// before them.
bool VersionStrings(const std::wstring& file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) {
        std::fprintf(stderr, "no version resource in %s\n", Utf8(file.c_str()).c_str());
        return false;
    }
    // VerQueryValueW copies nothing: `fixed`, `translation` and `value` all point into this block,
    // so it must stay alive and unchanged until the last line is printed.
    std::vector<unsigned char> info(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, info.data())) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        char text[64];
        // Each DWORD packs two 16-bit parts, the higher first: 0x00010002 and 0x00030004 print as
        // 1.2.3.4.
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(HIWORD(fixed->dwFileVersionMS)),
                      static_cast<unsigned>(LOWORD(fixed->dwFileVersionMS)),
                      static_cast<unsigned>(HIWORD(fixed->dwFileVersionLS)),
                      static_cast<unsigned>(LOWORD(fixed->dwFileVersionLS)));
        Line("fixed", text);
    }
    WORD* translation = nullptr;
    // One translation is a language and a code page, two WORDs, hence at least 4 bytes. When the
    // resource lists several, the first is used.
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) || length < 4) {
        std::fprintf(stderr, "no translation in the version resource\n");
        return false;
    }
    wchar_t block[64];
    // The strings sit under a key of eight hex digits made from that pair: 0x0405 and 0x04b0 give
    // "\StringFileInfo\040504b0\". The zero padding matters, since the key is looked up as text.
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    bool all = true;
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion", L"ProductName", L"FileDescription",
                                L"CompanyName", L"LegalCopyright"}) {
        wchar_t* value = nullptr;
        const std::wstring path = std::wstring(block) + name;
        if (VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value) {
            Line(Utf8(name).c_str(), Utf8(value));
        } else {
            // The loop goes on after a missing string, so one run names every string that is not
            // there.
            std::fprintf(stderr, "no %s in the version resource\n", Utf8(name).c_str());
            all = false;
        }
    }
    return all;
}

#pragma pack(push, 2)
// One entry as it lies in the resource, 14 bytes long. Without the packing to 2 the compiler would
// pad it to 16, and every entry after the first would be read from the wrong place.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
// These 6 bytes stand at the start of the group, with `count` entries directly behind them.
struct GroupIconHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

// EnumResourceNamesW passes its last argument through as `found`, here the address of the caller's
// `name`. If there is no icon group this is never called and `name` stays null.
BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    *reinterpret_cast<LPWSTR*>(found) = name;
    // Stops at the first group. The enumeration then reports FALSE itself, so IconSizes goes by
    // `name` and not by that result.
    return FALSE;
}

bool IconSizes(const std::wstring& file) {
    // Mapped as data only: none of the program's code runs, and it may be built for another
    // processor than this probe.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return false;
    LPWSTR name = nullptr;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14),  // RT_GROUP_ICON
                        FirstName, reinterpret_cast<LONG_PTR>(&name));
    // Each step hands a null on to the next, so a failure anywhere ends in a null header, an empty
    // `sizes` and the one message below.
    HRSRC resource = name ? FindResourceW(module, name, MAKEINTRESOURCEW(14)) : nullptr;
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* header = loaded ? static_cast<const GroupIconHeader*>(LockResource(loaded)) : nullptr;
    std::string sizes;
    if (header) {
        const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
        for (WORD i = 0; i < header->count; ++i) {
            if (!sizes.empty()) sizes += ' ';
            // The width is a single byte, which cannot hold 256, so the format writes 0 for it:
            // widths 16, 32 and 0 print as "16 32 256".
            sizes += std::to_string(entries[i].width ? entries[i].width : 256);
        }
    }
    // The header and entries lie inside the mapped module, so the module is released only once the
    // sizes have been copied into the string.
    FreeLibrary(module);
    if (sizes.empty()) {
        std::fprintf(stderr, "no icon group in %s\n", Utf8(file.c_str()).c_str());
        return false;
    }
    Line("icon", sizes);
    return true;
}

bool LinkFields(const std::wstring& file) {
    if (FAILED(CoInitialize(nullptr))) return false;
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    // The chain stops at the first failure and leaves the later pointers null, which is why each
    // is tested before its Release below.
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&link))) &&
              SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
              SUCCEEDED(persist->Load(file.c_str(), STGM_READ));
    if (ok) {
        wchar_t text[MAX_PATH * 2];
        int index = 0;
        // The raw path is the target as the shortcut stores it, so environment variables in it are
        // not expanded.
        if (SUCCEEDED(link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) Line("target", Utf8(text));
        if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH * 2))) Line("workdir", Utf8(text));
        if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH * 2, &index)))
            Line("icon", Utf8(text) + "," + std::to_string(index));
        if (SUCCEEDED(link->GetDescription(text, MAX_PATH * 2))) Line("description", Utf8(text));
    } else {
        std::fprintf(stderr, "the shell cannot read the shortcut %s\n", Utf8(file.c_str()).c_str());
    }
    // Both interfaces must be released while COM is still running on this thread, so
    // CoUninitialize comes last.
    if (persist) persist->Release();
    if (link) link->Release();
    CoUninitialize();
    return ok;
}

bool OpenLink(const std::wstring& file) {
    // The shell may hand the opening to extensions that need a single-threaded apartment, so COM
    // is started in that mode before ShellExecuteExW.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return false;
    // Zeroed so that the unused fields are null; a null verb is what asks for the default one.
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // Asks for the new process's handle, which then belongs to this function and is closed once
    // its id is printed.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    const bool ok = ShellExecuteExW(&info) != FALSE;
    // The shell can succeed without handing back a process, for instance when a running program
    // takes the request. The result is then still true, with no pid line.
    if (ok && info.hProcess) {
        std::printf("pid=%lu\n", static_cast<unsigned long>(GetProcessId(info.hProcess)));
        CloseHandle(info.hProcess);
    } else if (!ok) {
        std::fprintf(stderr, "the shell cannot open %s (error %lu)\n", Utf8(file.c_str()).c_str(),
                     static_cast<unsigned long>(GetLastError()));
    }
    CoUninitialize();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kd_win_resource_probe version FILE.exe | link|open FILE.lnk\n");
        return 2;
    }
    const std::string command = argv[1];
    // The arguments come in the ANSI code page; the wide command line keeps
    // a path's letters whatever that page is.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // The wide split is used only when it also gives three arguments, since otherwise wide[2] may
    // not exist.
    const std::wstring file = wide && count == 3 ? std::wstring(wide[2]) : Wide(argv[2]);
    bool ok = false;
    if (command == "version") {
        // Both run before the results are joined; with the calls inside the && a missing string
        // would keep the icon sizes from being printed.
        const bool strings = VersionStrings(file);
        const bool icons = IconSizes(file);
        ok = strings && icons;
    } else if (command == "link") {
        ok = LinkFields(file);
    } else if (command == "open") {
        ok = OpenLink(file);
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
