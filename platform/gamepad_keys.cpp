// Game controllers as keys; see gamepad_keys.h for what a controller does.
#include "platform/gamepad_keys.h"

#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace {

// The keys a controller holds, one bit each in this order; the stick's
// directions use the first four bits too.
constexpr uint32_t kHeldKeys[] = {VK_CODE_LEFT, VK_CODE_UP,     VK_CODE_RIGHT,
                                  VK_CODE_DOWN, VK_CODE_RETURN, VK_CODE_ESCAPE};
constexpr int kHeldKeyCount = 6;
constexpr uint32_t kLeft = 1u << 0, kUp = 1u << 1, kRight = 1u << 2, kDown = 1u << 3;
constexpr uint32_t kEnter = 1u << 4, kEscape = 1u << 5;

constexpr int kViewCount = 6;
constexpr uint32_t kFirstViewKey = VK_CODE_1;
constexpr uint32_t kShoulders = kPadLeftShoulder | kPadRightShoulder;

// The stick's directions past the dead zone; one held before stays held
// until its axis falls under the lower threshold.
uint32_t StickDirections(const GamepadState& state, uint32_t before) {
    const int32_t along[4] = {-state.stickX, -state.stickY, state.stickX, state.stickY};
    uint32_t now = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t bit = 1u << i;
        const int32_t threshold = (before & bit) ? kStickRelease : kStickPress;
        if (along[i] >= threshold) now |= bit;
    }
    return now;
}

uint32_t ButtonKeys(uint32_t buttons) {
    uint32_t keys = 0;
    if (buttons & kPadLeft) keys |= kLeft;
    if (buttons & kPadUp) keys |= kUp;
    if (buttons & kPadRight) keys |= kRight;
    if (buttons & kPadDown) keys |= kDown;
    if (buttons & (kPadSouth | kPadStart)) keys |= kEnter;
    if (buttons & (kPadEast | kPadBack)) keys |= kEscape;
    return keys;
}

int PutKey(GamepadKey* out, int n, uint32_t message, uint32_t virtualKey) {
    out[n] = GamepadKey{message, virtualKey};
    return n + 1;
}

}  // namespace

int GamepadKeys::Update(int slot, const GamepadState& state, bool focused, GamepadKey* out) {
    if (slot < 0 || slot >= kGamepadSlots) return 0;
    const Slot& before = slots[slot];
    Slot next{};
    next.stick = StickDirections(state, before.stick);
    next.held = ButtonKeys(state.buttons) | next.stick;
    next.shoulders = state.buttons & kShoulders;
    if (!focused) {
        next.stick &= before.stick;
        next.held &= before.held;
        next.shoulders &= before.shoulders;
    }
    const uint32_t pressedShoulders = next.shoulders & ~before.shoulders;
    const int n = Change(slot, next, out);
    return n + StepView(pressedShoulders, out + n);
}

int GamepadKeys::Unplug(int slot, GamepadKey* out) {
    if (slot < 0 || slot >= kGamepadSlots) return 0;
    return Change(slot, Slot{}, out);
}

void GamepadKeys::KeyDelivered(uint32_t message, uintptr_t virtualKey) {
    if (message != PM_KEYDOWN) return;
    if (virtualKey >= kFirstViewKey && virtualKey < kFirstViewKey + kViewCount)
        view = static_cast<int>(virtualKey - kFirstViewKey);
}

uint32_t GamepadKeys::HeldElsewhere(int slot) const {
    uint32_t held = 0;
    for (int i = 0; i < kGamepadSlots; ++i) {
        if (i != slot) held |= slots[i].held;
    }
    return held;
}

// Key-ups before key-downs, so a stick swung from one side to the other in
// one reading lets go of the first direction before pressing the second.
int GamepadKeys::Change(int slot, const Slot& next, GamepadKey* out) {
    const uint32_t others = HeldElsewhere(slot);
    const uint32_t released = slots[slot].held & ~next.held & ~others;
    const uint32_t pressed = next.held & ~slots[slot].held & ~others;
    int n = 0;
    for (int i = 0; i < kHeldKeyCount; ++i) {
        if (released & (1u << i)) n = PutKey(out, n, PM_KEYUP, kHeldKeys[i]);
    }
    for (int i = 0; i < kHeldKeyCount; ++i) {
        if (pressed & (1u << i)) n = PutKey(out, n, PM_KEYDOWN, kHeldKeys[i]);
    }
    slots[slot] = next;
    return n;
}

// Each shoulder pressed taps the digit of the view beside the current one.
int GamepadKeys::StepView(uint32_t pressedShoulders, GamepadKey* out) {
    int n = 0;
    const uint32_t order[2] = {kPadLeftShoulder, kPadRightShoulder};
    for (uint32_t shoulder : order) {
        if (!(pressedShoulders & shoulder)) continue;
        const int step = shoulder == kPadLeftShoulder ? kViewCount - 1 : 1;
        view = (view + step) % kViewCount;
        const uint32_t digit = kFirstViewKey + static_cast<uint32_t>(view);
        n = PutKey(out, n, PM_KEYDOWN, digit);
        n = PutKey(out, n, PM_KEYUP, digit);
    }
    return n;
}
