// The project's one PNG writer, for the tools (screenshots, desktop icons)
// and the tests (pictures of X windows): 8-bit RGB or RGBA rows, top row first.
#pragma once

#include <cstdint>
#include <string>

// Writes width x height pixels of `channels` bytes each (3: RGB, 4: RGBA) as
// a PNG file at path; compression -1 is libpng's default, 0 to 9 a level.
// False on failure, with the reason in error when given.
bool WritePngFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                  std::string* error = nullptr, int compression = -1);
