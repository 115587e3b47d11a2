// The opponents' spin edit for FLTK: a number field with an up and a down
// arrow, and the Up and Down keys stepping the value while the field has the
// focus. The rules (what the field's text is worth, what focus loss and the
// arrows do to it) live in setup_controls.h; this only wires them to widgets.
// The arrows are not tab stops, so the spin edit is one stop in the order.
#pragma once

class Fl_Group;
class Fl_Int_Input;
class Fl_Repeat_Button;
class Fl_Widget;

class SpinEdit {
public:
    // Creates its widgets in FLTK's current group, which owns them.
    SpinEdit(int x, int y, int w, int h, int min, int max);

    // The number typed, brought into the range, or the minimum when the field
    // does not hold a number.
    int Value() const;
    // Shows value brought into the range.
    void SetValue(int value);
    // One step up (1) or down (-1), never past either end.
    void Step(int delta);
    Fl_Int_Input* Field() const { return field; }
    // The frame that holds the field and the arrows, the spin edit's outer size.
    Fl_Group* Frame() const { return group; }

private:
    static void FieldLeft(Fl_Widget* widget, void* spin);
    static void StepUp(Fl_Widget* widget, void* spin);
    static void StepDown(Fl_Widget* widget, void* spin);

    Fl_Group* group;
    Fl_Int_Input* field;
    Fl_Repeat_Button* up;
    Fl_Repeat_Button* down;
    int min;
    int max;
};
