// Key messages as short text for the controller tests: "+Left" for a
// key-down of the left arrow, "-Left" for its key-up, "+2 -2" for a tap of
// the view key '2', joined by blanks, so a table row and a failure message
// read alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"

inline std::string KeyName(uintptr_t virtualKey) {
    switch (virtualKey) {
    case 13: return "Enter";
    case 27: return "Escape";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    default: break;
    }
    if (virtualKey >= '0' && virtualKey <= '9') return std::string(1, static_cast<char>(virtualKey));
    return "vk" + std::to_string(virtualKey);
}

// Appends one message; messages other than key-downs and key-ups are left out.
inline void AppendKey(std::string* text, uint32_t message, uintptr_t virtualKey) {
    if (message != PM_KEYDOWN && message != PM_KEYUP) return;
    if (!text->empty()) *text += ' ';
    *text += (message == PM_KEYDOWN ? "+" : "-") + KeyName(virtualKey);
}

// The same keys in a fixed order, for keys whose order does not matter.
inline std::string SortedKeys(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> keys;
    for (std::string word; words >> word;) keys.push_back(word);
    std::sort(keys.begin(), keys.end());
    std::string sorted;
    for (const std::string& key : keys) sorted += (sorted.empty() ? "" : " ") + key;
    return sorted;
}
