// The world's own atan, sin and cos against the standard library's double
// precision functions rounded to float: over each range of the table, at
// evenly spaced points, no result may be more than one unit in the last
// place (ulp) from the library's, and the largest distance found is printed.
// The ranges are the ones the world uses (the separation's slope, the angles
// of both pushes) and wider ones, negative ones and the quarter turns where a
// wrong reduction would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "game/sim/sim_math.h"

namespace {

// Floats as integers in the order of their values, so that the distance of
// two of them is the number of floats between them.
int64_t OrderedBits(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7fffffff) : bits;
}

int64_t UlpDistance(float a, float b) {
    const int64_t d = OrderedBits(a) - OrderedBits(b);
    return d < 0 ? -d : d;
}

struct MathCase {
    const char* name;
    float (*own)(float);
    double (*library)(double);
    float low, high;
    bool logSpaced;  // points spread evenly over the logarithm (low > 0)
};

double LibraryAtan(double x) { return std::atan(x); }
double LibrarySin(double x) { return std::sin(x); }
double LibraryCos(double x) { return std::cos(x); }

constexpr int kPoints = 200000;

float PointOf(const MathCase& c, int k) {
    const double f = static_cast<double>(k) / kPoints;
    if (c.logSpaced) return static_cast<float>(std::exp(std::log(c.low) + (std::log(c.high) - std::log(c.low)) * f));
    return static_cast<float>(c.low + (static_cast<double>(c.high) - c.low) * f);
}

}  // namespace

TEST(SimMath, WithinOneUlpOfTheLibraryOverEveryRange) {
    const MathCase cases[] = {
        {"atan", sim_math::Atan, LibraryAtan, 0.0f, 1.0f, false},
        {"atan", sim_math::Atan, LibraryAtan, 1.0f, 1.0e6f, true},
        {"atan", sim_math::Atan, LibraryAtan, 1.0e6f, 3.0e38f, true},
        {"atan", sim_math::Atan, LibraryAtan, 1.0e-30f, 1.0e-3f, true},
        {"atan", sim_math::Atan, LibraryAtan, -20.0f, 0.0f, false},
        {"sin", sim_math::Sin, LibrarySin, 0.0f, 6.28318f, false},
        {"sin", sim_math::Sin, LibrarySin, 3.14159f, 9.42477f, false},
        {"sin", sim_math::Sin, LibrarySin, -1000.0f, 0.0f, false},
        {"sin", sim_math::Sin, LibrarySin, 1.0e-30f, 1.0e-3f, true},
        {"sin", sim_math::Sin, LibrarySin, 1000.0f, 1.0e6f, true},
        {"cos", sim_math::Cos, LibraryCos, 0.0f, 6.28318f, false},
        {"cos", sim_math::Cos, LibraryCos, 3.14159f, 9.42477f, false},
        {"cos", sim_math::Cos, LibraryCos, -1000.0f, 0.0f, false},
        {"cos", sim_math::Cos, LibraryCos, 1.0e-30f, 1.0e-3f, true},
        {"cos", sim_math::Cos, LibraryCos, 1000.0f, 1.0e6f, true},
    };
    for (const MathCase& c : cases) {
        int64_t worst = 0;
        float worstAt = c.low;
        for (int k = 0; k <= kPoints; ++k) {
            const float x = PointOf(c, k);
            const float want = static_cast<float>(c.library(x));
            const int64_t d = UlpDistance(c.own(x), want);
            if (d > worst) {
                worst = d;
                worstAt = x;
            }
        }
        std::printf("%s over [%g, %g]: at most %lld ulp from the library\n", c.name, c.low, c.high,
                    static_cast<long long>(worst));
        EXPECT_LE(worst, 1) << c.name << "(" << worstAt << "): " << c.own(worstAt) << ", the library "
                            << static_cast<float>(c.library(worstAt));
    }
}

// Next to each multiple of a quarter turn, where the reduction leaves least of
// the argument and a wrong quarter gives the wrong function or sign.
TEST(SimMath, SinAndCosNextToEachQuarterTurn) {
    for (int k = -12; k <= 12; ++k) {
        float x = static_cast<float>(k * 1.5707963267948966);
        for (int step = 0; step < 8; ++step) x = std::nextafter(x, -1000.0f);
        for (int step = 0; step < 16; ++step, x = std::nextafter(x, 1000.0f)) {
            EXPECT_LE(UlpDistance(sim_math::Sin(x), static_cast<float>(std::sin(static_cast<double>(x)))), 1)
                << "sin(" << x << ")";
            EXPECT_LE(UlpDistance(sim_math::Cos(x), static_cast<float>(std::cos(static_cast<double>(x)))), 1)
                << "cos(" << x << ")";
        }
    }
}

TEST(SimMath, EdgesOfTheRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(sim_math::Atan(inf), 1.5707964f);
    EXPECT_EQ(sim_math::Atan(-inf), -1.5707964f);
    EXPECT_EQ(sim_math::Atan(0.0f), 0.0f);
    EXPECT_EQ(sim_math::Atan(1.0f), 0.78539819f);
    EXPECT_EQ(sim_math::Sin(0.0f), 0.0f);
    EXPECT_EQ(sim_math::Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(sim_math::Atan(nan)));
    for (float x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(sim_math::Sin(x))) << "sin(" << x << ")";
        EXPECT_TRUE(std::isnan(sim_math::Cos(x))) << "cos(" << x << ")";
    }
}
