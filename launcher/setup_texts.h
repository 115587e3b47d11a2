// The two long texts of the setup dialog: the rules on the page "Hra" and the
// About text on the page "O programu", one stored line per entry (the memo
// joins them with line breaks and, for the rules, wraps them). They live in
// the player's texts (texts/player_texts.h) in every language; these names
// are their Czech lines.
#pragma once

#include "texts/player_texts.h"

constexpr int kRulesLineCount = RulesText(Language::Czech).count;
inline constexpr const char* const* kRulesLines = RulesText(Language::Czech).lines;

constexpr int kAboutLineCount = AboutText(Language::Czech).count;
inline constexpr const char* const* kAboutLines = AboutText(Language::Czech).lines;

