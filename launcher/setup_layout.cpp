// The setup dialog's table; see setup_layout.h.
#include "launcher/setup_layout.h"

// Answers questions about rows of the constant control table; lookups return pointers into it, so
// callers free nothing.
const SetupControl* FindSetupControl(const char* name) {
    const int index = SetupControlIndex(name);
    return index < 0 ? nullptr : &kSetupControls[index];
}

void PagePosition(const SetupControl& control, int* x, int* y) {
    *x = control.x;
    *y = control.y;
    if (!control.parent) return;
    // One level only: SpinEdit1 at 120, 32 in GroupBox1 at 24, 32 gives 144, 64.
    const SetupControl* box = FindSetupControl(control.parent);
    if (!box) return;
    *x += box->x;
    *y += box->y;
}

bool TakesFocus(const SetupControl& control) {
    switch (control.kind) {
        case ControlKind::SpinEdit:
        case ControlKind::Memo:
        case ControlKind::ComboBox:
        case ControlKind::CheckBox:
        case ControlKind::Button:
        case ControlKind::List:
            return true;
        // A new ControlKind lands here, unfocusable, until listed above.
        default:
            return false;
    }
}
