// The dialog's layout table (launcher/setup_layout.h) with its texts in one
// language, as JSON, for the setup page, which builds itself from it, and for
// the page's tests, which hold its controls' places and texts against it: the
// language's code, the form's size, fonts and title colour, the caption and
// the pages' captions, every control with its page, kind, parent, position
// inside its page, size, caption, lines (memo texts, the combo box's items),
// range, word wrap, vertical scroll bar and whether it takes the focus; and
// the page's own texts around the dialog: the note on game controllers, the
// language switch with every language's name for itself, what steers on the
// device (steering: its opening words and each way) and the choice of
// steering by tilting (tiltChoice, and tiltRefused when the browser refuses
// the sensor); and storageUnkept, what the page says when the browser will
// not keep its choices.
#pragma once

#include <string>

#include "texts/player_texts.h"

std::string SetupLayoutJson(Language language);
// Every language's layout: {"cs": {...}, "en": {...}}.
std::string SetupLayoutsJson();
