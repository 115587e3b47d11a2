// The SDL2 backend's sound player, as far as tests and shutdown need to see it.
#pragma once

#include <cstddef>
#include <cstdint>

// Every sound is mixed into one output of this shape.
constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;  // signed 16-bit samples, interleaved
// Files above this size are refused unread; a game sound is a fraction of it.
constexpr size_t kMaxSoundFileBytes = 4u << 20;

// True when the bytes are a RIFF WAVE whose every chunk lies inside the file,
// with a format chunk of at least one channel, a non-zero rate and block
// alignment, followed by a data chunk.
bool Sdl2WavLooksSound(const uint8_t* data, size_t size);
// The short sound played for a file that cannot be played, in the output's shape.
const int16_t* Sdl2DefaultSound(size_t* sampleCount);
// Stops the sound, frees it and closes the audio device; the next request opens it again.
void Sdl2CloseSound();
