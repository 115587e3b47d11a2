// The five start settings that KDSetup hands the game as its ParameterString,
// and the screen sizes its first position names. The string's format is
// defined by the game's start-up, which reads it (ParseParameterString,
// game/shell/win_main.cpp); the launcher builds it to match
// (BuildParameterString, launcher/setup_choices.cpp).
#pragma once

#include <cstdint>

struct LaunchParams {
    int32_t resolutionIndex;  // index into the resolution table
    int32_t depthCode;        // 72 for 'H', otherwise 84: colour bits asked of the pixel format
    int32_t effects;          // 0 for 'N', otherwise 1: blended tanks, bottles and digits
    int32_t bottleNumber;     // bottles in play, the player's included; 0 means 4
    int32_t sound;            // 0 for 'N', otherwise 1
};

struct ScreenSize {
    int width;
    int height;
};

constexpr int kResolutionCount = 6;
constexpr ScreenSize kResolutions[kResolutionCount] = {
    {800, 600}, {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024},
};
