// A digest of a World as it stands: its counts, every bottle's place,
// speed, kind, mass and tanks, every tank's place and whether it floats,
// the landed and sound flags, and the generator's next draws. Two worlds
// with the same digest are, to every test's eye, the same world: the
// browser's test site computes it in the page (tests/platform_web/
// world_probe.cpp) and kd_today_world natively, and the browser's tests
// compare the two.
#pragma once

#include <cstdint>
#include <string>

#include "game/sim/world.h"

uint64_t WorldDigest(const World& world);
// The digest as 16 hexadecimal digits.
std::string WorldDigestText(const World& world);
