// Web backend, game controllers: the browser's Gamepad API, read once a turn
// of the message loop (a frame), as browsers offer it only by polling. A
// controller with the standard mapping names its buttons after one layout
// whatever its make; one without it is read by the same button numbers,
// which most controllers follow. Its state goes to gamepad_keys, which says
// what key messages follow.
//
// Limits: kGamepadSlots controllers; a browser shows them only to a page that
// is visible and has had a press of a controller's button since it opened.
// Depends on the page's JavaScript (web_input.js).
#include "platform/web/web_gamepads.h"

#include "platform/web/web_backend.h"
#include "platform/web/web_shared.h"

namespace {

GamepadKeys translator;
bool connected[kGamepadSlots] = {};

}  // namespace

int WebGamepadsRead(bool focused, GamepadKey* out) {
    int32_t states[kGamepadSlots][kPadStateInts] = {};
    kd_web_read_gamepads(&states[0][0], kGamepadSlots);
    int n = 0;
    for (int slot = 0; slot < kGamepadSlots; ++slot) {
        const int32_t* read = states[slot];
        if (read[kPadStateConnected]) {
            const GamepadState state{static_cast<uint32_t>(read[kPadStateButtons]), read[kPadStateStickX],
                                     read[kPadStateStickY]};
            n += translator.Update(slot, state, focused, out + n);
        } else if (connected[slot]) {
            n += translator.Unplug(slot, out + n);
        }
        connected[slot] = read[kPadStateConnected] != 0;
    }
    return n;
}

void WebGamepadKeyDelivered(uint32_t message, uintptr_t wparam) { translator.KeyDelivered(message, wparam); }
