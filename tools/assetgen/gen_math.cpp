// The generator's Exp and Hypot; see gen_math.h.
#include "tools/assetgen/gen_math.h"

#include <cmath>
#include <limits>

namespace {

// ln 2 in two parts: the first 32 bits, whose multiples by a whole number of
// up to 8 bits are exact in double, and the rest.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kLog2E = 1.44269504088896338700e+00;

// 1/n! for n = 13 down to 1: for |r| <= ln2/2 the first term left out,
// r^14/14!, is below 1e-13 of r^13/13! and far under a float's last bit.
constexpr double kExpTerms[] = {
    1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0,
    1.0 / 40320.0,      1.0 / 5040.0,      1.0 / 720.0,      1.0 / 120.0,     1.0 / 24.0,
    1.0 / 6.0,          1.0 / 2.0,         1.0,
};

}  // namespace

namespace gen_math {

float Exp(float x) {
    if (x != x) return x;
    if (x < -104.0f) return 0.0f;
    if (x > 89.0f) return std::numeric_limits<float>::infinity();
    // x = k ln2 + r with |r| <= ln2/2; e^x = 2^k e^r, and 2^k is exact.
    const double xd = x;
    const double k = std::floor(xd * kLog2E + 0.5);
    const double r = (xd - k * kLn2High) - k * kLn2Low;
    double sum = 0.0;
    for (double term : kExpTerms) sum = sum * r + term;
    return static_cast<float>(std::ldexp(1.0 + r * sum, static_cast<int>(k)));
}

float Hypot(float x, float y) {
    const double xd = x, yd = y;
    return static_cast<float>(std::sqrt(xd * xd + yd * yd));
}

}  // namespace gen_math
