// The swing mode's goals: the anchor on the world's z = 0 plane under the finger, the body
// hanging 1.8 below the anchor.
#include <gtest/gtest.h>

#include "character/SwingControl.hpp"

namespace snoozle {
namespace {

void expectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(SwingControlTest, TheAnchorFollowsTheFingerAndTheBodyHangsBelowIt) {
    const struct {
        const char* what;
        Vec3 at, anchor, body;
    } kCases[] = {
        {"on the plane", {1, 3, 0}, {1, 3, 0}, {1, 1.2f, 0}},
        {"the depth is dropped", {-2, 4, 0.7f}, {-2, 4, 0}, {-2, 2.2f, 0}},
        {"low: the body goes below the floor line", {0, 1, -1}, {0, 1, 0}, {0, -0.8f, 0}},
    };
    for (const auto& c : kCases) {
        expectNear(SwingControl::anchorGoal(c.at), c.anchor, c.what);
        expectNear(SwingControl::bodyGoal(c.at), c.body, c.what);
    }
}

}  // namespace
}  // namespace snoozle
