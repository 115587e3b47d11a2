// Drawing surfaces and shapes for the asset generator. Pictures are drawn in
// floating point, top row first, and shapes are painted through their signed
// distance (in pixels) so every edge is anti-aliased the same way whatever
// the picture's size. Everything is deterministic: no clock, no system
// random source, no threads.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct Colour {
    float r, g, b;
};

Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float k);
Colour Rgb255(int r, int g, int b);
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float x);

// An RGB picture with an optional alpha plane.
class Canvas {
public:
    Canvas(int width, int height, Colour fill = {0, 0, 0});
    int Width() const { return width; }
    int Height() const { return height; }
    Colour At(int x, int y) const { return pixels[Index(x, y)]; }
    void Set(int x, int y, Colour c) { pixels[Index(x, y)] = c; }
    float AlphaAt(int x, int y) const { return alpha[Index(x, y)]; }

    // From now on only rows [begin, end) are drawn, the others stay as they
    // are: a band of a picture made in parts, each band's rows the very
    // pixels of the whole picture's, since every pixel is drawn from its own
    // centre alone.
    void KeepToRows(int begin, int end);

    // Colour every pixel from a function of its centre (x + 0.5, y + 0.5).
    void Fill(const std::function<Colour(float, float)>& shader);
    // Paint colour wherever distance(px, py) < 0, blended over a one-pixel
    // edge; opacity scales the cover. Only the box [x0, x1) x [y0, y1) is visited.
    void Paint(const std::function<float(float, float)>& distance, Colour colour, float opacity,
               float x0, float y0, float x1, float y1);
    // As Paint, but with a colour that depends on the point.
    void PaintShaded(const std::function<float(float, float)>& distance,
                     const std::function<Colour(float, float)>& shader, float opacity, float x0,
                     float y0, float x1, float y1);

    // Blend colour over the pixel by cover (nothing for cover <= 0), as Paint does.
    void Cover(int x, int y, Colour colour, float cover);

    // The bytes of the picture, R G B (and A when withAlpha) per pixel, top row first.
    std::vector<uint8_t> ToBytes(bool withAlpha) const;

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }
    int width;
    int height;
    int rowBegin = 0, rowEnd = height;  // the rows drawn (KeepToRows)
    std::vector<Colour> pixels;
    std::vector<float> alpha;  // coverage of everything painted; 0 where nothing is
};

// Signed distances, negative inside.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);
float CircleDistance(float px, float py, float cx, float cy, float radius);
float BoxDistance(float px, float py, float cx, float cy, float halfWidth, float halfHeight);
float PolygonDistance(float px, float py, const std::vector<float>& xy);

// A thick polyline with round ends and joins, in pixels.
struct Stroke {
    std::vector<float> xy;  // x0, y0, x1, y1, ...
};
float StrokeDistance(const Stroke& stroke, float px, float py, float halfWidth);
void PaintStroke(Canvas& canvas, const Stroke& stroke, float halfWidth, Colour colour,
                 float opacity = 1.0f);
