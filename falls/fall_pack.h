// A fall's bytes as a file: the prefix and the deflated body
// (fall_record.h). Deflate and inflate are zlib's; the browser makes and
// reads the same bytes with its own deflate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "falls/fall_record.h"

// The bytes of a fall file.
std::vector<uint8_t> PackFall(const FallHeader& header, const float* dt, const uint8_t* arrows,
                              size_t steps);
std::vector<uint8_t> PackFall(const FallRecord& record);
// Reads the bytes of a fall file; on anything but None, *record is left as it was.
FallError UnpackFall(const uint8_t* data, size_t size, FallRecord* record);

