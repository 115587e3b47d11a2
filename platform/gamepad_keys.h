// Game controllers as keys: turns the state of each connected controller (its
// d-pad, face buttons, Start, Back, shoulder buttons and left stick) into the
// key messages the keyboard would send, so the game needs no code of its own
// for them. Shared by the backends: each one reads its controllers the way its
// system offers them and feeds the states here; nothing here knows a system.
// Fixed tables, no allocation.
//
// What a controller is:
// - the d-pad and the left stick: the arrow keys. A direction is one key
//   however many sources hold it (the d-pad and the stick, or two
//   controllers): one key-down when the first starts holding it, one key-up
//   when the last lets go;
// - the south button (A, cross) and Start: Enter; the east button (B, circle)
//   and Back: Escape;
// - the shoulder buttons: the previous and the next view, a tap of its digit
//   key '1' to '6' (down and up at once); the views wrap, so one button
//   reaches all six. The view stepped from is the last digit the window
//   received, from the keyboard or from here (KeyDelivered).
//
// The stick's dead zone: a direction is pressed when its axis passes 30 % of
// the stick's range and let go when the axis falls back under 25 %. The rest
// position of a worn stick drifts up to about a quarter of its range, so 30 %
// never steers by itself; a full diagonal still passes it on both axes (71 %);
// and the 5 % between pressing and letting go keeps a stick held at the edge
// from chattering the key.
//
// While the window has no focus a controller lets go of what it held but
// presses nothing new, as a keyboard sends keys only to the window with the
// focus; what is still held when the focus comes back is pressed then (the
// backends read every controller again once the window has the focus).
#pragma once

#include <cstdint>

enum GamepadButton : uint32_t {
    kPadUp = 1u << 0,  // the d-pad
    kPadDown = 1u << 1,
    kPadLeft = 1u << 2,
    kPadRight = 1u << 3,
    kPadSouth = 1u << 4,  // A, cross
    kPadEast = 1u << 5,   // B, circle
    kPadStart = 1u << 6,
    kPadBack = 1u << 7,   // Back, Select, Share
    kPadLeftShoulder = 1u << 8,
    kPadRightShoulder = 1u << 9,
};

// One controller as a backend reads it. The stick's axes run from -32768 to
// 32767 (a backend whose axes are floats scales them): x from left to right,
// y from up to down.
struct GamepadState {
    uint32_t buttons;  // GamepadButton bits
    int32_t stickX;
    int32_t stickY;
};

// A key message to send: PM_KEYDOWN or PM_KEYUP with a virtual-key code.
struct GamepadKey {
    uint32_t message;
    uint32_t virtualKey;
};

constexpr int kGamepadSlots = 8;        // controllers at once; a backend ignores more
constexpr int kGamepadMaxKeys = 10;     // the most key messages one call gives
constexpr int kGamepadAllKeys = kGamepadSlots * kGamepadMaxKeys;  // one call for every slot
constexpr int32_t kStickPress = 9830;   // 30 % of 32767
constexpr int32_t kStickRelease = 8192; // 25 %

class GamepadKeys {
public:
    // The controller in `slot` (0 to kGamepadSlots - 1) now reads `state`.
    // Writes the key messages that follow, in the order they are to be sent,
    // to `out` (room for kGamepadMaxKeys) and returns how many. A slot with
    // no controller before is one just plugged in.
    int Update(int slot, const GamepadState& state, bool focused, GamepadKey* out);
    // The controller in `slot` is gone: lets go of everything it held.
    int Unplug(int slot, GamepadKey* out);
    // A key message the window received, from any source: the digits '1' to
    // '6' going down set the view the shoulder buttons step from.
    void KeyDelivered(uint32_t message, uintptr_t virtualKey);
    // The view the shoulder buttons step from, 0 to 5.
    int View() const { return view; }

private:
    // Per controller: which of the six keys it holds (bits in kHeldKeys
    // order), which stick directions are past the dead zone, and its
    // shoulder buttons as last seen pressed.
    struct Slot {
        uint32_t held;
        uint32_t stick;
        uint32_t shoulders;
    };
    uint32_t HeldElsewhere(int slot) const;
    int Change(int slot, const Slot& next, GamepadKey* out);
    int StepView(uint32_t pressedShoulders, GamepadKey* out);

    Slot slots[kGamepadSlots] = {};
    int view = 0;
};
