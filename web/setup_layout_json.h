// The setup dialog's layout table (launcher/setup_layout.h) as JSON, for the
// setup page, which builds itself from it, and for the page's tests, which
// hold its controls' places against it: the form's size, fonts and title
// colour, the pages' captions, and every control with its page, kind, parent,
// position inside its page, size, caption, lines (memo texts, the combo box's
// items), range, word wrap, vertical scroll bar and whether it takes the focus.
#pragma once

#include <string>

std::string SetupLayoutJson();
