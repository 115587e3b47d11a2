// Web backend, time, sound and the message box. The counter is in
// nanoseconds: the time of the browser's animation frame while frames are
// drawn (a frame's length as the display shows it), else performance.now()
// (web_page.js); monotonic either way;
// the seed's clock is Date.now(). Sound plays through Web Audio: a request
// cuts off the sound playing and plays its WAV file, fetched and decoded the
// first time it is asked for and kept from then on (the first request also
// asks for the page's other sounds), or the default sound when the file is
// missing or cannot be decoded; until the player's first key press or click
// the browser allows no sound, so requests before it play nothing. The
// message box is modal inside the page; the game's stack waits until OK is
// pressed. The player's language is the browser's first preferred one.
// Depends on the page's JavaScript (web_page.js, web_audio.js, web_box.js).
#include <cstdint>

#include "platform/web/web_backend.h"

int64_t PlatformCounterFrequency() { return 1000000000; }

int64_t PlatformCounter() { return static_cast<int64_t>(kd_web_counter()); }

int64_t PlatformTimeSeconds() { return static_cast<int64_t>(kd_web_time_seconds()); }

int PlatformPlaySoundAsync(const char* fileName) {
    return fileName ? kd_web_play_sound(fileName) : 0;
}

void PlatformErrorBox(const char* text, const char* caption) {
    kd_web_error_box(text ? text : "", caption ? caption : "");
}

const char* PlatformPreferredLanguage() {
    static char tag[64];
    kd_web_preferred_language(tag, sizeof tag);
    return tag;
}
