// kd_e2e_soundscan RECORDING FILE...: counts how often each WAV file starts in
// a recording made by SDL's disk audio driver (44.1 kHz, 16-bit, stereo, the
// game's mixer output). Each file is converted to that shape the way the
// mixer converts it, and the recording is searched for its first samples, so
// a count is a real start of that very sound. Prints "FILE COUNT" per file.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kFrameBytes = 4;
constexpr size_t kProbeFrames = 256;

bool Convert(const char* path, std::vector<uint8_t>* out) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path, &spec, &buffer, &length)) return false;
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels, kRate) < 0) {
        SDL_FreeWAV(buffer);
        return false;
    }
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    work.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : static_cast<int>(length)));
    *out = work;
    return true;
}

// The first stretch of the sound that is not silence: silence matches anywhere.
size_t FirstSound(const std::vector<uint8_t>& samples) {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        const int16_t v = static_cast<int16_t>(samples[i] | (samples[i + 1] << 8));
        if (v > 64 || v < -64) return i / kFrameBytes * kFrameBytes;
    }
    return samples.size();
}

long CountStarts(const std::vector<uint8_t>& recording, const std::vector<uint8_t>& sound) {
    const size_t from = FirstSound(sound);
    if (from + kProbeFrames * kFrameBytes > sound.size()) return -1;
    const uint8_t* probe = sound.data() + from;
    const size_t probeBytes = kProbeFrames * kFrameBytes;
    long count = 0;
    for (size_t at = 0; at + probeBytes <= recording.size(); at += kFrameBytes) {
        if (std::memcmp(recording.data() + at, probe, probeBytes) == 0) {
            ++count;
            at += probeBytes - kFrameBytes;
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kd_e2e_soundscan RECORDING FILE...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kd_e2e_soundscan: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::vector<uint8_t> recording{std::istreambuf_iterator<char>(in), {}};
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        std::vector<uint8_t> sound;
        if (!Convert(argv[i], &sound)) {
            std::fprintf(stderr, "kd_e2e_soundscan: cannot read %s: %s\n", argv[i], SDL_GetError());
            status = 2;
            continue;
        }
        std::printf("%s %ld\n", argv[i], CountStarts(recording, sound));
    }
    SDL_Quit();
    return status;
}
