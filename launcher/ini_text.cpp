// Reading and changing an INI file's text; see ini_text.h.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "launcher/ini_text.h"

#include <algorithm>
#include <vector>

namespace {

const char kUtf8Signature[] = "\xEF\xBB\xBF";

struct Line {
    size_t begin;  // first byte of the content
    size_t end;    // one past the content, where the line break starts
    size_t next;   // first byte of the next line
};

// A header without its closing bracket still ends the section before it: the
// reader files the keys that follow under a name no lookup can match.
enum class LineKind { Other, Section, BrokenSection, Key };

struct LineMeaning {
    LineKind kind;
    std::string name;
};

// Line breaks as the reader sees them: CRLF, LF or a lone CR.
std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = text.compare(0, 3, kUtf8Signature) == 0 ? 3 : 0;
    size_t i = start;
    while (i < text.size()) {
        if (text[i] != '\n' && text[i] != '\r') {
            ++i;
            continue;
        }
        size_t next = i + 1;
        if (text[i] == '\r' && next < text.size() && text[next] == '\n') ++next;
        lines.push_back({start, i, next});
        start = i = next;
    }
    if (start < text.size()) lines.push_back({start, text.size(), text.size()});
    return lines;
}

std::string NewlineOf(const std::string& text) {
    size_t at = text.find_first_of("\r\n");
    if (at == std::string::npos) return "\n";
    if (text[at] == '\n') return "\n";
    return text.compare(at, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string TrimRight(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && IsSpace(s[end - 1])) --end;
    return s.substr(0, end);
}

// The same decisions the reader makes for one line.
LineMeaning MeaningOf(const std::string& content) {
    size_t i = 0;
    while (i < content.size() && IsSpace(content[i])) ++i;
    if (i == content.size() || content[i] == ';' || content[i] == '#') {
        return {LineKind::Other, ""};
    }
    if (content[i] == '[') {
        ++i;
        while (i < content.size() && IsSpace(content[i])) ++i;
        size_t close = content.find(']', i);
        if (close == std::string::npos) return {LineKind::BrokenSection, ""};
        return {LineKind::Section, TrimRight(content.substr(i, close - i))};
    }
    size_t equals = content.find('=', i);
    if (equals == std::string::npos || equals == i) return {LineKind::Other, ""};
    return {LineKind::Key, TrimRight(content.substr(i, equals - i))};
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string WithoutLineBreaks(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c != '\r' && c != '\n') out += c;
    }
    return out;
}

// Where the key is, or where it would go.
struct KeyPlace {
    int keyLine = -1;      // the line that holds the key
    int insertAfter = -1;  // the last key (or the header) of the section's first appearance
};

KeyPlace FindKeyPlace(const std::string& text, const std::vector<Line>& lines,
                      const std::string& section, const std::string& key) {
    KeyPlace place;
    bool inSection = false;
    bool inFirstAppearance = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        LineMeaning m = MeaningOf(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
        if (m.kind == LineKind::Section) {
            inSection = SameName(m.name, section);
            inFirstAppearance = inSection && place.insertAfter < 0;
            if (inFirstAppearance) place.insertAfter = static_cast<int>(i);
        } else if (m.kind == LineKind::BrokenSection) {
            inSection = inFirstAppearance = false;
        } else if (m.kind == LineKind::Key && inSection) {
            if (SameName(m.name, key)) {
                place.keyLine = static_cast<int>(i);
                return place;
            }
            if (inFirstAppearance) place.insertAfter = static_cast<int>(i);
        }
    }
    return place;
}

// SimpleIni reads a few lines differently from MeaningOf: it stops at a zero
// byte, and after a '[' it skips line breaks too, so a lone '[' swallows the
// next line, header and all. It is handed each line as MeaningOf sees it, so
// what SetIniValue writes is what the reader finds.
std::string AsTheWriterSeesIt(const std::string& text) {
    std::string out;
    for (const Line& line : SplitLines(text)) {
        std::string content = text.substr(line.begin, line.end - line.begin);
        std::replace(content.begin(), content.end(), '\0', '\x01');
        const LineMeaning m = MeaningOf(content);
        if (m.kind == LineKind::Section) out += "[" + m.name + "]";
        if (m.kind == LineKind::BrokenSection) out += "[\x01";  // still broken, on its own line
        if (m.kind == LineKind::Key) out += content;
        out += '\n';
    }
    return out;
}

}  // namespace

bool FindIniValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string* value) {
    // Multi-key mode keeps every duplicate in file order, so the lookup sees
    // the first one, as the writer below does; the default mode would let the
    // last one overwrite it.
    CSimpleIniA ini(false, true, false);
    const std::string lines = AsTheWriterSeesIt(text);
    if (ini.LoadData(lines.data(), lines.size()) < 0) return false;
    const char* found = ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!found) return false;
    *value = found;
    return true;
}

std::string SetIniValue(const std::string& text, const std::string& section,
                        const std::string& key, const std::string& value) {
    const std::string entry = key + "=" + WithoutLineBreaks(value);
    const std::string newline = NewlineOf(text);
    const std::vector<Line> lines = SplitLines(text);
    const KeyPlace place = FindKeyPlace(text, lines, section, key);
    if (place.keyLine >= 0) {
        const Line& line = lines[place.keyLine];
        return text.substr(0, line.begin) + entry + text.substr(line.end);
    }
    if (place.insertAfter >= 0) {
        const Line& line = lines[place.insertAfter];
        if (line.next > line.end) {
            return text.substr(0, line.next) + entry + newline + text.substr(line.next);
        }
        return text + newline + entry + newline;
    }
    std::string out = text;
    if (!lines.empty()) {
        if (lines.back().next == lines.back().end) out += newline;
        out += newline;
    }
    return out + "[" + section + "]" + newline + entry + newline;
}
