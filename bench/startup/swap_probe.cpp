// Preloaded into a program under measurement: at the program's first buffer
// swap it writes the monotonic time and its peak memory to the descriptor
// named by KD_PROBE_FD, then asks the program to close the way SIGTERM does
// (so a game gives the display its mode back before it ends).
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using SwapFunction = void (*)(SDL_Window*);
    static SwapFunction realSwap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool reported = false;
    if (realSwap) realSwap(window);
    if (reported) return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const char* fdText = std::getenv("KD_PROBE_FD");
    if (fdText) {
        char line[96];
        const int length = std::snprintf(line, sizeof line, "%lld %ld\n",
                                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                         usage.ru_maxrss);
        if (write(std::atoi(fdText), line, static_cast<size_t>(length)) < 0) std::perror("swap probe");
    }
    raise(SIGTERM);
}
