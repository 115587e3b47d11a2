// One table of controller cases for every backend that reads controllers:
// each backend's test plays the steps on a controller of its own system (SDL's
// virtual joysticks, a stand-in for XInput) through the real backend, and the
// key messages the window procedure receives must read as the row says
// (tests/gamepad/key_text.h), step by step. Each case starts with no
// controller and ends with every controller pulled out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gamepad_keys.h"

// Buttons a controller has that are no key: X, Y and the left stick's click.
constexpr uint32_t kCaseX = 1u << 16;
constexpr uint32_t kCaseY = 1u << 17;
constexpr uint32_t kCaseStickClick = 1u << 18;

enum PadAction {
    kPlugIn,    // controller `pad` (0 or 1) is plugged in, reading buttons, x, y
    kHold,      // controller `pad` now reads buttons, x, y (all it holds)
    kPullOut,   // controller `pad` is pulled out
    kKeyboard,  // the keyboard's digit `buttons` is pressed and let go
};

// One step and the keys it gives. The keys of one step come in the order the
// backend's system reports the controller's changes, which for buttons
// pressed at one moment is its own (SDL's comes button by button), so a
// step's keys are compared in any order; the unit table of gamepad_keys
// holds the translation itself to its order.
struct PadStep {
    PadAction action;
    int pad;
    uint32_t buttons;  // GamepadButton and kCase* bits; kKeyboard: the digit
    int16_t x, y;
    const char* keys;
};

struct PadCase {
    const char* name;
    std::vector<PadStep> steps;
};

inline PadStep PlugIn(int pad = 0, uint32_t buttons = 0, const char* keys = "") {
    return {kPlugIn, pad, buttons, 0, 0, keys};
}
inline PadStep HoldOn(int pad, uint32_t buttons, int16_t x, int16_t y, const char* keys) {
    return {kHold, pad, buttons, x, y, keys};
}
inline PadStep Hold(uint32_t buttons, const char* keys) { return HoldOn(0, buttons, 0, 0, keys); }
inline PadStep Stick(int16_t x, int16_t y, const char* keys) { return HoldOn(0, 0, x, y, keys); }
inline PadStep PullOut(int pad = 0, const char* keys = "") { return {kPullOut, pad, 0, 0, 0, keys}; }
// The keyboard's digit, pressed and let go: the view the shoulders step from.
inline PadStep Keyboard(char digit) {
    static const char* const taps[] = {"+1 -1", "+2 -2", "+3 -3", "+4 -4", "+5 -5", "+6 -6"};
    return {kKeyboard, 0, static_cast<uint32_t>(digit), 0, 0, taps[digit - '1']};
}

// A case for one controller: plugged in, the steps, pulled out (giving
// `pulledOut`).
inline PadCase OnePad(const char* name, std::vector<PadStep> steps, const char* pulledOut = "") {
    steps.insert(steps.begin(), PlugIn());
    steps.push_back(PullOut(0, pulledOut));
    return PadCase{name, steps};
}

inline std::vector<PadCase> PadCases() {
    constexpr int16_t kFull = 32767, kFullNegative = -32768;
    constexpr int16_t kDiagonal = 23170;                   // a full push at 45 degrees
    constexpr int16_t kInside = 9500, kOutside = 10200;    // 29 % and 31 % of the range
    constexpr int16_t kStillHeld = 8500, kLetGo = 7900;    // 26 % and 24 %
    return {
        OnePad("d-pad left", {Hold(kPadLeft, "+Left"), Hold(0, "-Left")}),
        OnePad("d-pad up", {Hold(kPadUp, "+Up"), Hold(0, "-Up")}),
        OnePad("d-pad right", {Hold(kPadRight, "+Right"), Hold(0, "-Right")}),
        OnePad("d-pad down", {Hold(kPadDown, "+Down"), Hold(0, "-Down")}),
        OnePad("stick left", {Stick(kFullNegative, 0, "+Left"), Stick(0, 0, "-Left")}),
        OnePad("stick up", {Stick(0, kFullNegative, "+Up"), Stick(0, 0, "-Up")}),
        OnePad("stick right", {Stick(kFull, 0, "+Right"), Stick(0, 0, "-Right")}),
        OnePad("stick down", {Stick(0, kFull, "+Down"), Stick(0, 0, "-Down")}),
        OnePad("stick up and left", {Stick(-kDiagonal, -kDiagonal, "+Left +Up"), Stick(0, 0, "-Left -Up")}),
        OnePad("d-pad down and right",
               {Hold(kPadDown | kPadRight, "+Right +Down"), Hold(kPadDown, "-Right"), Hold(0, "-Down")}),
        OnePad("the stick's dead zone",
               {Stick(kInside, 0, ""), Stick(0, -kInside, ""), Stick(kOutside, 0, "+Right"),
                Stick(kStillHeld, 0, ""), Stick(kLetGo, 0, "-Right"), Stick(kInside, 0, ""), Stick(0, 0, "")}),
        OnePad("the d-pad and the stick on one direction",
               {Hold(kPadLeft, "+Left"), HoldOn(0, kPadLeft, kFullNegative, 0, ""),
                Stick(kFullNegative, 0, ""), Stick(0, 0, "-Left")}),
        OnePad("A", {Hold(kPadSouth, "+Enter"), Hold(0, "-Enter")}),
        OnePad("Start", {Hold(kPadStart, "+Enter"), Hold(0, "-Enter")}),
        OnePad("A and Start together", {Hold(kPadSouth, "+Enter"), Hold(kPadSouth | kPadStart, ""),
                                        Hold(kPadStart, ""), Hold(0, "-Enter")}),
        OnePad("B", {Hold(kPadEast, "+Escape"), Hold(0, "-Escape")}),
        OnePad("Back", {Hold(kPadBack, "+Escape"), Hold(0, "-Escape")}),
        OnePad("X, Y and the stick's click", {Hold(kCaseX | kCaseY | kCaseStickClick, ""), Hold(0, "")}),
        OnePad("the shoulders step the view",
               {Keyboard('1'), Hold(kPadRightShoulder, "+2 -2"), Hold(0, ""), Hold(kPadLeftShoulder, "+1 -1"),
                Hold(0, ""), Hold(kPadLeftShoulder, "+6 -6"), Hold(0, "")}),
        OnePad("from the keyboard's view 6 the next is 1",
               {Keyboard('6'), Hold(kPadRightShoulder, "+1 -1"), Hold(0, "")}),
        OnePad("pulled out while left and B are held", {Hold(kPadLeft | kPadEast, "+Left +Escape")},
               "-Left -Escape"),
        {"plugged in with A held", {PlugIn(0, kPadSouth, "+Enter"), Hold(0, "-Enter"), PullOut()}},
        {"two controllers holding up",
         {PlugIn(0), PlugIn(1), HoldOn(0, kPadUp, 0, 0, "+Up"), HoldOn(1, 0, 0, kFullNegative, ""),
          PullOut(0), HoldOn(1, 0, 0, 0, "-Up"), PullOut(1)}},
    };
}
