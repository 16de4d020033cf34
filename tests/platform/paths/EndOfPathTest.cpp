/*
 * Checks resolveDistance against a table of distances on, before and beyond a path of length 10,
 * under each of the three end rules, and then against a path of zero length.
 */
#include "platform/paths/EndOfPath.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace snoozle {
namespace {

TEST(EndOfPathTest, EveryRuleMapsEveryDistanceOntoThePath) {
    const double L = 10;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double d, loop, reverse, stop;
    };
    // Loop sends a non-zero multiple of L to L and not to 0, so 20 gives 10. Reverse folds with a
    // period of 2 * L: 37.25 leaves 17.25, and 20 - 17.25 = 2.75 is the point on the way back.
    const std::vector<Case> cases{
        {0, L, 0, 0},           {L, L, L, L},       {-0.2, 9.8, 0.2, 0},
        {0.2 - L, 0.2, 9.8, 0}, {-L, L, L, 0},      {-L - 0.1, 9.9, 9.9, 0},
        {-2.5 * L, 5, 5, 0},    {2.5 * L, 5, 5, L}, {3 * L + 7.25, 7.25, 2.75, L},
        {4, 4, 4, 4},           {2 * L, L, 0, L},   {-1e-12, L, 1e-12, 0},
        {inf, 0, 0, L},         {-inf, 0, 0, 0},    {nan, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("d = " + std::to_string(c.d));
        EXPECT_NEAR(resolveDistance(c.d, L, EndOfPath::Loop), c.loop, 1e-9);
        EXPECT_NEAR(resolveDistance(c.d, L, EndOfPath::Reverse), c.reverse, 1e-9);
        EXPECT_NEAR(resolveDistance(c.d, L, EndOfPath::Stop), c.stop, 1e-9);
    }
    for (EndOfPath end : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop}) {
        // A path without length gives exactly 0 under each rule, so no NaN from a division by the
        // length may come out.
        EXPECT_EQ(resolveDistance(3, 0, end), 0);
        EXPECT_EQ(resolveDistance(L, L, EndOfPath::Stop), L);
    }
}

}  // namespace
}  // namespace snoozle
