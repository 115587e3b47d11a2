// UTF-8 to UTF-16 and back, for the wide-character Windows calls. The game's
// and the launcher's texts are UTF-8; the system's ANSI calls would read them
// in the machine's code page, so a Czech text would show correctly only on a
// Czech Windows. Broken UTF-8 becomes U+FFFD rather than being dropped.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring Utf16(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], length);
    return wide;
}

inline std::string Utf8(const std::wstring& utf16) {
    if (utf16.empty()) return std::string();
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, &narrow[0], length, nullptr, nullptr);
    return narrow;
}
