// The memo's scroll bars; see memo.h. A bar the memo does not have is hidden
// once FLTK has laid it out; its strip stays the memo's white ground.
#include "launcher/fltk/memo.h"

#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>

// Measured as FLTK has just laid the text out (beside its bar, so a text
// that fits there fits without the bar too), from the first line.
bool Memo::TextFitsWhole() const {
    if (!buffer() || buffer()->length() == 0 || mMaxsize <= 0) return true;
    if (mTopLineNum != 1) return false;
    int x = 0, y = 0;
    return position_to_xy(buffer()->length() - 1, &x, &y) && y + mMaxsize <= text_area.y + text_area.h;
}

void Memo::resize(int x, int y, int w, int h) {
    Fl_Text_Display::resize(x, y, w, h);
    const bool vertical = verticalBar || (verticalWhenLonger && !TextFitsWhole());
    if (!vertical) mVScrollBar->hide();
    if (!horizontalBar) mHScrollBar->hide();
}
