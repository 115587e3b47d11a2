// A stand-in xinput1_4.dll for Kelvadro.exe under Wine, which has no game
// controller here: put beside the game, it is loaded in XInput's place, and
// its first controller is played from the file named by KD_PAD_FILE
// (tests/gamepad/pad_state_file.h, a Windows path), which game_gamepad.sh
// rewrites as a player would press and let go; the file is read at most every
// 5 ms. The other three slots are empty.
#include <windows.h>
#include <xinput.h>

#include <cstdlib>

#include "tests/gamepad/pad_state_file.h"
#include "tests/windows/xinput_pad.h"

namespace {

PadFileState played{};
PadFileReader reader;
DWORD packet = 0;
ULONGLONG lastLook = 0;

void LookAtTheFile() {
    const ULONGLONG now = GetTickCount64();
    if (lastLook != 0 && now - lastLook < 5) return;
    lastLook = now;
    reader.Look(std::getenv("KD_PAD_FILE"), [](const PadFileState& state) {
        if (state == played) return;
        played = state;
        ++packet;
    });
}

}  // namespace

DWORD WINAPI XInputGetState(DWORD userIndex, XINPUT_STATE* state) {
    if (userIndex >= XUSER_MAX_COUNT || !state) return ERROR_BAD_ARGUMENTS;
    if (userIndex != 0) return ERROR_DEVICE_NOT_CONNECTED;
    LookAtTheFile();
    if (!played.plugged) return ERROR_DEVICE_NOT_CONNECTED;
    *state = XINPUT_STATE{};
    state->dwPacketNumber = packet;
    state->Gamepad = XInputPadOf(played.buttons, played.x, played.y);
    return ERROR_SUCCESS;
}
