// A stand-in controller for the end-to-end tests, steered from a script: the
// script writes the controller's state to a file (replacing it whole), and a
// stand-in inside the real game (a preloaded probe on Linux, a stand-in
// xinput1_4.dll under Wine) reads it again and again and plays it. One line:
//   none                          no controller plugged in
//   pad [BUTTON...] [x=N] [y=N]   a controller holding those buttons, its
//                                 left stick at x, y (-32768 to 32767, y down)
// BUTTON: up down left right a b start back lb rb.
// Once the stand-in has handed a line's state to the game, it copies the line
// to the file PATH.played: the script waits for that copy, so a press is
// never let go of before the game has seen it, however busy the machine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gamepad_keys.h"

struct PadFileState {
    bool plugged;
    uint32_t buttons;  // GamepadButton bits
    int x, y;
    bool operator==(const PadFileState& o) const {
        return plugged == o.plugged && buttons == o.buttons && x == o.x && y == o.y;
    }
};

inline uint32_t PadFileButton(const char* word) {
    const struct {
        const char* name;
        uint32_t bit;
    } names[] = {{"up", kPadUp},       {"down", kPadDown},   {"left", kPadLeft},
                 {"right", kPadRight}, {"a", kPadSouth},     {"b", kPadEast},
                 {"start", kPadStart}, {"back", kPadBack},   {"lb", kPadLeftShoulder},
                 {"rb", kPadRightShoulder}};
    for (const auto& n : names) {
        if (std::strcmp(word, n.name) == 0) return n.bit;
    }
    return 0;
}

// The next blank-separated word of *cursor, cut off in place; null at the end.
inline char* PadFileWord(char** cursor) {
    char* p = *cursor;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (!*p) return nullptr;
    char* word = p;
    while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
    if (*p) *p++ = '\0';
    *cursor = p;
    return word;
}

// Parses the file's line; false when it says neither "none" nor "pad", and
// *state stays as it was.
inline bool ParsePadLine(const char* text, PadFileState* state) {
    char line[256];
    std::snprintf(line, sizeof line, "%s", text);
    PadFileState next{};
    char* cursor = line;
    const char* word = PadFileWord(&cursor);
    if (!word || (std::strcmp(word, "pad") != 0 && std::strcmp(word, "none") != 0)) return false;
    next.plugged = std::strcmp(word, "pad") == 0;
    while ((word = PadFileWord(&cursor)) != nullptr) {
        if (word[0] == 'x' && word[1] == '=') next.x = std::atoi(word + 2);
        else if (word[0] == 'y' && word[1] == '=') next.y = std::atoi(word + 2);
        else next.buttons |= PadFileButton(word);
    }
    *state = next;
    return true;
}

// The file's line as written, its newline kept; false when it cannot be read.
inline bool ReadPadLine(const char* path, char (&line)[256]) {
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) return false;
    line[0] = '\0';
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read;
}

// A stand-in's reading of the file: a line not read before is parsed, its
// state handed to play(), and the line copied to PATH.played.
class PadFileReader {
public:
    template <typename Play>
    void Look(const char* path, Play play) {
        char line[256];
        if (!ReadPadLine(path, line) || std::strcmp(line, seen) == 0) return;
        PadFileState state{};
        if (!ParsePadLine(line, &state)) return;
        play(state);
        std::snprintf(seen, sizeof seen, "%s", line);
        char played[512];
        std::snprintf(played, sizeof played, "%s.played", path);
        // Binary: the copy must be the line's bytes, also where text files end lines in CR LF.
        FILE* file = std::fopen(played, "wb");
        if (!file) return;
        std::fputs(line, file);
        std::fclose(file);
    }

private:
    char seen[256] = "";
};
