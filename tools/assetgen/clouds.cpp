// oblaka.bmp: the cloud ceiling, 1200 units above the start and seen only
// from below (viewpoint 5), so the clouds show their grey undersides with
// blue sky between them. The picture also tints every water tank: the tanks
// take the colour of its top-left pixel (texture coordinate (0, 1)), which is
// therefore kept a bright, nearly white cloud.
#include <cmath>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/gen_math.h"
#include "tools/assetgen/noise.h"

namespace {

constexpr int kSize = 512;

float Density(float u, float v) {
    float d = Fractal(u, v, 5, 6, 211u, 0.55f);
    // Large banks of cloud, and a thick one over the top-left corner.
    d += 0.18f * (Fractal(u, v, 2, 2, 223u) - 0.5f);
    d += 0.35f * SmoothStep(0.12f, 0.0f, gen_math::Hypot(u, v));
    return d;
}

Colour Sky(float x, float y) {
    float u = x / kSize, v = y / kSize;
    float d = Density(u, v);
    Colour sky = Mix(Rgb255(96, 148, 214), Rgb255(132, 176, 228), Fractal(u, v, 2, 2, 227u));
    Colour bright = Rgb255(244, 246, 250);
    Colour underside = Rgb255(168, 174, 188);
    float cover = SmoothStep(0.42f, 0.58f, d);
    // Thick cloud is darker underneath; its thin edges let the light through.
    float thickness = SmoothStep(0.62f, 0.85f, d);
    Colour cloud = Mix(bright, underside, thickness * (0.6f + 0.4f * Fractal(u, v, 32, 2, 229u)));
    return Mix(sky, cloud, cover);
}

}  // namespace

Canvas MakeClouds() {
    Canvas canvas(kSize, kSize);
    canvas.Fill(Sky);
    // The tanks' tint: a clean bright corner, whatever the noise made there.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) canvas.Set(x, y, Mix(canvas.At(x, y), Rgb255(246, 248, 252), 1.0f - 0.2f * (x + y) / 4.0f));
    return canvas;
}
