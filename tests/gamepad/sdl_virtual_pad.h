// A controller made with SDL's virtual joystick API, of SDL's own game
// controller layout: plugged in, set to a state of the controller tables'
// bits (platform/gamepad_keys.h, pad_cases.h), pulled out. For the backend's
// test and the probe preloaded into the game.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "tests/gamepad/pad_cases.h"

struct SdlPadButton {
    uint32_t bit;
    SDL_GameControllerButton button;
};

constexpr SdlPadButton kSdlPadButtons[] = {
    {kPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},       {kPadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {kPadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},   {kPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {kPadSouth, SDL_CONTROLLER_BUTTON_A},          {kPadEast, SDL_CONTROLLER_BUTTON_B},
    {kPadStart, SDL_CONTROLLER_BUTTON_START},      {kPadBack, SDL_CONTROLLER_BUTTON_BACK},
    {kPadLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {kPadRightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {kCaseX, SDL_CONTROLLER_BUTTON_X},             {kCaseY, SDL_CONTROLLER_BUTTON_Y},
    {kCaseStickClick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
};

// Plugs in the virtual joystick `desc` describes and opens it; null when SDL refuses.
inline SDL_Joystick* AttachVirtual(const SDL_VirtualJoystickDesc& desc) {
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    return index < 0 ? nullptr : SDL_JoystickOpen(index);
}

// Plugs in a game controller named `name`; null when SDL refuses.
inline SDL_Joystick* AttachVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return AttachVirtual(desc);
}

// Pulls out a virtual joystick that was plugged in and opened.
inline void DetachVirtualPad(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    SDL_JoystickClose(joystick);
}

// All the controller holds: the bits of its buttons, the left stick's x and y.
inline void SetVirtualPad(SDL_Joystick* joystick, uint32_t buttons, int16_t x, int16_t y) {
    for (const SdlPadButton& b : kSdlPadButtons)
        SDL_JoystickSetVirtualButton(joystick, b.button, (buttons & b.bit) ? 1 : 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, y);
}
