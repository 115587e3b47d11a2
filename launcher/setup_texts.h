// The two long texts of the setup dialog: the rules on the page "Hra" and the
// About text on the page "O programu", one stored line per entry (the memo
// joins them with line breaks and, for the rules, wraps them).
#pragma once

constexpr int kRulesLineCount = 7;
extern const char* const kRulesLines[kRulesLineCount];

constexpr int kAboutLineCount = 20;
extern const char* const kAboutLines[kAboutLineCount];
