// Where kd.ini lives; see settings_path.h.
#include "launcher/settings_path.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

// The first absolute folder among XDG_CONFIG_HOME, HOME and the password database's home directory
// decides where kd.ini lives; null and relative candidates are passed over.
static bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string SettingsFilePath(const char* xdgConfigHome, const char* home) {
    if (IsAbsolute(xdgConfigHome)) return std::string(xdgConfigHome) + "/kelvadro/kd.ini";
    if (IsAbsolute(home)) return std::string(home) + "/.config/kelvadro/kd.ini";
    return std::string();
}

static std::string HomeFromPasswordDatabase() {
    const struct passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_dir) return std::string();
    return entry->pw_dir;
}

std::string SettingsFilePathFromEnvironment() {
    const char* home = getenv("HOME");
    std::string fallback;
    if (!IsAbsolute(home)) {
        fallback = HomeFromPasswordDatabase();
        // The pointer borrows fallback's buffer, so fallback is declared outside this block to
        // outlive the call below.
        home = fallback.c_str();
    }
    return SettingsFilePath(getenv("XDG_CONFIG_HOME"), home);
}
