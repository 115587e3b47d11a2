// The six pictures of the game, loaded once at start-up under fixed texture
// names and freed at shutdown. The names are fixed numbers (none generated);
// name 1 is never used, and the ground goes into the default texture, 0.
#include <GL/gl.h>

#include "game/assets/error_report.h"
#include "game/assets/texture.h"

namespace {

constexpr int kFontSlot = -1;  // not one of the scene's slots: the record is fontTexture

struct TextureSlotRow {
    int slot;
    const char* fileName;
    uint32_t glName;
    int wrap;  // the same for S and T
};

// In load order, which is also the order of any error messages.
constexpr TextureSlotRow kSlotTable[] = {
    {Ground, "air.bmp", 0, GL_REPEAT},
    {BottleSkin2, "flaska.bmp", 2, GL_REPEAT},
    {BottleSkin1, "lahev2.bmp", 3, GL_REPEAT},
    // The water tanks are tinted by this picture's corner sample (they draw
    // right after the clouds with the cloud texture still bound). Plain
    // GL_CLAMP blends that corner three parts in four with the black border
    // under linear filtering and turns the tanks near black; clamping to the
    // edge texel keeps the corner's own colour and changes nothing else that
    // can be seen of the cloud ceiling.
    {Clouds, "oblaka.bmp", 5, GL_CLAMP_TO_EDGE},
    {EndScreen, nullptr, 6, GL_CLAMP},  // the game's language's end picture
    {kFontSlot, "font.bmp", 4, GL_REPEAT},
};

}  // namespace

bool LoadGameTextures(GameTextures* textures) {
    for (const TextureSlotRow& row : kSlotTable) {
        Texture& texture = row.slot == kFontSlot ? textures->fontTexture : (*textures)[row.slot];
        // A picture that cannot be read has shown its message; its record is
        // uploaded all the same, as the empty texture, and the game goes on.
        texture.LoadBmp(row.fileName ? row.fileName : PlayerText(TextId::EndPictureFile, GameLanguage()));
        texture.Upload(row.glName, GL_LINEAR, GL_LINEAR, row.wrap, row.wrap, GL_MODULATE);
    }
    return true;
}

void ReleaseGameTextures(GameTextures* textures) {
    for (Texture& texture : textures->slots) texture.Release();
    textures->fontTexture.Release();
}
