// What the player reads about a fall that cannot be played: which file or
// link, then what is wrong, in the player's language.
#pragma once

#include <string>

#include "falls/fall_record.h"
#include "texts/player_texts.h"

// The row that says what is wrong; FallUnreadable for None (a file the
// system would not read).
constexpr TextId FallErrorText(FallError error) {
    switch (error) {
    case FallError::None: return TextId::FallUnreadable;
    case FallError::Empty: return TextId::FallEmpty;
    case FallError::NotAFall: return TextId::FallNotAFall;
    case FallError::UnknownVersion: return TextId::FallUnknownVersion;
    case FallError::Damaged: return TextId::FallDamaged;
    case FallError::TooLarge: return TextId::FallTooLarge;
    case FallError::Truncated: return TextId::FallTruncated;
    case FallError::BadCounts: return TextId::FallBadCounts;
    case FallError::TooManySteps: return TextId::FallTooManySteps;
    case FallError::BadStepTime: return TextId::FallBadStepTime;
    case FallError::BadKeys: return TextId::FallBadKeys;
    case FallError::BadResult: return TextId::FallBadResult;
    case FallError::TrailingBytes: return TextId::FallTrailingBytes;
    case FallError::NotThatDay: return TextId::FallNotThatDay;
    }
    return TextId::FallDamaged;
}

// A row's text with its first `key` ("{file}", "{day}", ...) put in.
inline std::string PutInText(std::string text, const char* key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(key), value);
    return text;
}

// "The fall in <file> cannot be played: <what>" for a file, or the link's
// own line when file is empty.
inline std::string FallProblemMessage(FallError error, const std::string& file, Language language) {
    const std::string line =
        PutInText(PlayerText(file.empty() ? TextId::FallLinkProblem : TextId::FallFileProblem, language), "{file}", file);
    return line + " " + PlayerText(FallErrorText(error), language);
}
