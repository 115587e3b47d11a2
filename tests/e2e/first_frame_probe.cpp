// Preloaded into the game by the end-to-end scripts: at the first buffer swap
// it writes what that frame was drawn with to the file named by
// KD_FIRST_FRAME: "viewport X Y W H drawable W H mode W H", where mode is the
// display's mode at that moment. The game goes on as before.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using SwapFunction = void (*)(SDL_Window*);
    static SwapFunction realSwap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool reported = false;
    if (!reported) {
        reported = true;
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        SDL_DisplayMode mode{};
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
        if (const char* path = std::getenv("KD_FIRST_FRAME")) {
            if (FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "viewport %d %d %d %d drawable %d %d mode %d %d\n", viewport[0], viewport[1],
                             viewport[2], viewport[3], width, height, mode.w, mode.h);
                std::fclose(file);
            }
        }
    }
    if (realSwap) realSwap(window);
}
