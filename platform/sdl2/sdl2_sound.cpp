// SDL2 backend, sound: one sound at a time through SDL2_mixer. Each request
// reads its WAV file afresh and plays it in the background on the one mixer
// channel, cutting off whatever was playing; a sound is freed only after the
// channel has been halted, so the mixer never reads freed memory. A missing,
// oversized or malformed file plays a short default sound of our own instead.
//
// Malformed files: the chunk layout is checked before SDL sees the bytes (no
// chunk may claim more than the file holds, so a data size of 0xFFFFFFFF is
// refused before anything is allocated for it), and SDL's WAV reader runs
// with its strictest hints for chunk sizes, truncation and fact chunks.
// No audio device: the first request finds none and the game stays silent,
// reporting nothing. Depends on SDL2 (audio) and SDL2_mixer.
#include "platform/sdl2/sdl2_sound.h"

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdl2/sdl2_backend.h"

namespace {

enum class AudioState { Closed, Open, Unavailable };

AudioState audioState = AudioState::Closed;
Mix_Chunk* playing = nullptr;  // the loaded file on the channel, ours to free
Mix_Chunk* defaultChunk = nullptr;
std::vector<int16_t> defaultSamples;
bool exitHookSet = false;

uint32_t ReadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool FormatChunkSound(const uint8_t* body, uint32_t length) {
    if (length < 16) return false;
    const uint16_t channels = ReadLe16(body + 2);
    const uint32_t rate = ReadLe32(body + 4);
    const uint16_t blockAlign = ReadLe16(body + 12);
    return channels >= 1 && channels <= 8 && rate >= 1 && rate <= 384000 && blockAlign >= 1;
}

// A short falling two-tone chime with soft edges, 0.15 s.
void MakeDefaultSound() {
    const int frames = kSoundRate * 15 / 100;
    defaultSamples.assign(static_cast<size_t>(frames) * kSoundChannels, 0);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const double tone = i < frames / 2 ? 988.0 : 740.0;
        const double edge = std::fmin(1.0, std::fmin(i, frames - i) / 400.0);
        const double value = 9000.0 * edge * std::sin(2.0 * 3.14159265358979 * tone * t);
        for (int c = 0; c < kSoundChannels; ++c)
            defaultSamples[static_cast<size_t>(i) * kSoundChannels + c] = static_cast<int16_t>(value);
    }
}

void CloseAtExit() { Sdl2CloseSound(); }

bool OpenAudio() {
    if (audioState == AudioState::Open) return true;
    if (audioState == AudioState::Unavailable) return false;
    // Tried once: a machine without a device stays silent and is not asked again.
    audioState = AudioState::Unavailable;
    SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "strict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(kSoundRate, AUDIO_S16SYS, kSoundChannels, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    if (defaultSamples.empty()) MakeDefaultSound();
    defaultChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(defaultSamples.data()),
                                     static_cast<Uint32>(defaultSamples.size() * sizeof(int16_t)));
    if (!exitHookSet) std::atexit(CloseAtExit);
    exitHookSet = true;
    audioState = AudioState::Open;
    return true;
}

bool ReadSmallFile(const char* fileName, std::vector<uint8_t>* bytes) {
    FILE* file = std::fopen(fileName, "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size > 0 && static_cast<unsigned long>(size) <= kMaxSoundFileBytes &&
         std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return ok;
}

Mix_Chunk* LoadSound(const char* fileName) {
    std::vector<uint8_t> bytes;
    if (!ReadSmallFile(fileName, &bytes) || !Sdl2WavLooksSound(bytes.data(), bytes.size()))
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    // A file that decodes to less than one output frame (its fact chunk says
    // zero samples, say) is one the mixer refuses to play; the default sound
    // stands in for it, as for any other malformed file.
    if (chunk && chunk->alen < kSoundChannels * sizeof(int16_t)) {
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    return chunk;
}

// After Mix_HaltChannel returns the mixer holds no pointer into the chunk.
void HaltAndFree() {
    Mix_HaltChannel(-1);
    if (playing) Mix_FreeChunk(playing);
    playing = nullptr;
}

}  // namespace

bool Sdl2WavLooksSound(const uint8_t* data, size_t size) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    if (ReadLe32(data + 4) > size - 8) return false;
    bool formatSeen = false;
    size_t offset = 12;
    while (offset + 8 <= size) {
        const uint8_t* header = data + offset;
        const uint32_t length = ReadLe32(header + 4);
        if (length > size - offset - 8) return false;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!FormatChunkSound(header + 8, length)) return false;
            formatSeen = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            return formatSeen && length > 0;
        }
        offset += 8 + static_cast<size_t>(length) + (length & 1u);
    }
    return false;
}

const int16_t* Sdl2DefaultSound(size_t* sampleCount) {
    if (defaultSamples.empty()) MakeDefaultSound();
    *sampleCount = defaultSamples.size();
    return defaultSamples.data();
}

void Sdl2CloseSound() {
    if (audioState != AudioState::Open) {
        audioState = AudioState::Closed;
        return;
    }
    HaltAndFree();
    if (defaultChunk) Mix_FreeChunk(defaultChunk);  // frees the record, not our samples
    defaultChunk = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioState = AudioState::Closed;
}

int PlatformPlaySoundAsync(const char* fileName) {
    if (!fileName || !OpenAudio()) return 0;
    Mix_Chunk* loaded = LoadSound(fileName);
    HaltAndFree();
    playing = loaded;
    Mix_Chunk* chunk = loaded ? loaded : defaultChunk;
    if (!chunk) return 0;
    return Mix_PlayChannel(0, chunk, 0) == 0 ? 1 : 0;
}
