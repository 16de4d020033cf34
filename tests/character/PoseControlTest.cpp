// The pose mode: where the finger is read and the point the finger target takes.
#include <gtest/gtest.h>

#include "character/PoseControl.hpp"

namespace snoozle {
namespace {

// The finger has three different coordinates, so a swapped or dropped one shows up in the point.
TEST(PoseControlTest, TheFingerTargetSitsOnTheFinger) {
    using M = MovementType;
    const struct {
        const char* what;
        M movement;
        float depth;
        Vec3 finger, point;
    } kCases[] = {
        {"in depth: 6.2 beyond the origin plane, the finger itself",
         M::OnlyZMovement,
         14.7f,
         {1, 2, 3},
         {1, 2, 3}},
        {"every way: the camera's x, the finger's x as the depth",
         M::EveryMovement,
         -1.2f,
         {1, 2, 3},
         {1, 2, 1}},
    };
    for (const auto& c : kCases) {
        // Only the in-depth case uses the second argument, adding 6.2 to it: 8.5 + 6.2 = 14.7. The
        // every-way case returns the third, -1.2, unchanged.
        EXPECT_FLOAT_EQ(PoseControl::fingerDepth(c.movement, 8.5f, -1.2f), c.depth) << c.what;
        const Vec3 p = PoseControl::point(c.movement, c.finger);
        EXPECT_FLOAT_EQ(p.x, c.point.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.point.y) << c.what;
        // Only z tells the two movements apart: in depth it stays 3, every way it becomes the
        // finger's x, 1.
        EXPECT_FLOAT_EQ(p.z, c.point.z) << c.what;
    }
}

}  // namespace
}  // namespace snoozle
