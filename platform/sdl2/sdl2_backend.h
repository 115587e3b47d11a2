// Shared state of the SDL2 backend's files: the one window the game creates,
// its device context, and the calls the files make on each other. Not part of
// the platform contract; game code never includes it.
#pragma once

#include <SDL2/SDL.h>

#include "platform/platform.h"

// What the native window was made with; an X window's visual is fixed at its
// creation, so a different pixel format means a new native window.
struct Sdl2GlAttributes {
    int colorBits;  // 16 or 24
    int alphaBits;
    int depthBits;
    int stencilBits;
    int doubleBuffer;
    bool operator==(const Sdl2GlAttributes& other) const;
};

struct PlatformDC {
    PlatformWindow* window;
};

struct PlatformWindow {
    SDL_Window* sdl;
    PlatformDC dc;
    Sdl2GlAttributes attributes;
    bool pixelFormatSet;
};

struct PlatformGLContext {
    SDL_GLContext context;
};

// Starts SDL's video (once); false when there is no display to open.
bool Sdl2StartVideo();
// The game's window, or null before creation and after destruction.
PlatformWindow* Sdl2Window();
// Makes a native window for `window` with the given attributes, hidden and borderless.
bool Sdl2CreateNativeWindow(PlatformWindow* window, const char* title, int x, int y, int width,
                            int height, const Sdl2GlAttributes& attributes);
void Sdl2ApplyGlAttributes(const Sdl2GlAttributes& attributes);
Sdl2GlAttributes Sdl2DefaultGlAttributes();

// Says the game's last word and ends the program with the signal, if another
// process sent one of those PlatformOnFatalEnd answers (sdl2_fatal_end.cpp);
// the message loop calls it at every turn.
void Sdl2SayNotedLastWord();
