// Preloaded into the game by the end-to-end scripts: the game crashes of
// itself in the middle of its tenth frame's buffer swap, the way named by
// KD_CRASH: "segv" writes through a null pointer, "fpe" divides an integer
// by zero, "abort" calls abort(), "bus" raises SIGBUS. Without KD_CRASH
// the game goes on as before.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

volatile int zero = 0;
volatile int thousand = 1000;  // unknown to the compiler too, so the division is made
int* volatile nowhere = nullptr;

// The sanitizers would report these faults and end the game their own way.
__attribute__((no_sanitize("address", "undefined"))) void Crash(const char* how) {
    if (std::strcmp(how, "segv") == 0) *nowhere = 1;
    if (std::strcmp(how, "fpe") == 0) zero = thousand / zero;
    if (std::strcmp(how, "abort") == 0) std::abort();
    if (std::strcmp(how, "bus") == 0) std::raise(SIGBUS);
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using SwapFunction = void (*)(SDL_Window*);
    static SwapFunction realSwap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static int frames = 0;
    if (++frames == 10) {
        if (const char* how = std::getenv("KD_CRASH")) Crash(how);
    }
    if (realSwap) realSwap(window);
}
