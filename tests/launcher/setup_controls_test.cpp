// The controls' rules without the dialog: integer reading, the resolution
// list, and what the opponents' spin edit makes of typed text.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "launcher/setup_controls.h"

namespace {

// Runs tables of text through the functions behind the controls and compares the results; no state
// is shared between the tests. The first table settles which text counts as an int, which the spin
// edit's rows build on: text that is no int has no number to clamp. The resolution list is checked
// in both directions, from text to item and back.
struct IntegerCase {
    const char* text;
    bool isNumber;
    int value;
};

// Blanks are allowed before the number but not after it, with at most one sign and then only
// decimal digits up to the end. Both ends of int are accepted, and one step past either is refused
// rather than clamped.
TEST(ParseInteger, ReadsDecimalTextWithLeadingBlanksAndASign) {
    const IntegerCase cases[] = {
        {"4", true, 4},
        {"007", true, 7},
        {"  -12", true, -12},
        {"\t+7", true, 7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"1 2", false, 0},
        {"12 ", false, 0},
        {"0x1F", false, 0},
        {"1.5", false, 0},
    };
    for (const IntegerCase& c : cases) {
        // A marker that no row expects, so a write to the output shows even when the text is
        // refused.
        int value = 12345;
        bool isNumber = ParseInteger(c.text, &value);
        EXPECT_EQ(c.isNumber, isNumber) << "ParseInteger(\"" << c.text << "\")";
        if (c.isNumber && isNumber) {
            EXPECT_EQ(c.value, value) << "ParseInteger(\"" << c.text << "\")";
        }
        if (!isNumber) {
            EXPECT_EQ(12345, value) << "a refused text must leave the value alone";
        }
    }
}

// The match is exact: a capital X, a leading blank or one digit more selects nothing (-1).
TEST(ResolutionList, SelectsAnItemOnlyForItsExactText) {
    const struct {
        const char* text;
        int item;
    } cases[] = {
        {"640x480", 0}, {"800x600", 1}, {"1024x768", 2}, {"1152x864", 3}, {"1280x1024", 4},
        {"800X600", -1}, {" 800x600", -1}, {"800x6000", -1}, {"", -1}, {"1600x1200", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item, ComboItemOfText(c.text)) << "ComboItemOfText(\"" << c.text << "\")";
    }
    // Each item's text must lead back to the same item. An index just outside the list, on either
    // side, gives an empty text.
    for (int item = 0; item < kResolutionItemCount; ++item) {
        EXPECT_EQ(item, ComboItemOfText(ComboTextOfItem(item)));
    }
    EXPECT_EQ("", ComboTextOfItem(-1));
    EXPECT_EQ("", ComboTextOfItem(kResolutionItemCount));
}

// The last three results each start from the typed text, not from one another.
struct SpinCase {
    const char* typed;
    int value;                  // what the game gets
    const char* afterLeaving;   // what the field shows once it loses the focus
    const char* afterStepUp;
    const char* afterStepDown;
};

TEST(OpponentsSpinEdit, TypedTextFocusLossAndArrows) {
    // A step clamps first, then moves, then clamps again: 40 becomes 31, and down gives 30 while
    // up stays at 31. Text that is no number counts as 0, so up gives 1. Losing the focus rewrites
    // only a number out of range: 007 and a lone minus stay as typed, while a step from 007 writes
    // 8.
    const SpinCase cases[] = {
        {"17", 17, "17", "18", "16"},
        {"0", 0, "0", "1", "0"},
        {"31", 31, "31", "31", "30"},
        {"40", 31, "31", "31", "30"},
        {"-5", 0, "0", "1", "0"},
        {"99999999999", 0, "99999999999", "1", "0"},  // not an int: no number at all
        {"", 0, "", "1", "0"},
        {"-", 0, "-", "1", "0"},
        {"007", 7, "007", "8", "6"},
    };
    for (const SpinCase& c : cases) {
        EXPECT_EQ(c.value, SpinValueOfText(c.typed, kOpponentsMin, kOpponentsMax))
            << "value of \"" << c.typed << "\"";
        EXPECT_EQ(c.afterLeaving, SpinTextAfterFocusLoss(c.typed, kOpponentsMin, kOpponentsMax))
            << "focus loss with \"" << c.typed << "\"";
        EXPECT_EQ(c.afterStepUp, SpinTextAfterStep(c.typed, 1, kOpponentsMin, kOpponentsMax))
            << "up from \"" << c.typed << "\"";
        EXPECT_EQ(c.afterStepDown, SpinTextAfterStep(c.typed, -1, kOpponentsMin, kOpponentsMax))
            << "down from \"" << c.typed << "\"";
    }
}

}  // namespace
