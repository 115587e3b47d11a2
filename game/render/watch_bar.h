// The bar laid over a fall being watched: how far the fall has gone, paused
// or playing, the speed among the six, and at the end whether the replay
// ended as the fall did. Drawn in window pixels over the scene; the shell
// uses the same rectangle to find where a click on it seeks to.
#pragma once

#include <cstdint>

struct WatchBarRect {
    float left, right, bottom, top;  // window pixels, y up from the bottom edge
};

// The bar's track for a window of this size, and the strip along the bottom
// edge that takes its clicks.
WatchBarRect WatchTrack(int width, int height);
WatchBarRect WatchClickArea(int width, int height);
// The share of the fall at pixel x of the track, 0 to 1.
float WatchShareAt(const WatchBarRect& track, float x);

struct WatchBarState {
    float share;        // of the fall played, 0 to 1
    int32_t paused;
    int32_t speedIndex; // 0 to speedCount - 1
    int32_t speedCount;
    int32_t outcome;    // 0 still playing, 1 ended as recorded, 2 ended otherwise
};

// Draws the bar over the frame, leaving the projection, the modelview, the
// texturing, the blending and the depth test as they were.
void DrawWatchBar(int width, int height, const WatchBarState& state);
