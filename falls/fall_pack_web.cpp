// A fall file's bytes read in the browser; see fall_pack.h. The prefix and
// the body are checked here as natively; the deflated body is inflated by
// the browser's own raw deflate (DecompressionStream('deflate-raw')), the
// same format zlib writes. The browser inflates asynchronously: the game's
// stack waits meanwhile (the page's side, kd_web_inflate, is an
// asynchronous import of the program, platform/web/web_falls.js). The
// browser's build writes no fall file itself: the page deflates what it
// keeps (fall_keeping_web.cpp), so PackFall is native only.
#include "falls/fall_pack.h"

extern "C" {
// Inflates size bytes at data, at most limit of them out: their count
// (then kd_web_take_inflated copies them), -1 when they do not inflate (or
// the input is cut short or followed by more), -2 when they would be more
// than limit.
int kd_web_inflate(const uint8_t* data, int size, int limit);
void kd_web_take_inflated(uint8_t* buffer);
}

FallError UnpackFall(const uint8_t* data, size_t size, FallRecord* record) {
    if (size > kMaxFallBytes) return FallError::TooLarge;
    const FallError prefix = CheckFallPrefix(data, size);
    if (prefix != FallError::None) return prefix;
    const int inflated = kd_web_inflate(data + kFallPrefixSize, static_cast<int>(size - kFallPrefixSize),
                                        static_cast<int>(kMaxFallBytes));
    if (inflated == -2) return FallError::TooLarge;
    if (inflated < 0) return FallError::Damaged;
    std::vector<uint8_t> body(static_cast<size_t>(inflated));
    kd_web_take_inflated(body.data());
    return ReadFallBody(body.data(), body.size(), record);
}
