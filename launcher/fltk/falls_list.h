// The falls page's list (ListView1) for FLTK, as a report list looks: a row
// of column headers (date, opponents, tanks) over one kept fall a line in
// the same columns, in a sunken white frame, one line chosen at a time. The
// keyboard moves the choice with the arrows; Enter on a chosen line asks for
// it to be watched.
#pragma once

#include <functional>
#include <vector>

#include <FL/Fl_Group.H>

#include "launcher/falls_page.h"
#include "texts/player_texts.h"

class Fl_Box;
class FallRows;

class FallsList : public Fl_Group {
public:
    static const int kColumnCount = 3;

    FallsList(int x, int y, int w, int h, Language language);

    // Shows these rows and chooses the one given (none when it is out of range).
    void ShowRows(const std::vector<FallsPageRow>& rows, int chosen);
    // The chosen row, counted from 0; -1 when none is.
    int Chosen() const;
    // Called when the choice changes, and with Enter on a chosen row.
    void WhenChosen(std::function<void()> call) { chosenCall = std::move(call); }
    void WhenEntered(std::function<void()> call) { enteredCall = std::move(call); }

    // The header of a column and the left edge of its text inside the list.
    const Fl_Box* Header(int column) const { return headers[column]; }
    int ColumnLeft(int column) const;
    // The widget that takes the focus and holds the lines.
    Fl_Widget* Lines() const;

private:
    friend class FallRows;
    Fl_Box* headers[kColumnCount] = {};
    FallRows* lines = nullptr;
    std::function<void()> chosenCall;
    std::function<void()> enteredCall;
};
