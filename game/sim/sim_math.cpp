// The world's own atan, sin and cos; see sim_math.h. Everything here is
// addition, multiplication, division, floor and sign changes of doubles,
// which IEEE 754 defines to the bit; the build compiles this library with
// floating-point contraction off, so no compiler fuses a multiply and an add
// into one rounding on one platform and not on another.
#include "game/sim/sim_math.h"

#include <cfloat>
#include <cmath>

namespace {

// pi/2 in two parts: the first 33 bits, whose multiples by a whole number of
// up to 20 bits are exact in double, and the rest.
constexpr double kHalfPiHigh = 0x1.921fb544p+0;
constexpr double kHalfPiLow = 0x1.0b4611a626331p-34;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kSixthPi = 0x1.0c152382d7366p-1;
constexpr double kSqrt3 = 0x1.bb67ae8584caap+0;
constexpr double kTanTwelfthPi = 0.2679491924311227;  // 2 - sqrt(3)

// The Taylor series of sin and cos about 0, for |r| <= pi/4, by Horner's
// rule in r^2, highest power first: the first term left out (r^19/19! and
// r^20/20!) is below 1e-19, far under a float's last bit.
constexpr double kSinTerms[] = {
    1.0 / 355687428096000.0,  // r^17 / 17!
    -1.0 / 1307674368000.0,   // r^15 / 15!
    1.0 / 6227020800.0,       // r^13 / 13!
    -1.0 / 39916800.0,        // r^11 / 11!
    1.0 / 362880.0,           // r^9 / 9!
    -1.0 / 5040.0,            // r^7 / 7!
    1.0 / 120.0,              // r^5 / 5!
    -1.0 / 6.0,               // r^3 / 3!
};
constexpr double kCosTerms[] = {
    -1.0 / 6402373705728000.0,  // r^18 / 18!
    1.0 / 20922789888000.0,     // r^16 / 16!
    -1.0 / 87178291200.0,       // r^14 / 14!
    1.0 / 479001600.0,          // r^12 / 12!
    -1.0 / 3628800.0,           // r^10 / 10!
    1.0 / 40320.0,              // r^8 / 8!
    -1.0 / 720.0,               // r^6 / 6!
    1.0 / 24.0,                 // r^4 / 4!
    -1.0 / 2.0,                 // r^2 / 2!
};

double SinSeries(double r) {
    const double r2 = r * r;
    double sum = 0.0;
    for (double term : kSinTerms) sum = sum * r2 + term;
    return r + r * r2 * sum;  // r + r^3 * (-1/3! + r^2/5! - ...)
}

double CosSeries(double r) {
    const double r2 = r * r;
    double sum = 0.0;
    for (double term : kCosTerms) sum = sum * r2 + term;
    return 1.0 + r2 * sum;  // 1 + r^2 * (-1/2! + r^2/4! - ...)
}

// x as k quarter turns plus a remainder r in [-pi/4, pi/4]; the quarter
// (k mod 4, from 0 to 3) says which series gives sin and cos, and their signs.
struct Reduced {
    double r;
    int quarter;
};

Reduced ReduceQuarterTurns(double x) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    const double quarter = k - 4.0 * std::floor(k * 0.25);
    return Reduced{r, static_cast<int>(quarter)};
}

bool IsFinite(float x) { return std::fabs(x) <= FLT_MAX; }

// atan of t in [0, 1]: above tan(pi/12) by the addition rule
// atan t = pi/6 + atan((t*sqrt3 - 1) / (t + sqrt3)), which brings the
// argument below tan(pi/12); then the series u - u^3/3 + u^5/5 - ..., whose
// terms fall by 0.072 each, to u^29.
double AtanUpToOne(double t) {
    const bool shifted = t > kTanTwelfthPi;
    const double u = shifted ? (t * kSqrt3 - 1.0) / (t + kSqrt3) : t;
    const double u2 = u * u;
    double sum = 0.0;  // -u^2/3 + u^4/5 - ... + u^28/29, by Horner's rule from the last term
    for (int n = 29; n >= 3; n -= 2) sum = (sum + (n % 4 == 3 ? -1.0 : 1.0) / n) * u2;
    const double a = u + u * sum;
    return shifted ? kSixthPi + a : a;
}

}  // namespace

namespace sim_math {

float Atan(float x) {
    if (x != x) return x;
    const double t = std::fabs(static_cast<double>(x));
    // Above 1 by atan t = pi/2 - atan(1/t); infinity gives exactly pi/2.
    const double a = t > 1.0 ? kHalfPi - AtanUpToOne(1.0 / t) : AtanUpToOne(t);
    return static_cast<float>(std::copysign(a, static_cast<double>(x)));
}

float Sin(float x) {
    if (!IsFinite(x)) return x - x;
    const Reduced q = ReduceQuarterTurns(x);
    const double s = q.quarter % 2 == 0 ? SinSeries(q.r) : CosSeries(q.r);
    return static_cast<float>(q.quarter < 2 ? s : -s);
}

float Cos(float x) {
    if (!IsFinite(x)) return x - x;
    const Reduced q = ReduceQuarterTurns(x);
    const double c = q.quarter % 2 == 0 ? CosSeries(q.r) : SinSeries(q.r);
    return static_cast<float>(q.quarter == 0 || q.quarter == 3 ? c : -c);
}

}  // namespace sim_math
