/*
 * Pins down the random generator: a seed fixes the whole sequence across kinds of draw, ranges
 * keep to their ends, and the spread is even. Random is used through static functions that share
 * one state, so a test that depends on particular draws seeds it first. The FromBits functions
 * take the bits as an argument, which lets the extremes be tested directly.
 */
#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace snoozle {
namespace {

// Mixes the kinds of draw in one list, so an extra or missing draw in one of them shifts what
// follows. The integers stay within 1000 of zero, which a float holds exactly, so the lists can be
// compared with ==.
std::vector<float> drawMixed(std::uint32_t seed) {
    Random::seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::range(-1000, 1000)));
        out.push_back(Random::range(-5.0f, 5.0f));
        out.push_back(Random::value());
        const Vec3 p = Random::onUnitSphere();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}

TEST(RandomTest, SameSeedRepeatsTheSequence) {
    const auto first = drawMixed(1234);
    EXPECT_EQ(first, drawMixed(1234));
    EXPECT_NE(first, drawMixed(1235));
}

TEST(RandomTest, SequenceIsTheSameOnEveryMachine) {
    // 3499211612 is the first output of the standard Mersenne Twister for seed 5489.
    Random::seed(5489);
    EXPECT_EQ(Random::value(), Random::unitFromBits(3499211612u));
    // Checked against a separate implementation of the generator; a change here breaks replays
    // recorded with earlier builds.
    Random::seed(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(Random::range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{37, 79, 95, 18, 73, 77, 59, 59}));
}

TEST(RandomTest, IntRangeCoversEveryValueAndNeverTheTop) {
    struct Case {
        int min, max;
    };
    // Covers a range across zero, ranges touching either end of int, and one of width 1, where 7
    // is the sole result.
    const Case cases[] = {{0, 6}, {-3, 3}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 4}, {7, 8}};
    Random::seed(99);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min)
            << c.min << ".." << c.max;
    }
    // The width here is 2^32 - 1, which doesn't fit in an int.
    for (int i = 0; i < 2000; ++i)
        ASSERT_NE(Random::range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, DegenerateRanges) {
    EXPECT_EQ(Random::range(3, 3), 3);
    // An integer range whose top isn't above its bottom gives back the first argument; a float
    // range given backwards still draws between its two ends.
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 200; ++i) {
        const float v = Random::range(5.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 5.0f);
    }
}

TEST(RandomTest, FloatMappingHitsBothEndsAndStaysInside) {
    struct Case {
        float min, max;
    };
    // One case runs backwards, and for -FLT_MAX to FLT_MAX the difference max - min overflows a
    // float to infinity.
    const Case cases[] = {{0.0f, 1.0f},        {0.1f, 0.7f},    {-3.3f, 1e-7f},  {5.0f, -1.0f},
                          {-FLT_MAX, FLT_MAX}, {1e-30f, 1e30f}, {100.1f, 100.2f}};
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(Random::unitFromBits(UINT32_MAX), 1.0f);
    for (const Case& c : cases) {
        EXPECT_EQ(Random::rangeFromBits(0, c.min, c.max), c.min);
        EXPECT_EQ(Random::rangeFromBits(UINT32_MAX, c.min, c.max), c.max);
        const float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
        // The counter is 64 bits wide because a 32-bit one would wrap and never exceed UINT32_MAX,
        // so the loop wouldn't end.
        for (std::uint64_t bits = 0; bits <= UINT32_MAX; bits += 65521) {
            const float v = Random::rangeFromBits(static_cast<std::uint32_t>(bits), c.min, c.max);
            ASSERT_TRUE(v >= lo && v <= hi) << v << " outside " << c.min << ".." << c.max;
        }
        // Goes through the patterns just below the top one by one, where rounding could carry a
        // result past hi.
        for (std::uint32_t bits = UINT32_MAX - 1000; bits < UINT32_MAX; ++bits) {
            ASSERT_LE(Random::rangeFromBits(bits, lo, hi), hi);
        }
    }
}

TEST(RandomTest, FloatDrawsSpreadOverTheRange) {
    Random::seed(7);
    float lowest = 1, highest = 0, sum = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
        sum += v;
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_NEAR(sum / n, 0.5f, 0.03f);
}

TEST(RandomTest, SpherePointsLieWhereTheyShouldWithoutBias) {
    Random::seed(11);
    Vec3 insideSum(0), onSum(0);
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const Vec3 in = Random::insideUnitSphere();
        const Vec3 on = Random::onUnitSphere();
        ASSERT_LE(glm::dot(in, in), 1.0f);
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        insideSum += in;
        onSum += on;
    }
    // A point set stuck in one octant or on one axis would move the mean far from the centre.
    EXPECT_LT(glm::length(insideSum / float(n)), 0.05f);
    // Surface points stuck in the positive octant would average about 0.5 on each axis, a mean of
    // length 0.87 against the 0.05 allowed.
    EXPECT_LT(glm::length(onSum / float(n)), 0.05f);
}

}  // namespace
}  // namespace snoozle
