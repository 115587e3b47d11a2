// The opponents' spin edit; see spin_edit.h.
#include "launcher/fltk/spin_edit.h"

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Repeat_Button.H>

#include "launcher/setup_controls.h"

namespace {

// The field's text is the only place the number is kept: typing edits it directly, while arrow
// clicks and the Up and Down keys both go through Step, which rewrites it. Value works the number
// out afresh on each call, so it gives a number in range even while the text is half typed.
// FieldLeft tidies the text itself once the focus goes.
const int kArrowWidth = 16;

// FLTK's input field uses Up and Down itself (to move the focus), so the keys
// are taken here, before it sees them.
class SpinField : public Fl_Int_Input {
public:
    SpinField(int x, int y, int w, int h, SpinEdit* spin) : Fl_Int_Input(x, y, w, h), spin(spin) {}

    int handle(int event) override {
        if (event == FL_KEYBOARD && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT))) {
            if (Fl::event_key() == FL_Up) return Stepped(1);
            if (Fl::event_key() == FL_Down) return Stepped(-1);
        }
        return Fl_Int_Input::handle(event);
    }

private:
    int Stepped(int delta) {
        spin->Step(delta);
        // 1 tells FLTK the key is used up; with 0 it would go on looking for a taker and could
        // move the focus.
        return 1;
    }

    SpinEdit* spin;
};

}  // namespace

SpinEdit::SpinEdit(int x, int y, int w, int h, int minimum, int maximum)
    : min(minimum), max(maximum) {
    group = new Fl_Group(x, y, w, h);
    // The field and the callbacks keep this pointer, so the SpinEdit must stay at one address
    // while its widgets can still get events.
    field = new SpinField(x, y, w - kArrowWidth, h, this);
    // Called whenever the field loses the focus, changed or not.
    field->when(FL_WHEN_RELEASE | FL_WHEN_NOT_CHANGED);
    field->callback(FieldLeft, this);
    up = new Fl_Repeat_Button(x + w - kArrowWidth, y, kArrowWidth, h / 2, "@-98>");
    // Takes the odd pixel: a height of 21 gives arrows of 10 and 11.
    down = new Fl_Repeat_Button(x + w - kArrowWidth, y + h / 2, kArrowWidth, h - h / 2, "@-92>");
    for (Fl_Repeat_Button* arrow : {up, down}) {
        arrow->labelsize(7);
        arrow->clear_visible_focus();
    }
    up->callback(StepUp, this);
    down->callback(StepDown, this);
    // Without this, widgets made next would land inside the spin edit's group.
    group->end();
}

int SpinEdit::Value() const { return SpinValueOfText(field->value(), min, max); }

void SpinEdit::SetValue(int value) {
    field->value(std::to_string(ClampInt(value, min, max)).c_str());
}

void SpinEdit::Step(int delta) {
    field->value(SpinTextAfterStep(field->value(), delta, min, max).c_str());
}

void SpinEdit::FieldLeft(Fl_Widget*, void* spin) {
    SpinEdit* self = static_cast<SpinEdit*>(spin);
    std::string shown = SpinTextAfterFocusLoss(self->field->value(), self->min, self->max);
    if (shown != self->field->value()) self->field->value(shown.c_str());
}

void SpinEdit::StepUp(Fl_Widget*, void* spin) { static_cast<SpinEdit*>(spin)->Step(1); }

void SpinEdit::StepDown(Fl_Widget*, void* spin) { static_cast<SpinEdit*>(spin)->Step(-1); }
