// The opponents' spin edit; see spin_edit.h.
#include "launcher/spin_edit.h"

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Repeat_Button.H>

#include "launcher/setup_controls.h"

namespace {
// Builds a number field with two stacked arrow buttons and keeps no number of its own: the field's
// text is the value. Reading, stepping and leaving the field hand that text, with min and max, to
// the rules in setup_controls.h, while SetValue clamps its number itself. The arrow buttons and
// the Up and Down keys meet in Step.
const int kArrowWidth = 16;
}

SpinEdit::SpinEdit(int x, int y, int w, int h, int minimum, int maximum)
    : Fl_Group(x, y, w, h), min(minimum), max(maximum) {
    field = new Fl_Int_Input(x, y, w - kArrowWidth, h);
    // Called whenever the field loses the focus, changed or not.
    field->when(FL_WHEN_RELEASE | FL_WHEN_NOT_CHANGED);
    field->callback(FieldLeft, this);
    up = new Fl_Repeat_Button(x + w - kArrowWidth, y, kArrowWidth, h / 2, "@-98>");
    // The lower arrow takes the odd pixel: for h = 21 the heights are 10 and 11.
    down = new Fl_Repeat_Button(x + w - kArrowWidth, y + h / 2, kArrowWidth, h - h / 2, "@-92>");
    for (Fl_Repeat_Button* arrow : {up, down}) {
        arrow->labelsize(7);
        // Keeps the arrows from taking the keyboard focus, so clicking one does not take it from
        // the field.
        arrow->clear_visible_focus();
    }
    up->callback(StepUp, this);
    down->callback(StepDown, this);
    // Fl_Group's constructor made this the current group; without end() widgets created later
    // would become its children.
    end();
}

int SpinEdit::Value() const { return SpinValueOfText(field->value(), min, max); }

void SpinEdit::SetValue(int value) { field->value(std::to_string(ClampInt(value, min, max)).c_str()); }

int SpinEdit::handle(int event) {
    // Handled before Fl_Group sees the key, which would use Up and Down to move the focus.
    if (event == FL_KEYBOARD && Fl::focus() == field) {
        if (Fl::event_key() == FL_Up) {
            Step(1);
            return 1;
        }
        if (Fl::event_key() == FL_Down) {
            Step(-1);
            return 1;
        }
    }
    return Fl_Group::handle(event);
}

void SpinEdit::FieldLeft(Fl_Widget*, void* spin) {
    SpinEdit* self = static_cast<SpinEdit*>(spin);
    std::string shown = SpinTextAfterFocusLoss(self->field->value(), self->min, self->max);
    if (shown != self->field->value()) self->field->value(shown.c_str());
}

void SpinEdit::StepUp(Fl_Widget*, void* spin) { static_cast<SpinEdit*>(spin)->Step(1); }

void SpinEdit::StepDown(Fl_Widget*, void* spin) { static_cast<SpinEdit*>(spin)->Step(-1); }

void SpinEdit::Step(int delta) {
    field->value(SpinTextAfterStep(field->value(), delta, min, max).c_str());
}
