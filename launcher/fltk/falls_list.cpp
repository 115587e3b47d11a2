// The falls page's list; see falls_list.h.
#include "launcher/fltk/falls_list.h"

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Hold_Browser.H>

#include "launcher/setup_layout.h"

namespace {

const int kHeaderHeight = 18;
// The date column holds "2026-12-18 14:20" with room to spare, the
// opponents' a number under its header; the tanks' takes the rest.
const int kColumnWidths[FallsList::kColumnCount] = {150, 90, 0};
// Fl_Browser draws a column's text this far inside its column.
const int kTextInset = 3;
const TextId kColumnTexts[FallsList::kColumnCount] = {TextId::FallsColumnDate, TextId::FallsColumnOpponents,
                                                       TextId::FallsColumnTanks};

std::string LineOf(const FallsPageRow& row) { return row.date + "\t" + row.opponents + "\t" + row.tanks; }

}  // namespace

// The lines: a hold browser in which Enter on the chosen line is the list's
// own key, not the dialog's.
class FallRows : public Fl_Hold_Browser {
public:
    FallRows(int x, int y, int w, int h, FallsList* list) : Fl_Hold_Browser(x, y, w, h), list(list) {}

    int handle(int event) override {
        const bool enter = event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
        if (!enter) return Fl_Hold_Browser::handle(event);
        if (list->Chosen() >= 0 && list->enteredCall) list->enteredCall();
        return 1;
    }

private:
    FallsList* list;
};

FallsList::FallsList(int x, int y, int w, int h, Language language) : Fl_Group(x, y, w, h) {
    box(FL_DOWN_BOX);
    color(FL_WHITE);
    const int inX = x + Fl::box_dx(FL_DOWN_BOX), inY = y + Fl::box_dy(FL_DOWN_BOX);
    const int inW = w - Fl::box_dw(FL_DOWN_BOX), inH = h - Fl::box_dh(FL_DOWN_BOX);
    int left = inX;
    for (int column = 0; column < kColumnCount; ++column) {
        const bool last = column == kColumnCount - 1;
        const int width = last ? inX + inW - left : kColumnWidths[column];
        Fl_Box* header = new Fl_Box(FL_THIN_UP_BOX, left, inY, width, kHeaderHeight,
                                    PlayerText(kColumnTexts[column], language));
        header->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        header->labelsize(kFontHeight);
        headers[column] = header;
        left += width;
    }
    lines = new FallRows(inX, inY + kHeaderHeight, inW, inH - kHeaderHeight, this);
    lines->box(FL_FLAT_BOX);
    lines->color(FL_WHITE);
    lines->textsize(kFontHeight);
    lines->format_char(0);  // a line is text, whatever it starts with
    lines->column_char('\t');
    lines->column_widths(kColumnWidths);
    lines->when(FL_WHEN_CHANGED);
    lines->callback([](Fl_Widget*, void* list) {
        FallsList* self = static_cast<FallsList*>(list);
        if (self->chosenCall) self->chosenCall();
    }, this);
    resizable(lines);
    end();
}

void FallsList::ShowRows(const std::vector<FallsPageRow>& rows, int chosen) {
    lines->clear();
    for (const FallsPageRow& row : rows) lines->add(LineOf(row).c_str());
    if (chosen >= 0 && chosen < static_cast<int>(rows.size())) {
        lines->value(chosen + 1);
        if (!lines->displayed(chosen + 1)) lines->middleline(chosen + 1);
    }
    lines->redraw();
}

int FallsList::Chosen() const { return lines->value() - 1; }

int FallsList::ColumnLeft(int column) const { return headers[column]->x() + kTextInset; }

Fl_Widget* FallsList::Lines() const { return lines; }
