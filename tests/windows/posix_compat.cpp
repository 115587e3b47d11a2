// POSIX calls for the shared test fixtures on Windows; see posix_compat.h.
#include "tests/windows/posix_compat.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

char* mkdtemp(char* pattern) {
    const size_t length = std::strlen(pattern);
    if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) return nullptr;
    // The name keeps its length (the caller's buffer is the template), so a
    // template under /tmp/ is made in \tmp on the current drive, which is
    // made first when missing.
    const std::string base(pattern, length - 6);
    const size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos && slash > 0) CreateDirectoryA(base.substr(0, slash).c_str(), nullptr);
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        char suffix[7];
        std::snprintf(suffix, sizeof suffix, "%06lu",
                      (GetCurrentProcessId() * 7919ul + GetTickCount() + attempt) % 1000000ul);
        const std::string folder = base + suffix;
        if (CreateDirectoryA(folder.c_str(), nullptr)) {
            std::memcpy(pattern, folder.c_str(), folder.size() + 1);
            return pattern;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
    }
    return nullptr;
}
