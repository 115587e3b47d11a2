// The line beside the button of today's fall; see falls_page.h. Apart from
// the falls page's folder reading, so the setup page's script says it too.
#include <string>

#include "falls/fall_today.h"
#include "launcher/falls_page.h"

namespace {

std::string Put(std::string text, const char* key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(key), value);
    return text;
}

}  // namespace

std::string TodayLineFor(int64_t day, const FallHeader* best, Language language) {
    std::string line = PlayerText(best ? TextId::FallsTodayLine : TextId::FallsTodayNotYet, language);
    line = Put(line, "{day}", FallDayText(day));
    line = Put(line, "{opponents}", std::to_string(TodayOpponents(day)));
    return best ? Put(line, "{best}", std::to_string(best->tanksCollected)) : line;
}
