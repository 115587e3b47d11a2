// The line beside the button of today's fall; see falls_page.h. Apart from
// the falls page's folder reading, so the setup page's script says it too.
#include <string>

#include "falls/fall_messages.h"
#include "falls/fall_today.h"
#include "launcher/falls_page.h"

std::string TodayLineFor(int64_t day, const FallHeader* best, Language language) {
    std::string line = PlayerText(best ? TextId::FallsTodayLine : TextId::FallsTodayNotYet, language);
    line = PutInText(line, "{day}", FallDayText(day));
    line = PutInText(line, "{opponents}", std::to_string(TodayOpponents(day)));
    return best ? PutInText(line, "{best}", std::to_string(best->tanksCollected)) : line;
}
