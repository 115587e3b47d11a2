// The rules of KDSetup's controls, kept apart from the dialog toolkit so they
// can be tested on their own: the drop-down box's items and its field, the
// range and the typed-text rules of the opponents' spin edit, and the integer
// reading shared by the spin edit and kd.ini.
#pragma once

#include <string>

// The resolution list (ResolutionItemText, kResolutionItemCount) and the
// opponents' range are the ParameterString's, which carries both.
#include "parameters/parameter_string.h"

// The item whose text the field holds exactly, or -1 when it holds none of them
// (typed text that is not in the list selects nothing).
int ComboItemOfText(const std::string& text);
// The text an item puts into the field; an index outside the list empties it.
std::string ComboTextOfItem(int item);

// Decimal text with optional leading blanks and one sign, nothing after the
// digits, within the range of a 32-bit int. Anything else is not a number.
bool ParseInteger(const std::string& text, int* value);

int ClampInt(int value, int min, int max);

// The spin edit's value: the number typed, brought into the range, or the
// minimum when the field does not hold a number.
int SpinValueOfText(const std::string& text, int min, int max);
// What the field shows once it loses the focus: a number outside the range is
// brought into it; anything else stays as typed.
std::string SpinTextAfterFocusLoss(const std::string& text, int min, int max);
// What the arrows (buttons or keys) leave in the field: one step from the
// current value, never past either end.
std::string SpinTextAfterStep(const std::string& text, int step, int min, int max);
