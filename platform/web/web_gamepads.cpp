// Web backend, game controllers: the browser's Gamepad API, read once a turn
// of the message loop (a frame), as browsers offer it only by polling. A
// controller with the standard mapping names its buttons after one layout
// whatever its make; one without it is read by the same button numbers,
// which most controllers follow. Its state goes to gamepad_keys, which says
// what key messages follow.
//
// Limits: kGamepadSlots controllers; a browser shows them only to a page that
// is visible and has had a press of a controller's button since it opened.
// Depends on the page's JavaScript (library_kelvadro.js).
#include "platform/web/web_gamepads.h"

#include "platform/web/web_backend.h"

namespace {

GamepadKeys translator;
bool connected[kGamepadSlots] = {};

}  // namespace

int WebGamepadsRead(bool focused, GamepadKey* out) {
    int32_t states[kGamepadSlots][4] = {};
    kd_web_read_gamepads(&states[0][0], kGamepadSlots);
    int n = 0;
    for (int slot = 0; slot < kGamepadSlots; ++slot) {
        if (states[slot][0]) {
            const GamepadState state{static_cast<uint32_t>(states[slot][1]), states[slot][2], states[slot][3]};
            n += translator.Update(slot, state, focused, out + n);
        } else if (connected[slot]) {
            n += translator.Unplug(slot, out + n);
        }
        connected[slot] = states[slot][0] != 0;
    }
    return n;
}

void WebGamepadKeyDelivered(uint32_t message, uintptr_t wparam) { translator.KeyDelivered(message, wparam); }
