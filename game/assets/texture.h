// One picture read from a BMP file and handed to OpenGL under a fixed name.
// A record that was never loaded is all zero. The pixel buffer belongs to the
// record that LoadBmp filled (one of the game's GameTextures); copies passed by value never free it.
//
// The reader accepts 24-bit uncompressed bottom-up pictures (any pixel-data
// offset, any width) and refuses every other kind with "Soubor není platný BMP
// formát!". It is safe on any bytes: LoadBmpFromMemory is the same parser, for
// tests and fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>

class Texture {
public:
    // Reads the named file; false after a message box (caption "Chyba").
    bool LoadBmp(const char* fileName);
    // The same reader on bytes already in memory; message boxes as LoadBmp.
    bool LoadBmpFromMemory(const uint8_t* data, size_t size);
    void Upload(uint32_t name, int minFilter, int magFilter, int wrapS, int wrapT, int envMode);
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    void Release();
    // True when pixels hold the whole picture as glTexImage2D reads it.
    bool HasImage() const;

    uint8_t* pixels;        // rows bottom first; R, G, B per pixel after a 24-bit load
    uint16_t bitsPerPixel;  // as stored in the file
    int32_t width;          // as stored in the file
    int32_t height;         // as stored in the file
    uint32_t byteSize;      // bytes in pixels: height rows of BmpRowBytes(width)
    uint32_t glName;
};

// Bytes in one row of a 24-bit picture, brought up to a multiple of 4 as in
// the file and as OpenGL unpacks it; 0 for a width below 1.
uint64_t BmpRowBytes(int32_t width);

// The largest pixel buffer the reader will allocate, whatever a header claims:
// room for a 2048 x 2048 picture, four times the largest the game ships. A
// header asking for more gets "Nedostatek paměti!".
constexpr uint64_t kMaxPixelBytes = 16u << 20;

// Indices of the five scene pictures in the game's `textures`. The renderer
// dresses a FlatBottle in BottleSkin1 and a RoundBottle in BottleSkin2.
enum TextureSlot : int {
    Ground = 0,
    BottleSkin1 = 1,
    BottleSkin2 = 2,
    Clouds = 3,
    EndScreen = 4,
};
constexpr int kTextureSlotCount = 5;

// The game's six pictures as one value: the five scene pictures, indexed by
// TextureSlot, and the digit font. Loaded once at start-up, released at
// shutdown; the renderer reads them.
struct GameTextures {
    Texture& operator[](int slot) { return slots[slot]; }
    const Texture& operator[](int slot) const { return slots[slot]; }

    Texture slots[kTextureSlotCount];
    Texture fontTexture;
};

// Reads and uploads all six under their fixed names, in a fixed order. A
// picture that cannot be read has shown its message and is uploaded as the
// empty texture; the game goes on, so the result is always true.
bool LoadGameTextures(GameTextures* textures);
// Frees the six pixel buffers; the OpenGL textures end with the context.
void ReleaseGameTextures(GameTextures* textures);
