// Deterministic noise for the asset generator: an integer hash, smooth value
// noise that tiles with a given period, fractal sums of it, and cell (Worley)
// distances. The same seed gives the same picture on every build.
#pragma once

#include <cmath>
#include <cstdint>

#include "tools/assetgen/gen_math.h"

inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

inline uint32_t Hash3(int32_t a, int32_t b, uint32_t seed) {
    return Hash(static_cast<uint32_t>(a) * 0x9E3779B1u ^ Hash(static_cast<uint32_t>(b) + seed * 0x85EBCA77u));
}

// A number in [0, 1) from integer coordinates and a seed.
inline float Random01(int32_t a, int32_t b, uint32_t seed) {
    return static_cast<float>(Hash3(a, b, seed) >> 8) / 16777216.0f;
}

inline int32_t Wrap(int32_t v, int32_t period) {
    int32_t m = v % period;
    return m < 0 ? m + period : m;
}

// Smooth value noise in [0, 1); repeats every `period` units in x and y.
inline float ValueNoise(float x, float y, int32_t period, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    // (each corner drawn once; x + 1 wraps without a second division)
    const int32_t x0 = Wrap(ix, period), y0 = Wrap(iy, period);
    const int32_t x1 = x0 + 1 == period ? 0 : x0 + 1, y1 = y0 + 1 == period ? 0 : y0 + 1;
    const float c00 = Random01(x0, y0, seed), c10 = Random01(x1, y0, seed);
    const float c01 = Random01(x0, y1, seed), c11 = Random01(x1, y1, seed);
    float top = c00 + (c10 - c00) * tx;
    float bottom = c01 + (c11 - c01) * tx;
    return top + (bottom - top) * ty;
}

// Fractal sum of value noise over [0, 1) x [0, 1), tiling; result in [0, 1).
inline float Fractal(float u, float v, int32_t baseFrequency, int octaves, uint32_t seed,
                     float gain = 0.5f) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    int32_t frequency = baseFrequency;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(u * static_cast<float>(frequency),
                                      v * static_cast<float>(frequency), frequency, seed + static_cast<uint32_t>(i) * 101u);
        total += amplitude;
        amplitude *= gain;
        frequency *= 2;
    }
    return sum / total;
}

// The two nearest jittered cell points to (u, v) on a tiling grid of
// `cells` x `cells` over [0, 1): their distances and the nearest one's id.
struct CellHit {
    float nearest;
    float second;
    uint32_t id;
    float centreU, centreV;
};

inline CellHit NearestCells(float u, float v, int32_t cells, uint32_t seed, float jitter = 0.8f) {
    float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    int32_t ix = static_cast<int32_t>(std::floor(x)), iy = static_cast<int32_t>(std::floor(y));
    CellHit hit{1e9f, 1e9f, 0, 0.0f, 0.0f};
    // With jitter below 1 the nearest two points nearly always lie in the
    // 3 x 3 block around the point's cell; a rare miss bends a hedge slightly.
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            int32_t cx = ix + dx, cy = iy + dy;
            int32_t wx = Wrap(cx, cells), wy = Wrap(cy, cells);
            float px = static_cast<float>(cx) + 0.5f + (Random01(wx, wy, seed) - 0.5f) * jitter;
            float py = static_cast<float>(cy) + 0.5f + (Random01(wx, wy, seed + 7u) - 0.5f) * jitter;
            float d = gen_math::Hypot(px - x, py - y);
            if (d < hit.nearest) {
                hit.second = hit.nearest;
                hit.nearest = d;
                hit.id = Hash3(wx, wy, seed + 13u);
                hit.centreU = px / static_cast<float>(cells);
                hit.centreV = py / static_cast<float>(cells);
            } else if (d < hit.second) {
                hit.second = d;
            }
        }
    }
    return hit;
}
