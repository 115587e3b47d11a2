// The memo's scroll bars; see memo.h. A bar the memo does not have is hidden
// once FLTK has laid it out; its strip stays the memo's white ground.
#include "launcher/fltk/memo.h"

#include <FL/Fl_Scrollbar.H>

void Memo::resize(int x, int y, int w, int h) {
    Fl_Text_Display::resize(x, y, w, h);
    if (!verticalBar) mVScrollBar->hide();
    if (!horizontalBar) mHScrollBar->hide();
}
