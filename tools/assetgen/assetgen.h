// The asset generator's pieces: the seven pictures, the seven sounds and the
// launcher's icon, each made from code alone, and the writers of the files
// they ship as.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "texts/player_texts.h"
#include "tools/assetgen/canvas.h"

// A text of the table in each language, taken at compile time, so that a
// generator keeps only the few texts its pictures show (the browser's
// WebAssembly carries no other).
struct TextByLanguage {
    const char* texts[kLanguageCount];
    const char* operator[](Language language) const { return texts[static_cast<int>(language)]; }
};
template <TextId id, size_t... languages>
constexpr TextByLanguage TextsOf(std::index_sequence<languages...>) {
    return {{PlayerText(id, static_cast<Language>(languages))...}};
}
template <TextId id>
constexpr TextByLanguage kTextOf = TextsOf<id>(std::make_index_sequence<kLanguageCount>());

// Pictures (sides are powers of two; top row first).
Canvas MakeGround();        // air.bmp: farmland seen from 6800 up, 1024 x 1024
// The band `part` of `parts` of it: rows [1024 * part / parts, 1024 * (part
// + 1) / parts) as MakeGround draws them, the others black. (The browser's
// workers make the ground in bands at once, "air.bmp:K/N" to MakeAssetFile.)
Canvas MakeGroundBand(int part, int parts);
Canvas MakeClouds();        // oblaka.bmp: the cloud ceiling seen from below, 512 x 512
Canvas MakeBottleSkin(int kind);  // 1: lahev2.bmp, 2: flaska.bmp; 256 x 256, wrapped once
// The closing title for the 2 : 1 quad, 512 x 256, in a language: vontgame.bmp
// in Czech, vontgame_en.bmp in English (the table's EndPictureFile).
Canvas MakeEndTitle(Language language);
Canvas MakeDigitFont();     // font.bmp: digits 0-9 in a 4 x 4 grid, light on black, 256 x 256
// The launcher's icon at any size (square, with alpha), drawn from shapes so
// that every size is drawn, not scaled.
Canvas MakeIcon(int size);

// Sounds: mono samples in [-1, 1] at kSampleRate.
constexpr int kSampleRate = 22050;
std::vector<float> MakeKnock(int variant, bool playersBottle);  // variant 0..2
std::vector<float> MakeSplash();

// Files.
std::vector<uint8_t> BmpFile(const Canvas& canvas);
std::vector<uint8_t> WavFile(const std::vector<float>& samples);
// One of the fourteen files by the name the game reads it by (air.bmp,
// vontgame_en.bmp, tuk01.wav, ...) into bytes, or a band of the ground
// ("air.bmp:K/N", MakeGroundBand, as a whole BMP file); false for any other
// name. The native generator and the browser's (assetgen_web.cpp) make them so.
bool MakeAssetFile(const std::string& name, std::vector<uint8_t>& bytes);
// The fourteen names, the pictures first.
extern const char* const kAssetFileNames[14];
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteIconHeader(const std::string& path, const Canvas& icon);
