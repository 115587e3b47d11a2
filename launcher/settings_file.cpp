// The launcher's INI file object; see settings_file.h.
#include "launcher/settings_file.h"

#include <cerrno>

#include "launcher/atomic_file.h"
#include "launcher/ini_text.h"
#include "launcher/setup_controls.h"

// Each write is recorded twice: in the text that later reads search, and in an ordered list that
// Save replays onto a fresh copy of the file. The disk is read here and again in Save, never by
// the Read methods. A failed first read stays in readError for the object's life, so every Save
// returns that error.
SettingsFile::SettingsFile(std::string filePath) : path(std::move(filePath)), readError(0) {
    if (path.empty()) {
        readError = ENOENT;
        return;
    }
    readError = ReadWholeFile(path, true, &text);
    if (readError != 0) text.clear();
}

namespace {

// As the system's profile functions read a value: one pair of double or
// single quotes around the whole of it is dropped; a lone quote stays.
std::string Unquoted(const std::string& value) {
    // Without the size test a single quote character would match itself as both ends. "800" in
    // double quotes gives 800, while mixed quotes stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::string SettingsFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    std::string value;
    if (!FindIniValue(text, section, key, &value)) return defaultValue;
    return Unquoted(value);
}

int SettingsFile::ReadInteger(const std::string& section, const std::string& key,
                              int defaultValue) const {
    std::string stored;
    int value = 0;
    if (!FindIniValue(text, section, key, &stored)) return defaultValue;
    if (!ParseInteger(Unquoted(stored), &value)) return defaultValue;
    return value;
}

void SettingsFile::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
    // Updating the text at once lets a read before Save see the new value.
    text = SetIniValue(text, section, key, value);
    changes.push_back({section, key, value});
}

void SettingsFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

int SettingsFile::Save() {
    if (readError != 0) return readError;
    std::string current;
    if (int error = ReadWholeFile(path, true, &current)) return error;
    // Replayed in write order, so the last write to a key wins.
    for (const Change& change : changes) {
        current = SetIniValue(current, change.section, change.key, change.value);
    }
    if (int error = WriteFileAtomically(path, current)) return error;
    // Reached only after a successful replace; after a failed one the list stays, so Save can be
    // called again.
    changes.clear();
    return 0;
}
