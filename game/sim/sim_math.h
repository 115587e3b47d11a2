// The world's own trigonometry: atan, sin and cos of a single-precision
// value, the same bits on every platform the game runs on. The C libraries
// the game is built with (glibc, mingw-w64's, emscripten's musl) each round
// the last bit of these functions their own way, and one bit of difference in
// one collision sends a whole fall elsewhere; a fall recorded on one machine
// must replay on every other. Each function works in double precision, from
// the textbook definitions (a reduction of the argument, then the Taylor
// series), using only operations that IEEE 754 rounds exactly, and rounds
// once to float at the end: the result is the float nearest the true value,
// but for the rarest of ties. Square roots need nothing of the kind: IEEE 754
// rounds std::sqrt exactly on every platform.
#pragma once

namespace sim_math {

// atan(x) in (-pi/2, pi/2); +-inf gives +-pi/2, NaN gives NaN.
float Atan(float x);

// sin(x) and cos(x), x in radians. Exact to the last bit as described above
// for |x| up to about a million (the world's angles stay within two turns);
// beyond that less accurate but still the same everywhere. +-inf and NaN
// give NaN.
float Sin(float x);
float Cos(float x);

}  // namespace sim_math
