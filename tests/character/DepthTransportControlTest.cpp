// The depth transport mode: the finger read at its depth moves the limb up and down and in
// depth, its x held.
#include <gtest/gtest.h>

#include "character/DepthTransportControl.hpp"

namespace snoozle {
namespace {

TEST(DepthTransportControlTest, TheLimbKeepsItsXAndTakesTheFingersHeightAndDepth) {
    const struct {
        const char* what;
        bool upAndDown;
        float cameraDistance, depth;
        Vec3 held, finger, point;
    } kCases[] = {
        {"up and down: 7 beyond the origin plane",
         true,
         8.5f,
         15.5f,
         {1, 0, 0},
         {4, 2, 0.3f},
         {1, 2, 0.3f}},
        {"in depth: 6 from the camera",
         false,
         8.5f,
         6,
         {-2, 1, 0.5f},
         {3, 0.5f, -2.5f},
         {-2, 0.5f, -2.5f}},
        {"no camera distance", true, 0, 7, {0, 0, 0}, {1, 1, 1}, {0, 1, 1}},
    };
    for (const auto& c : kCases) {
        EXPECT_FLOAT_EQ(DepthTransportControl::fingerDepth(c.upAndDown, c.cameraDistance), c.depth)
            << c.what;
        const Vec3 p = DepthTransportControl::point(c.held, c.finger);
        EXPECT_FLOAT_EQ(p.x, c.point.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.point.y) << c.what;
        EXPECT_FLOAT_EQ(p.z, c.point.z) << c.what;
    }
}

}  // namespace
}  // namespace snoozle
