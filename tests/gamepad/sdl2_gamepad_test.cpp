// Game controllers through the real SDL2 backend on an X server with a window
// manager: SDL's virtual joysticks plugged in, moved, pressed and pulled out,
// and the key messages the window procedure receives, case by case
// (pad_cases.h); a controller known only through the player's own mapping in
// SDL_GAMECONTROLLERCONFIG; and a controller while another program's window
// has the focus.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl2/sdl2_backend.h"
#include "tests/gamepad/key_text.h"
#include "tests/gamepad/pad_cases.h"
#include "tests/gamepad/sdl_virtual_pad.h"
#include "tests/support/pump_messages.h"
#include "tests/support/x_helper.h"

namespace {

constexpr const char* kTitle = "Gamepad keys";

std::string received;
int activations = 0;
int deactivations = 0;

intptr_t RecordingProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    AppendKey(&received, message, wparam);
    if (message == PM_ACTIVATE) ((wparam & 0xFFFF) != PA_INACTIVE ? activations : deactivations) += 1;
    if (message == PM_DESTROY) PlatformPostQuitMessage(0);
    return message == PM_PAINT ? 0 : PlatformDefWindowProc(window, message, wparam, lparam);
}

// The one window of the run, shown and active before the first test.
PlatformWindow* TheWindow() {
    static PlatformWindow* window = nullptr;
    if (window) return window;
    if (!PlatformRegisterWindowClass("GamepadClass", RecordingProc)) return nullptr;
    window = PlatformCreateWindow("GamepadClass", kTitle, 10, 10, 320, 240);
    if (!window) return nullptr;
    PlatformShowWindowMaximized(window);
    PumpMessagesUntil([] { return activations >= 1; }, 20);
    return window;
}

// Runs the loop until the keys received read as `keys` (in any order, for
// the keys of one step), then a little longer, so a key too many shows too.
void PumpUntilKeys(const std::string& keys) {
    PumpMessagesUntil([&] { return SortedKeys(received) == SortedKeys(keys); }, 10);
    PumpMessages(0.1);
}

// ---------------------------------------------------------------------------
// Playing a case's steps: SDL's virtual controllers (sdl_virtual_pad.h) and
// the keyboard's digits.

// A digit on the keyboard, pressed and let go, as SDL reports the key.
void PressDigit(char digit) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(Sdl2Window()->sdl);
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (digit - '1'));
        SDL_PushEvent(&event);
    }
}

void Play(const PadStep& step, SDL_Joystick* pads[2]) {
    switch (step.action) {
    case kPlugIn:
        pads[step.pad] = AttachVirtualPad(step.pad == 0 ? "Kelvadro pad 1" : "Kelvadro pad 2");
        ASSERT_NE(pads[step.pad], nullptr) << SDL_GetError();
        SetVirtualPad(pads[step.pad], step.buttons, step.x, step.y);
        break;
    case kHold: SetVirtualPad(pads[step.pad], step.buttons, step.x, step.y); break;
    case kPullOut:
        DetachVirtualPad(pads[step.pad]);
        pads[step.pad] = nullptr;
        break;
    case kKeyboard: PressDigit(static_cast<char>(step.buttons)); break;
    }
}

TEST(Sdl2Gamepads, EveryCaseOfTheTableGivesItsKeys) {
    ASSERT_NE(TheWindow(), nullptr);
    for (const PadCase& c : PadCases()) {
        SDL_Joystick* pads[2] = {nullptr, nullptr};
        for (size_t i = 0; i < c.steps.size(); ++i) {
            received.clear();
            Play(c.steps[i], pads);
            PumpUntilKeys(c.steps[i].keys);
            EXPECT_EQ(SortedKeys(received), SortedKeys(c.steps[i].keys)) << c.name << ", step " << i;
        }
    }
}

// ---------------------------------------------------------------------------
// The player's own mapping: a device SDL does not know as a controller, with
// its buttons, hat and axes in an order of its own, which the environment
// variable maps; main() puts it there before SDL starts.

constexpr const char* kMappedName = "Kelvadro mapped pad";
constexpr const char* kMapping =
    "a:b3,b:b2,start:b1,back:b0,leftshoulder:b5,rightshoulder:b4,"
    "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,leftx:a1,lefty:a0,";

SDL_VirtualJoystickDesc MappedDevice() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 6;
    desc.nhats = 1;
    desc.vendor_id = 0x4B44;
    desc.product_id = 0x0015;
    desc.name = kMappedName;
    return desc;
}

// The device's GUID, which its mapping starts with, from a run of SDL of its own.
std::string MappedDeviceGuid() {
    if (SDL_Init(SDL_INIT_JOYSTICK) != 0) return "";
    const SDL_VirtualJoystickDesc desc = MappedDevice();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    char guid[33] = "";
    if (index >= 0) {
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        SDL_JoystickDetachVirtual(index);
    }
    SDL_Quit();
    return guid;
}

TEST(Sdl2Gamepads, AControllerMappedInTheEnvironmentPlaysByThatMapping) {
    ASSERT_NE(TheWindow(), nullptr);
    ASSERT_NE(std::getenv("SDL_GAMECONTROLLERCONFIG"), nullptr);
    const SDL_VirtualJoystickDesc desc = MappedDevice();
    SDL_Joystick* pad = AttachVirtual(desc);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    PumpMessages(0.2);
    received.clear();
    PressDigit('1');
    PumpUntilKeys("+1 -1");
    received.clear();
    const struct {
        int button, hat;
        int16_t axis0, axis1;
        const char* keys;  // all received up to this step
    } steps[] = {
        // raw button 3 is A: Enter
        {3, -1, 0, 0, "+Enter"}, {-1, -1, 0, 0, "+Enter -Enter"},
        // raw button 2 is B: Escape
        {2, -1, 0, 0, "+Enter -Enter +Escape"}, {-1, -1, 0, 0, "+Enter -Enter +Escape -Escape"},
        // the hat is the d-pad
        {-1, SDL_HAT_LEFT, 0, 0, "+Enter -Enter +Escape -Escape +Left"},
        {-1, -1, 0, 0, "+Enter -Enter +Escape -Escape +Left -Left"},
        // raw axis 1 is the stick's x
        {-1, -1, 0, -32768, "+Enter -Enter +Escape -Escape +Left -Left +Left"},
        {-1, -1, 0, 0, "+Enter -Enter +Escape -Escape +Left -Left +Left -Left"},
        // raw axis 0 its y
        {-1, -1, 32767, 0, "+Enter -Enter +Escape -Escape +Left -Left +Left -Left +Down"},
        {-1, -1, 0, 0, "+Enter -Enter +Escape -Escape +Left -Left +Left -Left +Down -Down"},
        // raw button 4 the right shoulder
        {4, -1, 0, 0, "+Enter -Enter +Escape -Escape +Left -Left +Left -Left +Down -Down +2"},
        {-1, -1, 0, 0, "+Enter -Enter +Escape -Escape +Left -Left +Left -Left +Down -Down +2 -2"},
    };
    for (const auto& step : steps) {
        for (int b = 0; b < desc.nbuttons; ++b) SDL_JoystickSetVirtualButton(pad, b, b == step.button);
        SDL_JoystickSetVirtualHat(pad, 0, step.hat < 0 ? SDL_HAT_CENTERED : static_cast<Uint8>(step.hat));
        SDL_JoystickSetVirtualAxis(pad, 0, step.axis0);
        SDL_JoystickSetVirtualAxis(pad, 1, step.axis1);
        PumpUntilKeys(step.keys);
    }
    DetachVirtualPad(pad);
    PumpMessages(0.1);
    EXPECT_EQ(received, "+Enter -Enter +Escape -Escape +Left -Left +Left -Left +Down -Down +2 -2");
}

// ---------------------------------------------------------------------------
// Another program's window takes the focus.

void Xdotool(const std::string& arguments) { ASSERT_EQ(0, std::system(("xdotool " + arguments).c_str())); }

TEST(Sdl2Gamepads, AwayFromTheGameAControllerLetsGoButPressesNothingUntilTheFocusIsBack) {
    ASSERT_NE(TheWindow(), nullptr);
    Xdotool(std::string("search --sync --name '^") + kTitle + "$' windowactivate --sync");
    PumpMessages(0.5);
    SDL_Joystick* pad = AttachVirtualPad("Kelvadro pad 1");
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    PumpMessages(0.2);
    received.clear();
    SetVirtualPad(pad, kPadDown, 0, 0);
    PumpUntilKeys("+Down");
    EXPECT_EQ(received, "+Down");

    OtherProgramWindow other("Another program");
    ASSERT_TRUE(other.Open());
    const int away = deactivations;
    Xdotool("search --sync --name '^Another program$' windowactivate --sync");
    EXPECT_TRUE(PumpMessagesUntil([&] { return deactivations > away; }, 20))
        << "the game was not told it lost the focus";
    SetVirtualPad(pad, kPadEast, -32768, 0);  // down let go, B and left pressed
    PumpUntilKeys("+Down -Down");
    PumpMessages(0.2);
    SetVirtualPad(pad, kPadEast, 0, 0);  // left let go again
    PumpMessages(0.3);
    EXPECT_EQ(received, "+Down -Down") << "away from the game, only letting go counts";

    const int back = activations;
    Xdotool(std::string("search --sync --name '^") + kTitle + "$' windowactivate --sync");
    EXPECT_TRUE(PumpMessagesUntil([&] { return activations > back; }, 20))
        << "the game was not told it has the focus again";
    PumpUntilKeys("+Down -Down +Escape");
    EXPECT_EQ(received, "+Down -Down +Escape") << "what is held when the focus comes back is pressed";
    SetVirtualPad(pad, 0, 0, 0);
    PumpUntilKeys("+Down -Down +Escape -Escape");
    EXPECT_EQ(received, "+Down -Down +Escape -Escape");
    DetachVirtualPad(pad);
    PumpMessages(0.1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string guid = MappedDeviceGuid();
    if (!guid.empty()) {
        const std::string mapping = guid + "," + kMappedName + "," + kMapping;
        setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
