// Preloaded into the game by gamepad.sh: a game controller made with SDL's
// virtual joystick inside the real game, played from the file named by
// KD_PAD_FILE (tests/gamepad/pad_state_file.h) which the script rewrites as
// a player would press and let go. The file is read at most every 10 ms, at
// a buffer swap, so the controller is plugged in, moved and pulled out on the
// game's own thread between frames, and the game's next look at its events
// sees the change. The game goes on as before.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>

#include "tests/gamepad/pad_state_file.h"
#include "tests/gamepad/sdl_virtual_pad.h"

namespace {

SDL_Joystick* pad = nullptr;
PadFileState played{};
PadFileReader reader;
Uint32 lastLook = 0;

void Play(const PadFileState& state) {
    if (state.plugged && !pad) pad = AttachVirtualPad("Kelvadro test pad");
    if (!state.plugged && pad) {
        DetachVirtualPad(pad);
        pad = nullptr;
    }
    if (pad) SetVirtualPad(pad, state.buttons, static_cast<int16_t>(state.x), static_cast<int16_t>(state.y));
}

void LookAtTheFile() {
    const Uint32 now = SDL_GetTicks();
    if (lastLook != 0 && now - lastLook < 10) return;
    lastLook = now;
    reader.Look(std::getenv("KD_PAD_FILE"), [](const PadFileState& state) {
        if (state == played) return;
        Play(state);
        played = state;
    });
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using SwapFunction = void (*)(SDL_Window*);
    static SwapFunction realSwap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    LookAtTheFile();
    if (realSwap) realSwap(window);
}
