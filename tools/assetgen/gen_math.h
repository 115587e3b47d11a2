// The generator's own exp, sin, cos and hypot: the same bits on every build
// that makes the assets (the native and Windows builds' generator, the
// browser's in WebAssembly). The C libraries round the last bit of these
// their own way (glibc, mingw-w64's, emscripten's musl), and one bit moves a
// pixel's colour or a sample by one step, so the browser's files would not be
// the native ones. Sin and Cos are the world's (game/sim/sim_math.h); Exp
// and Hypot work the same way, in double precision from operations IEEE 754
// rounds exactly, rounded once to float at the end. floor, ceil, fabs, fmin,
// fmax, lround and a float's sqrt need nothing of the kind. Every file that
// includes this is compiled with floating-point contraction off
// (assetgen.cmake), so no compiler fuses a multiply and an add.
#pragma once

#include "game/sim/sim_math.h"

namespace gen_math {

inline float Sin(float x) { return sim_math::Sin(x); }
inline float Cos(float x) { return sim_math::Cos(x); }

// e^x; below -104 it is 0, above 89 infinity, NaN stays NaN.
float Exp(float x);

// sqrt(x^2 + y^2) without the C library's hypot: the squares and their sum
// in double (a float's square is exact there), its square root, then float.
float Hypot(float x, float y);

}  // namespace gen_math
