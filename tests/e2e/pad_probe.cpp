// Preloaded into the game by gamepad.sh: a game controller made with SDL's
// virtual joystick inside the real game, played from the file named by
// KD_PAD_FILE (tests/gamepad/pad_state_file.h) which the script rewrites as
// a player would press and let go. The file is read at most every 10 ms, at
// a buffer swap, so the controller is plugged in, moved and pulled out on the
// game's own thread between frames. The game goes on as before.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>

#include "tests/gamepad/pad_state_file.h"

namespace {

struct ButtonOf {
    uint32_t bit;
    SDL_GameControllerButton button;
};

constexpr ButtonOf kButtons[] = {
    {kPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},       {kPadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {kPadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},   {kPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {kPadSouth, SDL_CONTROLLER_BUTTON_A},          {kPadEast, SDL_CONTROLLER_BUTTON_B},
    {kPadStart, SDL_CONTROLLER_BUTTON_START},      {kPadBack, SDL_CONTROLLER_BUTTON_BACK},
    {kPadLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {kPadRightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
};

SDL_Joystick* pad = nullptr;
PadFileState played{};
Uint32 lastLook = 0;

void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Kelvadro test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) pad = SDL_JoystickOpen(index);
}

void PullOut() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    SDL_JoystickClose(pad);
    pad = nullptr;
}

void Play(const PadFileState& state) {
    if (state.plugged && !pad) PlugIn();
    if (!state.plugged && pad) PullOut();
    if (!pad) return;
    for (const ButtonOf& b : kButtons) SDL_JoystickSetVirtualButton(pad, b.button, (state.buttons & b.bit) ? 1 : 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(state.x));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(state.y));
}

void LookAtTheFile() {
    const Uint32 now = SDL_GetTicks();
    if (lastLook != 0 && now - lastLook < 10) return;
    lastLook = now;
    PadFileState state = played;
    if (ReadPadFile(std::getenv("KD_PAD_FILE"), &state) && !(state == played)) {
        Play(state);
        played = state;
    }
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using SwapFunction = void (*)(SDL_Window*);
    static SwapFunction realSwap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    LookAtTheFile();
    if (realSwap) realSwap(window);
}
