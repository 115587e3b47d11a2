// The desktop's display mode as the X server has it (RandR): kept by the
// game's watcher before the game starts, and set back after the game has
// ended where the game could not give it back itself (it was killed).
//
// Each CRTC is kept with its mode, place, rotation and outputs, and the
// screen with its size; the way back sets only what differs.
#pragma once

#include <vector>

struct KeptCrtc {
    unsigned long crtc = 0;
    unsigned long mode = 0;  // 0: off
    int x = 0;
    int y = 0;
    unsigned short rotation = 0;
    std::vector<unsigned long> outputs;
};

struct KeptDesktopMode {
    int width = 0, height = 0;       // the screen, in pixels
    int mmWidth = 0, mmHeight = 0;   // and in millimetres
    std::vector<KeptCrtc> crtcs;
};

// Reads the display's present mode from the X server named by DISPLAY; false
// without one or without RandR.
bool KeepDesktopMode(KeptDesktopMode* kept);

// Sets the kept mode back where the display's differs now. Returns 0 when
// nothing differed, a positive number when the screen or a CRTC was set
// back, or -1 when the server cannot be reached or refuses.
int RestoreDesktopMode(const KeptDesktopMode& kept);
