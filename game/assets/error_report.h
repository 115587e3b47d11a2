// How the game tells the player of a failure, everywhere: a modal message box
// with no owner window, the caption "Chyba", the error icon and one OK button,
// with a Czech text. What follows the box is the caller's choice of three,
// and only these three: the game goes on, it quits through its message loop,
// or the program ends at once with an exit code.
#pragma once

// The box; the game goes on (a picture that cannot be read stays empty).
void ReportError(const char* text);
// The box, then the quit message with code 0: the game runs out to its
// message loop and ends there.
void ReportErrorAndQuit(const char* text);
// The box; returns exitCode for the program to end with at once.
int ReportErrorAndExit(const char* text, int exitCode);
