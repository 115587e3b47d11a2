// The launcher's INI file object: open on a path, read strings and integers
// with defaults, write strings and integers, save.
//
// Writes collect in memory and reach the disk in one atomic replace on Save,
// applied to the file as it is at that moment, so a change made meanwhile by
// another program (or a second launcher) is kept. A file that exists but could
// not be read is never replaced: the reads give the defaults and Save refuses,
// so a settings file we could not see is not overwritten with what we made up.
#pragma once

#include <string>
#include <utility>
#include <vector>

class SettingsFile {
public:
    // Reads the file now. A missing file is an empty one; an empty path means
    // there is nowhere to keep settings (no home folder): reads give the
    // defaults and Save fails.
    explicit SettingsFile(std::string path);

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Decimal text with leading blanks and a sign; a missing key, an empty
    // value or text that is not a number in the int range gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);

    // Writes what was changed. 0 on success, otherwise an errno value.
    int Save();

    const std::string& Path() const { return path; }

private:
    struct Change {
        std::string section;
        std::string key;
        std::string value;
    };

    std::string path;
    std::string text;             // the file as read, with this object's writes applied
    int readError;                // errno of a failed read; 0 when read or missing
    std::vector<Change> changes;  // the writes, in order, for Save
};
