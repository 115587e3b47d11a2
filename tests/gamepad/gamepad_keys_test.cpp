// Controllers as keys, without any system: each row feeds controller states
// (and the keys the window received) to a fresh translator and compares the
// key messages it gives, in order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gamepad_keys.h"
#include "tests/gamepad/key_text.h"

namespace {

// Set and SetUnfocused both end in Update and differ only in the focus flag. Received goes the
// other way: it tells the translator about a key and gets no keys back.
enum StepKind { Set, SetUnfocused, Unplug, Received };

// One plain aggregate serves each kind of step, and the helpers below fill it by position, so
// reordering the fields would silently change what the rows mean. Fields a kind has no use for are
// zero.
struct Step {
    StepKind kind;
    int slot;
    uint32_t buttons;  // Received: the virtual-key code of a key-down
    int32_t x, y;
};

// A step is the controller's whole reading, not a change to it, so Pad(0) lets go of all that slot
// held.
Step Pad(uint32_t buttons, int32_t x = 0, int32_t y = 0, int slot = 0) { return {Set, slot, buttons, x, y}; }
Step Away(uint32_t buttons, int32_t x = 0, int32_t y = 0) { return {SetUnfocused, 0, buttons, x, y}; }
Step Gone(int slot = 0) { return {Unplug, slot, 0, 0, 0}; }
Step KeyDown(uint32_t virtualKey) { return {Received, 0, virtualKey, 0, 0}; }

struct Row {
    const char* name;
    std::vector<Step> steps;
    // The text of all steps joined together, in order. A step that gives no key leaves no trace in
    // it.
    const char* keys;
};

constexpr int32_t kFull = 32767;
constexpr int32_t kFullNegative = -32768;
// 32767 times 0.7071, the share each axis gets when the stick is pushed fully into a corner.
constexpr int32_t kDiagonal = 23170;  // a full push at 45 degrees
constexpr uint32_t kLB = kPadLeftShoulder, kRB = kPadRightShoulder;

// The translator lives for the whole row, so held keys, held shoulders and the current view carry
// from step to step but never into the next row.
std::string Run(const std::vector<Step>& steps) {
    GamepadKeys pads;
    std::string text;
    for (const Step& step : steps) {
        GamepadKey out[kGamepadMaxKeys];
        int n = 0;
        const GamepadState state{step.buttons, step.x, step.y};
        switch (step.kind) {
        case Set: n = pads.Update(step.slot, state, true, out); break;
        case SetUnfocused: n = pads.Update(step.slot, state, false, out); break;
        case Unplug: n = pads.Unplug(step.slot, out); break;
        case Received:
            // KeyDelivered only informs the translator, so n stays 0 and the key is written to the
            // text by hand. That is why a KeyDown step shows up in the expected keys.
            pads.KeyDelivered(PM_KEYDOWN, step.buttons);
            AppendKey(&text, PM_KEYDOWN, step.buttons);
            break;
        }
        EXPECT_LE(n, kGamepadMaxKeys);
        for (int i = 0; i < n; ++i) AppendKey(&text, out[i].message, out[i].virtualKey);
    }
    return text;
}

void RunRows(const std::vector<Row>& rows) {
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const Row& row : rows) EXPECT_EQ(Run(row.steps), row.keys) << row.name;
}

TEST(GamepadKeys, TheDpadAndTheStickAreTheArrowKeys) {
    // Within one reading releases come before presses, as the swung stick shows, and several
    // presses come in the order Left, Up, Right, Down, whichever source gave them.
    RunRows({
        {"d-pad left", {Pad(kPadLeft), Pad(0)}, "+Left -Left"},
        {"d-pad up", {Pad(kPadUp), Pad(0)}, "+Up -Up"},
        {"d-pad right", {Pad(kPadRight), Pad(0)}, "+Right -Right"},
        {"d-pad down", {Pad(kPadDown), Pad(0)}, "+Down -Down"},
        {"stick left, all the way", {Pad(0, kFullNegative, 0), Pad(0)}, "+Left -Left"},
        {"stick up, all the way", {Pad(0, 0, kFullNegative), Pad(0)}, "+Up -Up"},
        {"stick right", {Pad(0, kFull, 0), Pad(0)}, "+Right -Right"},
        {"stick down", {Pad(0, 0, kFull), Pad(0)}, "+Down -Down"},
        {"stick up and left", {Pad(0, -kDiagonal, -kDiagonal), Pad(0)}, "+Left +Up -Left -Up"},
        {"stick down and right", {Pad(0, kDiagonal, kDiagonal), Pad(0)}, "+Right +Down -Right -Down"},
        {"d-pad up and right", {Pad(kPadUp | kPadRight), Pad(kPadUp), Pad(0)}, "+Up +Right -Right -Up"},
        {"stick swung across in one reading", {Pad(0, -kFull, 0), Pad(0, kFull, 0), Pad(0)},
         "+Left -Left +Right -Right"},
        {"a held key is pressed once however long it is held",
         {Pad(kPadLeft), Pad(kPadLeft), Pad(kPadLeft, 0, 500), Pad(0)}, "+Left -Left"},
    });
}

TEST(GamepadKeys, TheStickPressesPastThirtyPercentAndLetsGoUnderTwentyFive) {
    // Each axis is judged by itself against two limits. Exactly kStickPress presses, exactly
    // kStickRelease still holds, and one unit less lets go. Between the limits the answer depends
    // on the past: a held direction stays, a released one is not pressed again.
    RunRows({
        {"just inside the dead zone", {Pad(0, kStickPress - 1, 0), Pad(0, 0, -(kStickPress - 1)), Pad(0)}, ""},
        {"on the edge presses", {Pad(0, kStickPress, 0), Pad(0)}, "+Right -Right"},
        {"back between the thresholds still holds",
         {Pad(0, -kStickPress, 0), Pad(0, -kStickRelease, 0), Pad(0, -kStickRelease + 1, 0)}, "+Left -Left"},
        {"once let go, the lower threshold presses nothing",
         {Pad(0, 0, kFull), Pad(0, 0, 0), Pad(0, 0, kStickPress - 1)}, "+Down -Down"},
        {"a worn stick resting a quarter off centre", {Pad(0, 8000, -8000), Pad(0, -8100, 7900)}, ""},
        {"a push just off the axis is that direction alone", {Pad(0, kFull, 6000), Pad(0)}, "+Right -Right"},
    });
}

TEST(GamepadKeys, ASourceHoldingADirectionAnotherHoldsAddsNothing) {
    // A key goes down with its first holder and up with its last, across buttons, stick and
    // controllers. In the last row B on slot 0 presses Escape, Gone(0) gives nothing because slot
    // 1 still holds Back, and only slot 1's release gives -Escape.
    RunRows({
        {"d-pad, then the stick as well, then each lets go",
         {Pad(kPadLeft), Pad(kPadLeft, -kFull, 0), Pad(0, -kFull, 0), Pad(0)}, "+Left -Left"},
        {"the stick first, the d-pad lets go last",
         {Pad(0, 0, kFull), Pad(kPadDown, 0, kFull), Pad(kPadDown), Pad(0)}, "+Down -Down"},
        {"A and Start are one Enter", {Pad(kPadSouth), Pad(kPadSouth | kPadStart), Pad(kPadStart), Pad(0)},
         "+Enter -Enter"},
        {"two controllers holding left",
         {Pad(kPadLeft, 0, 0, 0), Pad(0, -kFull, 0, 1), Pad(0, 0, 0, 0), Pad(0, 0, 0, 1)}, "+Left -Left"},
        {"B on one controller, Back on another",
         {Pad(kPadEast, 0, 0, 0), Pad(kPadBack, 0, 0, 1), Gone(0), Pad(0, 0, 0, 1)}, "+Escape -Escape"},
    });
}

TEST(GamepadKeys, FaceButtonsStartAndBackAreEnterAndEscape) {
    RunRows({
        {"A", {Pad(kPadSouth), Pad(0)}, "+Enter -Enter"},
        {"Start", {Pad(kPadStart), Pad(0)}, "+Enter -Enter"},
        {"B", {Pad(kPadEast), Pad(0)}, "+Escape -Escape"},
        {"Back", {Pad(kPadBack), Pad(0)}, "+Escape -Escape"},
        {"B held while steering", {Pad(kPadEast), Pad(kPadEast | kPadLeft), Pad(kPadLeft), Pad(0)},
         "+Escape +Left -Escape -Left"},
        {"B and A together", {Pad(kPadEast | kPadSouth), Pad(0)}, "+Enter +Escape -Enter -Escape"},
    });
}

TEST(GamepadKeys, ShouldersTapTheDigitOfTheNextOrPreviousViewAndWrap) {
    // A shoulder gives down and up at once when it goes down, and nothing on release. A fresh
    // translator stands at view 1, so left wraps to 6. Each controller's shoulders are tracked
    // apart, but the view is shared: the second controller steps from 2 to 3.
    RunRows({
        {"next from the first view", {Pad(kRB), Pad(0), Pad(kRB), Pad(0)}, "+2 -2 +3 -3"},
        {"previous from the first view wraps to the sixth", {Pad(kLB), Pad(0), Pad(kLB), Pad(0)}, "+6 -6 +5 -5"},
        {"next from the sixth wraps to the first", {KeyDown('6'), Pad(kRB), Pad(0)}, "+6 +1 -1"},
        {"a shoulder held steps once", {Pad(kRB), Pad(kRB | kPadSouth), Pad(kRB), Pad(0)}, "+2 -2 +Enter -Enter"},
        {"both in one reading: back, then forward again", {KeyDown('3'), Pad(kLB | kRB), Pad(0)},
         "+3 +2 -2 +3 -3"},
        {"two controllers step the same view", {Pad(kRB, 0, 0, 0), Pad(kRB, 0, 0, 1)}, "+2 -2 +3 -3"},
    });
}

TEST(GamepadKeys, TheViewFollowsTheDigitsTheWindowReceived) {
    // In the first row the shoulder's own tap moves the view from 4 to 5 although it is never
    // passed to KeyDelivered, so the left shoulder then returns to 4.
    RunRows({
        {"the keyboard chose view 4", {KeyDown('4'), Pad(kRB), Pad(0), Pad(kLB)}, "+4 +5 -5 +4 -4"},
        {"the keypad's digits choose no view", {KeyDown(101), Pad(kRB)}, "+vk101 +2 -2"},
        {"nor do 0 and 7", {KeyDown('0'), KeyDown('7'), Pad(kLB)}, "+0 +7 +6 -6"},
    });
    // Done without Run, whose Received step can only deliver PM_KEYDOWN.
    GamepadKeys pads;
    pads.KeyDelivered(PM_KEYDOWN, '5');
    pads.KeyDelivered(PM_KEYUP, '2');
    pads.KeyDelivered(PM_SYSKEYDOWN, '3');  // Alt+3 reaches the game as no key
    // View() counts from zero, so the digit 5 reads as 4.
    EXPECT_EQ(pads.View(), 4) << "only a key-down chooses a view";
}

TEST(GamepadKeys, AControllerUnpluggedLetsGoOfWhatItHeld) {
    // Unplugging forgets the slot's shoulders but not the view, so a shoulder held on return steps
    // on from 2 to 3.
    RunRows({
        {"left and B held", {Pad(kPadLeft | kPadEast), Gone()}, "+Left +Escape -Left -Escape"},
        {"a diagonal on the stick and Start", {Pad(kPadStart, kDiagonal, -kDiagonal), Gone()},
         "+Up +Right +Enter -Up -Right -Enter"},
        {"nothing held", {Pad(kPadSouth), Pad(0), Gone()}, "+Enter -Enter"},
        {"a key another controller still holds stays down",
         {Pad(kPadUp, 0, 0, 0), Pad(kPadUp, 0, 0, 1), Gone(0), Gone(1)}, "+Up -Up"},
        {"plugged in again, it starts afresh", {Pad(kPadRight), Gone(), Pad(kPadRight), Pad(0)},
         "+Right -Right +Right -Right"},
        {"a held shoulder steps again once plugged back", {Pad(kRB), Gone(), Pad(kRB)}, "+2 -2 +3 -3"},
    });
}

TEST(GamepadKeys, WithoutTheFocusKeysAreLetGoOfButNonePressed) {
    // A press made without focus is not remembered as done, so its release is silent too, and if
    // still held when focus returns it is pressed then, shoulder taps included. Losing focus alone
    // releases nothing.
    RunRows({
        {"a press away from the game", {Away(kPadEast | kRB, -kFull, 0), Away(0)}, ""},
        {"let go away from the game", {Pad(kPadLeft), Away(0)}, "+Left -Left"},
        {"swung across away from the game", {Pad(0, -kFull, 0), Away(0, kFull, 0)}, "+Left -Left"},
        {"still held when the focus comes back", {Away(kPadSouth | kRB, 0, kFull), Pad(kPadSouth | kRB, 0, kFull)},
         "+Down +Enter +2 -2"},
        {"held throughout", {Pad(kPadUp), Away(kPadUp), Pad(kPadUp), Pad(0)}, "+Up -Up"},
    });
}

TEST(GamepadKeys, SlotsOutsideTheTableGiveNothing) {
    GamepadKeys pads;
    GamepadKey out[kGamepadMaxKeys];
    EXPECT_EQ(pads.Update(kGamepadSlots, GamepadState{kPadLeft, 0, 0}, true, out), 0);
    EXPECT_EQ(pads.Update(-1, GamepadState{kPadLeft, 0, 0}, true, out), 0);
    EXPECT_EQ(pads.Unplug(kGamepadSlots, out), 0);
    // The last valid slot still gives its one key. Had a refused call above recorded Left as held,
    // this press would add nothing and return 0.
    EXPECT_EQ(pads.Update(kGamepadSlots - 1, GamepadState{kPadLeft, 0, 0}, true, out), 1);
}

}  // namespace
