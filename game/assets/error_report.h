// How the game tells the player of a failure, everywhere: a modal message box
// with no owner window, the caption "Chyba" ("Error"), the error icon and one
// OK button, with a text from the player's texts in the game's language. What
// follows the box is the caller's choice of three, and only these three: the
// game goes on, it quits through its message loop, or the program ends at
// once with an exit code.
#pragma once

#include "texts/player_texts.h"

// The language of the game's boxes and pictures, chosen once at start-up;
// Czech until then.
void SetGameLanguage(Language language);
Language GameLanguage();

// The box; the game goes on (a picture that cannot be read stays empty).
void ReportError(TextId text);
// The box, then the quit message with code 0: the game runs out to its
// message loop and ends there.
void ReportErrorAndQuit(TextId text);
// The box; returns exitCode for the program to end with at once.
int ReportErrorAndExit(TextId text, int exitCode);
// The same with a text made by the caller from the player's texts (one that
// names a file, say).
int ReportErrorTextAndExit(const char* text, int exitCode);
