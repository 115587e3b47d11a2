// The seven sound effects, synthesised: decaying partials for the knocks and
// a rising bubble with spray for the splash. Every sound starts and ends at
// silence through short fades (no clicks) and is scaled to a peak well below
// full scale (no clipping).
//
// Opponents bumping each other ("tuk01"-"tuk03") clink high like glass on
// glass; the player's own bumps ("tukm01"-"tukm03") are a deeper, hollow
// knock, so the player hears at once which collisions are theirs.
#include <cmath>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/gen_math.h"
#include "tools/assetgen/noise.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kPeak = 0.7f;

struct Partial {
    float ratio;      // of the base frequency
    float amplitude;
    float decay;      // seconds to fall to 1/e
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

float Seconds(size_t i) { return static_cast<float>(i) / static_cast<float>(kSampleRate); }

void AddPartials(std::vector<float>& out, float base, const Partial* partials, int count) {
    for (size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        for (int p = 0; p < count; ++p)
            out[i] += partials[p].amplitude * gen_math::Exp(-t / partials[p].decay) *
                      gen_math::Sin(kTwoPi * base * partials[p].ratio * t);
    }
}

// A burst of noise, smoothed by a one-pole low-pass of the given strength
// (0: white, towards 1: duller), decaying from `start`.
void AddNoise(std::vector<float>& out, float start, float amplitude, float decay, float dullness,
              uint32_t seed) {
    float smoothed = 0.0f;
    for (size_t i = static_cast<size_t>(start * kSampleRate); i < out.size(); ++i) {
        float white = Random01(static_cast<int32_t>(i), 0, seed) * 2.0f - 1.0f;
        smoothed = dullness * smoothed + (1.0f - dullness) * white;
        out[i] += amplitude * gen_math::Exp(-(Seconds(i) - start) / decay) * smoothed;
    }
}

// A sine whose pitch glides from f0 to f1 over `glide` seconds, starting at
// `start`, with a fast attack and an exponential decay.
void AddChirp(std::vector<float>& out, float start, float f0, float f1, float glide,
              float amplitude, float decay) {
    float phase = 0.0f;
    for (size_t i = static_cast<size_t>(start * kSampleRate); i < out.size(); ++i) {
        float t = Seconds(i) - start;
        float f = f0 + (f1 - f0) * Clamp01(t / glide);
        phase += kTwoPi * f / kSampleRate;
        float attack = Clamp01(t / 0.004f);
        out[i] += amplitude * attack * gen_math::Exp(-t / decay) * gen_math::Sin(phase);
    }
}

// Fades in over 2 ms and out over the last 15 ms, then scales to kPeak.
void Finish(std::vector<float>& out) {
    size_t fadeIn = static_cast<size_t>(0.002f * kSampleRate);
    size_t fadeOut = static_cast<size_t>(0.015f * kSampleRate);
    float peak = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float gain = 1.0f;
        if (i < fadeIn) gain = static_cast<float>(i) / static_cast<float>(fadeIn);
        if (i + fadeOut >= out.size())
            gain = std::fmin(gain, static_cast<float>(out.size() - 1 - i) / static_cast<float>(fadeOut));
        out[i] *= gain;
        peak = std::fmax(peak, std::fabs(out[i]));
    }
    if (peak > 0.0f)
        for (float& sample : out) sample *= kPeak / peak;
}

}  // namespace

std::vector<float> MakeKnock(int variant, bool playersBottle) {
    static const float kOpponentBase[3] = {1260.0f, 1410.0f, 1130.0f};
    static const float kPlayerBase[3] = {330.0f, 292.0f, 372.0f};
    static const Partial kClink[] = {{1.0f, 1.0f, 0.055f}, {2.32f, 0.55f, 0.04f},
                                     {4.25f, 0.35f, 0.025f}, {6.63f, 0.2f, 0.015f}};
    static const Partial kHollow[] = {{1.0f, 1.0f, 0.11f}, {1.59f, 0.45f, 0.07f},
                                      {2.76f, 0.3f, 0.045f}, {4.2f, 0.12f, 0.03f}};
    int v = ((variant % 3) + 3) % 3;
    std::vector<float> out = Silence(playersBottle ? 0.36f : 0.24f);
    uint32_t seed = 401u + static_cast<uint32_t>(v) + (playersBottle ? 10u : 0u);
    if (playersBottle) {
        AddPartials(out, kPlayerBase[v], kHollow, 4);
        AddChirp(out, 0.0f, 140.0f, 80.0f, 0.05f, 0.8f, 0.045f);  // the body of the knock
        AddNoise(out, 0.0f, 0.5f, 0.008f, 0.7f, seed);
    } else {
        AddPartials(out, kOpponentBase[v], kClink, 4);
        AddNoise(out, 0.0f, 0.3f, 0.003f, 0.4f, seed);
    }
    Finish(out);
    return out;
}

std::vector<float> MakeSplash() {
    std::vector<float> out = Silence(0.62f);
    AddNoise(out, 0.0f, 0.45f, 0.05f, 0.55f, 431u);            // the slap on the water
    AddChirp(out, 0.025f, 240.0f, 880.0f, 0.09f, 1.0f, 0.065f);  // the bubble: "blunk"
    AddNoise(out, 0.06f, 0.25f, 0.12f, 0.3f, 433u);             // spray falling back
    for (int i = 0; i < 5; ++i) {                                // droplets
        float start = 0.16f + 0.06f * static_cast<float>(i) + 0.03f * Random01(i, 1, 439u);
        float pitch = 1400.0f + 900.0f * Random01(i, 2, 439u);
        AddChirp(out, start, pitch, pitch * 1.6f, 0.02f, 0.18f, 0.018f);
    }
    Finish(out);
    return out;
}
