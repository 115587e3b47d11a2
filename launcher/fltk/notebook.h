// The tabbed notebook for FLTK with the old dialog's keyboard order: the
// notebook's tabs are one stop, then the controls of the page shown, then
// whatever follows the notebook; Shift+Tab walks the same way back. FLTK's own
// tabs jump from the tabs straight past the page, and back from the page's
// first control to the end of the window. The notebook also takes the focus
// first when the dialog opens, as the first stop of the old dialog did.
#pragma once

#include <FL/Fl_Tabs.H>

class Notebook : public Fl_Tabs {
public:
    Notebook(int x, int y, int w, int h) : Fl_Tabs(x, y, w, h) {}
    int handle(int event) override;

private:
    int TakeFocus();
    int HandleTab(bool backwards);
};

// A page of the notebook that calls its callback each time it is shown: its
// tab chosen, or the dialog shown or brought back with it in front.
class NotebookPage : public Fl_Group {
public:
    NotebookPage(int x, int y, int w, int h, const char* caption) : Fl_Group(x, y, w, h, caption) {}
    int handle(int event) override;
};
