// The asset generator's pieces: the seven pictures, the seven sounds and the
// launcher's icon, each made from code alone, and the writers of the files
// they ship as.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texts/player_texts.h"
#include "tools/assetgen/canvas.h"

// Pictures (sides are powers of two; top row first).
Canvas MakeGround();        // air.bmp: farmland seen from 6800 up, 1024 x 1024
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
bool WriteBmp(const std::string& path, const Canvas& canvas);
bool WriteWav(const std::string& path, const std::vector<float>& samples);
bool WriteIconHeader(const std::string& path, const Canvas& icon);
