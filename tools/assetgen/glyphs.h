// A small stroke font for the generated pictures: the ten digits and the
// capitals the game's texts need (with the Czech acute and caron), each glyph
// a few polylines in a unit box, drawn as round-ended strokes at any size.
#pragma once

#include <vector>

#include "tools/assetgen/canvas.h"

struct TextStyle {
    float height;     // of a capital, in pixels
    float halfWidth;  // half the stroke width, in pixels
    float spacing;    // extra room between glyphs, as a fraction of height
    float stretch = 1.0f;  // widens glyphs and spacing, for pictures wrapped onto wider surfaces
};

// The strokes of one character (UTF-32) in the box [left, left + width] x
// [top, top + height]; accents rise above top. Unknown characters have none.
std::vector<Stroke> GlyphStrokes(char32_t character, float left, float top, float width,
                                 float height);
// The glyph's width as a fraction of its height.
float GlyphAspect(char32_t character);

float TextWidth(const char* utf8, const TextStyle& style);
// Draws UTF-8 text with its first glyph's box at (left, top).
void DrawText(Canvas& canvas, const char* utf8, float left, float top, const TextStyle& style,
              Colour colour, float opacity = 1.0f);
// Decodes UTF-8 (the generator's own texts only: well-formed, up to 3 bytes).
std::vector<char32_t> DecodeUtf8(const char* utf8);
