// SDL2 backend, time: SDL's high-resolution performance counter (a monotonic
// clock on Linux) and the wall clock in seconds for the game's one seed.
// Depends on SDL2's timer functions, which need no SDL_Init.
#include <ctime>

#include "platform/sdl2/sdl2_backend.h"

int64_t PlatformCounterFrequency() { return static_cast<int64_t>(SDL_GetPerformanceFrequency()); }

int64_t PlatformCounter() { return static_cast<int64_t>(SDL_GetPerformanceCounter()); }

int64_t PlatformTimeSeconds() { return static_cast<int64_t>(std::time(nullptr)); }
