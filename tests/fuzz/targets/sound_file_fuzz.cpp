// Fuzz target: any bytes as a sound file, on the game's own path.
//
// The bytes are a file that the SDL2 backend's sound player is asked to play,
// exactly as a sound request does: it reads the file, checks its chunk layout
// and only then hands it to SDL's WAV reader (audio goes to SDL's dummy
// driver). The player must always play something, the file or its default
// sound. Where the check accepts a file, every chunk up to the data chunk
// must lie inside the file with a format chunk in front of it, so SDL is
// never handed a chunk size the file does not back.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "platform/sdl2/sdl2_sound.h"

namespace {

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Walks the chunks as a WAV reader would, in 64 bits.
bool ChunksLieInside(const uint8_t* data, size_t size) {
    if (size < 12 || U32(data + 4) > size - 8) return false;
    bool format = false;
    for (uint64_t at = 12; at + 8 <= size;) {
        const uint64_t length = U32(data + at + 4);
        if (at + 8 + length > size) return false;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (length < 16) return false;
            format = true;
        }
        if (std::memcmp(data + at, "data", 4) == 0) return format && length > 0;
        at += 8 + length + (length & 1);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No sound card here: SDL mixes into nothing, on its own thread as always.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file("fuzz.wav");

    const bool accepted = Sdl2WavLooksSound(data, size);
    if (accepted)
        KD_FUZZ_CHECK(ChunksLieInside(data, size), "accepted a file whose chunks leave it");

    file.Fill(data, size);
    const int played = PlatformPlaySoundAsync(file.Path());
    KD_FUZZ_CHECK(played == 1, "nothing played (%d): %s", played, SDL_GetError());
    return 0;
}
