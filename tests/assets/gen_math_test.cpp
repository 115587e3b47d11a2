// The asset generator's own exp and hypot (tools/assetgen/gen_math.h): the
// float nearest the true value over the whole range the pictures and sounds
// use, which is what makes every build's files the same (each build rounds
// the same double-precision steps once); the true value here is the x87's
// 64-bit long double, rounded to float. A wrong reduction, a series cut
// short or a second rounding shows as floats one step off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "tools/assetgen/gen_math.h"

namespace {

float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Every 97th float from `from` up to `to` (both positive or both negative
// bit patterns walk the same way): some millions of arguments.
template <typename Check>
int CountOff(float from, float to, Check check) {
    uint32_t a, b;
    std::memcpy(&a, &from, 4);
    std::memcpy(&b, &to, 4);
    if (a > b) std::swap(a, b);
    int off = 0;
    for (uint32_t bits = a; bits <= b; bits += 97) off += check(FromBits(bits)) ? 0 : 1;
    return off;
}

TEST(GeneratorMath, ExpIsTheNearestFloatOverTheGeneratorsRange) {
    auto nearest = [](float x) { return gen_math::Exp(x) == static_cast<float>(std::exp(static_cast<long double>(x))); };
    // The sounds' decays (-t / decay down to about -200), the highlight's
    // falloff, and small and positive arguments.
    EXPECT_EQ(CountOff(-1e-6f, -103.9f, nearest), 0);
    EXPECT_EQ(CountOff(1e-6f, 88.7f, nearest), 0);
    EXPECT_EQ(CountOff(-1e-30f, -1e-6f, nearest), 0);
}

TEST(GeneratorMath, ExpAtItsEdges) {
    struct Row { float x, expected; };
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {1.0f, 2.71828182845904523536f}, {-104.5f, 0.0f},
                        {-2500.0f, 0.0f}, {-inf, 0.0f}, {89.5f, inf}, {inf, inf}};
    for (const Row& row : rows) EXPECT_EQ(gen_math::Exp(row.x), row.expected) << "Exp(" << row.x << ")";
    EXPECT_TRUE(std::isnan(gen_math::Exp(std::numeric_limits<float>::quiet_NaN())));
}

TEST(GeneratorMath, HypotIsTheNearestFloatOfTheExactSum) {
    int off = 0, tried = 0;
    for (uint32_t i = 0; i < 40000; ++i) {
        // Distances as the shapes take them: pixels apart, fractions of one, units of the ground.
        const float x = (static_cast<float>(i % 211) - 105.0f) * 0.713f + static_cast<float>(i) * 1e-4f;
        const float y = (static_cast<float>(i % 173) - 86.0f) * 0.0517f;
        const long double exact = std::sqrt(static_cast<long double>(x) * x + static_cast<long double>(y) * y);
        off += gen_math::Hypot(x, y) == static_cast<float>(exact) ? 0 : 1;
        ++tried;
    }
    EXPECT_EQ(off, 0) << "of " << tried;
    EXPECT_EQ(gen_math::Hypot(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(gen_math::Hypot(-3.0f, 0.0f), 3.0f);
    EXPECT_EQ(gen_math::Hypot(0.0f, 0.0f), 0.0f);
}

}  // namespace
