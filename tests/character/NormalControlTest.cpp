// The normal mode's mapped point: the finger's x and y at the depth the level kind wants. Its
// bounds are FingerLimits' (FingerLimitsTest).
#include <gtest/gtest.h>

#include "character/NormalControl.hpp"

namespace snoozle {
namespace {

TEST(NormalControlTest, TheMappedPointTakesItsDepthFromTheLevelKind) {
    using K = SpecialEventLevels;
    const struct {
        const char* what;
        K kind;
        float heldZ;
        float z;
    } kCases[] = {
        {"an ordinary level keeps the held limb's depth", K::None, 0.4f, 0.4f},
        {"an Agent level holds the limb at 0.1", K::Agent, 0.4f, 0.1f},
        {"a hoop-ball level reaches 0.1 further out", K::HoopBall, 0.4f, 0.5f},
        {"a dance level keeps the depth", K::DancePose, -0.3f, -0.3f},
    };
    for (const auto& c : kCases) {
        const Vec3 p = NormalControl::point(c.kind, {1.5f, 2.5f, 9}, c.heldZ);
        EXPECT_FLOAT_EQ(p.x, 1.5f) << c.what;
        EXPECT_FLOAT_EQ(p.y, 2.5f) << c.what;
        EXPECT_FLOAT_EQ(p.z, c.z) << c.what;
    }
}

}  // namespace
}  // namespace snoozle
