// The notebook's keyboard order; see notebook.h.
#include "launcher/fltk/notebook.h"

#include <FL/Fl.H>

namespace {

bool IsTabKey() {
    return Fl::event_key() == FL_Tab && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META));
}

bool ShiftHeld() { return (Fl::event_state() & FL_SHIFT) != 0; }

}  // namespace

int Notebook::handle(int event) {
    if (event == FL_FOCUS && Fl::visible_focus()) return TakeFocus();
    if (event == FL_KEYBOARD && IsTabKey()) {
        if (HandleTab(ShiftHeld())) return 1;
    }
    return Fl_Tabs::handle(event);
}

// Reached with Shift+Tab from after the notebook, the focus goes to the last
// control of the page shown; any other way (Tab from before it, the dialog
// opening), to the tabs.
int Notebook::TakeFocus() {
    if (Fl::event() == FL_KEYBOARD && IsTabKey() && ShiftHeld()) {
        if (value() && value()->take_focus()) return 1;
    }
    redraw();
    return 1;
}

// The key reaches the notebook only when the focus could not move on inside
// the page: at its first control going back, at its last going forward.
int Notebook::HandleTab(bool backwards) {
    if (Fl::focus() == this) {
        return !backwards && value() && value()->take_focus();
    }
    if (backwards && contains(Fl::focus())) {
        Fl::focus(this);
        redraw();
        return 1;
    }
    return 0;
}

int NotebookPage::handle(int event) {
    const int used = Fl_Group::handle(event);
    if (event == FL_SHOW) do_callback();
    return used;
}
