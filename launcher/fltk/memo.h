// A read-only memo for FLTK that shows only the scroll bars the dialog's
// table gives it: FLTK's text display shows each bar its text needs.
#pragma once

#include <FL/Fl_Text_Display.H>

class Memo : public Fl_Text_Display {
public:
    Memo(int x, int y, int w, int h, bool verticalBar, bool horizontalBar)
        : Fl_Text_Display(x, y, w, h), verticalBar(verticalBar), horizontalBar(horizontalBar) {}
    // FLTK lays the bars out here, whenever the text or the size changes.
    void resize(int x, int y, int w, int h) override;

private:
    bool verticalBar;
    bool horizontalBar;
};
