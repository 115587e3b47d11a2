// A read-only memo for FLTK that shows only the scroll bars the dialog's
// table gives it: FLTK's text display shows each bar its text needs, and the
// memo hides a bar the table does not give it. A vertical bar "when longer"
// stays only where the text, wrapped as it is shown, has more lines than the
// memo holds whole (FLTK's own rule shows it one line earlier).
#pragma once

#include <FL/Fl_Text_Display.H>

class Memo : public Fl_Text_Display {
public:
    Memo(int x, int y, int w, int h, bool verticalBar, bool horizontalBar, bool verticalWhenLonger = false)
        : Fl_Text_Display(x, y, w, h), verticalBar(verticalBar), horizontalBar(horizontalBar),
          verticalWhenLonger(verticalWhenLonger) {}
    // FLTK lays the bars out here, whenever the text or the size changes.
    void resize(int x, int y, int w, int h) override;

private:
    bool TextFitsWhole() const;

    bool verticalBar;
    bool horizontalBar;
    bool verticalWhenLonger;
};
