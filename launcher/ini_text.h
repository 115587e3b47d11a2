// The text of an INI file, read and changed in place.
//
// Reading goes through SimpleIni: section and key names compare without regard
// to ASCII case, blanks around names and values are dropped, and where a key
// (or a whole section) appears twice the first one counts. Changing a value
// rewrites that one line the way the old profile functions did and leaves
// every other byte alone: comments anywhere (the last lines of the file
// included), lines the reader skips, blank lines, a UTF-8 signature and CRLF
// line ends all survive. A serialiser that rebuilds the file from what it
// parsed cannot promise that.
#pragma once

#include <string>

// The value stored under section/key, or false when there is none.
bool FindIniValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string* value);

// The text with section/key set to value. The first line that holds the key
// is rewritten; a missing key goes after the last key of the section's first
// appearance, a missing section at the end of the file. Line breaks in value
// are dropped so one value stays one line.
std::string SetIniValue(const std::string& text, const std::string& section,
                        const std::string& key, const std::string& value);
