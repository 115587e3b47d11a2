// vontgame.bmp, the closing title, and font.bmp, the score digits.
//
// The title fills a 2 : 1 quad in the middle of the screen; the score is
// drawn outside it, at the lower right of the screen, so the picture points
// there. The digit picture is a 4 x 4 grid of square cells, shown on screen
// as 0.2 x 0.3 cells: the glyphs are drawn 1.5 times wider than they should
// look so that they come out in proportion, and kept clear of the cell edges
// so that linear filtering never pulls in a neighbour.
#include <cmath>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/gen_math.h"
#include "tools/assetgen/glyphs.h"
#include "tools/assetgen/noise.h"

namespace {

constexpr int kTitleWidth = 512;
constexpr int kTitleHeight = 256;
constexpr int kFontSize = 256;
constexpr int kCell = kFontSize / 4;

Colour NightSky(float x, float y) {
    float v = y / kTitleHeight;
    Colour c = Mix(Rgb255(8, 14, 44), Rgb255(70, 44, 100), SmoothStep(0.0f, 0.78f, v));
    c = Mix(c, Rgb255(196, 110, 80), SmoothStep(0.6f, 0.8f, v) * 0.5f);  // last light at the horizon
    // Hills in front of the horizon.
    float u = x / kTitleWidth;
    float ridge = 0.74f + 0.06f * Fractal(u, 0.3f, 3, 4, 307u) + 0.03f * gen_math::Sin(u * 9.0f);
    if (v > ridge) c = Mix(Rgb255(24, 26, 40), Rgb255(14, 16, 26), SmoothStep(ridge, 1.0f, v));
    return c;
}

void PaintStars(Canvas& canvas) {
    for (int i = 0; i < 90; ++i) {
        float x = Random01(i, 1, 311u) * kTitleWidth, y = Random01(i, 2, 311u) * kTitleHeight * 0.6f;
        float size = 0.35f + 0.6f * Random01(i, 3, 311u);
        canvas.Paint([&](float px, float py) { return CircleDistance(px, py, x, y, size); },
                     Rgb255(230, 230, 255), 0.5f + 0.5f * Random01(i, 4, 311u), x - 2, y - 2, x + 2, y + 2);
    }
}

// A small falling bottle, neck down, with a streak above it.
void PaintFallingBottle(Canvas& canvas, float cx, float cy, float size, Colour glass) {
    Stroke streak{{cx, cy - size * 5.0f, cx, cy - size * 1.5f}};
    PaintStroke(canvas, streak, size * 0.25f, Rgb255(150, 150, 210), 0.35f);
    Stroke body{{cx, cy - size * 1.0f, cx, cy + size * 0.4f}};
    PaintStroke(canvas, body, size * 0.55f, glass);
    Stroke neck{{cx, cy + size * 0.4f, cx, cy + size * 1.5f}};
    PaintStroke(canvas, neck, size * 0.22f, glass);
}

void TextWithShadow(Canvas& canvas, const char* text, float centreX, float top, const TextStyle& style,
                    Colour colour, Colour shadow) {
    float left = centreX - TextWidth(text, style) / 2.0f;
    DrawText(canvas, text, left + 2.5f, top + 3.0f, style, shadow, 0.8f);
    DrawText(canvas, text, left, top, style, colour);
}

}  // namespace

Canvas MakeEndTitle(Language language) {
    Canvas canvas(kTitleWidth, kTitleHeight);
    canvas.Fill(NightSky);
    PaintStars(canvas);
    // Below the title, above the hills.
    PaintFallingBottle(canvas, 46.0f, 176.0f, 7.5f, Rgb255(170, 98, 36));
    PaintFallingBottle(canvas, 92.0f, 166.0f, 5.0f, Rgb255(46, 140, 76));
    PaintFallingBottle(canvas, 424.0f, 170.0f, 6.0f, Rgb255(46, 140, 76));
    PaintFallingBottle(canvas, 466.0f, 180.0f, 4.5f, Rgb255(170, 98, 36));

    float centre = kTitleWidth / 2.0f;
    TextWithShadow(canvas, "KELVADRO", centre, 26.0f, TextStyle{20.0f, 2.0f, 0.42f},
                   Rgb255(150, 190, 255), Rgb255(0, 0, 20));
    TextWithShadow(canvas, kTextOf<TextId::EndTitle>[language], centre, 72.0f, TextStyle{64.0f, 6.5f, 0.2f},
                   Rgb255(255, 214, 110), Rgb255(60, 20, 10));
    // A line under the title and the way to the score, bottom right.
    Stroke rule{{centre - 150.0f, 160.0f, centre + 150.0f, 160.0f}};
    PaintStroke(canvas, rule, 1.2f, Rgb255(255, 214, 110), 0.7f);
    TextStyle caption{14.0f, 1.6f, 0.22f};
    const char* text = kTextOf<TextId::EndScoreCaption>[language];
    float width = TextWidth(text, caption);
    DrawText(canvas, text, kTitleWidth - 42.0f - width, kTitleHeight - 30.0f, caption,
             Rgb255(200, 210, 255));
    DrawText(canvas, "\u2198", kTitleWidth - 30.0f, kTitleHeight - 26.0f, TextStyle{16.0f, 1.8f, 0.0f},
             Rgb255(200, 210, 255));
    return canvas;
}

Canvas MakeDigitFont() {
    Canvas canvas(kFontSize, kFontSize);
    // 46 pixels tall and 0.9 of that wide in the picture: 0.6 on screen.
    TextStyle style{46.0f, 4.2f, 0.0f, 1.5f};
    for (int digit = 0; digit < 10; ++digit) {
        char text[2] = {static_cast<char>('0' + digit), 0};
        float width = TextWidth(text, style);
        float left = static_cast<float>((digit % 4) * kCell) + (kCell - width) / 2.0f;
        float top = static_cast<float>((digit / 4) * kCell) + (kCell - style.height) / 2.0f;
        DrawText(canvas, text, left, top, style, Rgb255(244, 244, 240));
    }
    return canvas;
}
