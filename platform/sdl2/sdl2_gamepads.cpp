// SDL2 backend, game controllers. SDL's game-controller API names every
// controller's buttons after one layout whatever its make, through the
// mapping database built into SDL and the player's own mappings, which SDL
// reads from the environment (SDL_GAMECONTROLLERCONFIG, or a file named by
// SDL_GAMECONTROLLERCONFIG_FILE). A controller is opened when SDL reports it
// (also those present at the start) and closed when it is pulled out.
//
// The state of each controller is kept as its events tell it, so a press and
// release that come between two frames are both seen. The buttons go by
// their position, not their printed label (the south button is Enter on a
// Nintendo controller too), and events come also while the window has no
// focus: what a controller may do then is gamepad_keys' rule.
//
// Limits: kGamepadSlots controllers at once; more are not opened.
// Depends on SDL2 (game controllers, joysticks).
#include "platform/sdl2/sdl2_gamepads.h"

#include <cstdio>

namespace {

struct OpenPad {
    SDL_GameController* controller;  // null: the slot is free
    SDL_JoystickID id;
    GamepadState state;
};

struct ButtonRow {
    SDL_GameControllerButton button;
    uint32_t bit;
};

constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    {SDL_CONTROLLER_BUTTON_A, kPadSouth},          {SDL_CONTROLLER_BUTTON_B, kPadEast},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},      {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
};

OpenPad pads[kGamepadSlots];
GamepadKeys translator;

uint32_t ButtonBit(uint8_t button) {
    for (const ButtonRow& row : kButtons) {
        if (row.button == button) return row.bit;
    }
    return 0;
}

int SlotOf(SDL_JoystickID id) {
    for (int i = 0; i < kGamepadSlots; ++i) {
        if (pads[i].controller && pads[i].id == id) return i;
    }
    return -1;
}

int FreeSlot() {
    for (int i = 0; i < kGamepadSlots; ++i) {
        if (!pads[i].controller) return i;
    }
    return -1;
}

GamepadState ReadState(SDL_GameController* controller) {
    GamepadState state{};
    for (const ButtonRow& row : kButtons) {
        if (SDL_GameControllerGetButton(controller, row.button)) state.buttons |= row.bit;
    }
    state.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    return state;
}

int Added(int deviceIndex, bool focused, GamepadKey* out) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        std::fprintf(stderr, "Kelvadro: cannot open the game controller: %s\n", SDL_GetError());
        return 0;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const int slot = SlotOf(id) >= 0 ? -1 : FreeSlot();
    if (slot < 0) {  // told twice, or one controller too many
        SDL_GameControllerClose(controller);
        return 0;
    }
    pads[slot] = OpenPad{controller, id, ReadState(controller)};
    return translator.Update(slot, pads[slot].state, focused, out);
}

int Removed(SDL_JoystickID id, GamepadKey* out) {
    const int slot = SlotOf(id);
    if (slot < 0) return 0;
    SDL_GameControllerClose(pads[slot].controller);
    pads[slot] = OpenPad{};
    return translator.Unplug(slot, out);
}

int Button(const SDL_ControllerButtonEvent& event, bool focused, GamepadKey* out) {
    const int slot = SlotOf(event.which);
    const uint32_t bit = ButtonBit(event.button);
    if (slot < 0 || bit == 0) return 0;
    GamepadState& state = pads[slot].state;
    state.buttons = event.state == SDL_PRESSED ? state.buttons | bit : state.buttons & ~bit;
    return translator.Update(slot, state, focused, out);
}

int Axis(const SDL_ControllerAxisEvent& event, bool focused, GamepadKey* out) {
    const int slot = SlotOf(event.which);
    if (slot < 0) return 0;
    GamepadState& state = pads[slot].state;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) state.stickX = event.value;
    else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) state.stickY = event.value;
    else return 0;
    return translator.Update(slot, state, focused, out);
}

}  // namespace

bool Sdl2StartGamepads() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "Kelvadro: no game controllers: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

int Sdl2GamepadEvent(const SDL_Event& event, bool focused, GamepadKey* out) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: return Added(event.cdevice.which, focused, out);
    case SDL_CONTROLLERDEVICEREMOVED: return Removed(event.cdevice.which, out);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return Button(event.cbutton, focused, out);
    case SDL_CONTROLLERAXISMOTION: return Axis(event.caxis, focused, out);
    default: return 0;
    }
}

int Sdl2GamepadsFocused(GamepadKey* out) {
    int n = 0;
    for (int i = 0; i < kGamepadSlots; ++i) {
        if (pads[i].controller) n += translator.Update(i, pads[i].state, true, out + n);
    }
    return n;
}

void Sdl2GamepadKeyDelivered(uint32_t message, uintptr_t wparam) {
    translator.KeyDelivered(message, wparam);
}
