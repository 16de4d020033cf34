// The tools of the broom, sword and gun levels: where each sits for a drag offset, how the
// sword turns, and where the gun's height heads in each of its three kinds.
#include <gtest/gtest.h>

#include "character/ToolMotion.hpp"

namespace snoozle {
namespace {

void expectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

const Vec3 kHandle{1, 2, 0};

TEST(ToolMotionTest, BroomAndSwordPositions) {
    const struct {
        const char* what;
        bool sword;
        Vec3 target;
        Vec3 want;
    } kCases[] = {
        // Broom: x within [handle - 0.18, handle + 0.15]; z from the drop of the finger target.
        {"broom dragged back", false, {0.7f, 1, 0}, {0.82f, 5, 0.5f}},
        {"broom just inside behind", false, {0.83f, 2, 0}, {0.83f, 5, 0}},
        {"broom dragged ahead", false, {1.4f, 3, 0}, {1.15f, 5, -0.5f}},
        // Sword: bounds at -0.16 and 0.13, height at most 0.1 above the handle, z kept.
        {"sword dragged back", true, {0.8f, 1.5f, 0}, {0.82f, 1.5f, 7}},
        {"sword inside behind", true, {0.85f, 1.5f, 0}, {0.85f, 1.5f, 7}},
        {"sword inside ahead", true, {1.12f, 2.05f, 0}, {1.12f, 2.05f, 7}},
        {"sword dragged ahead and up", true, {1.13f, 9, 0}, {1.15f, 2.1f, 7}},
    };
    const Vec3 tool{0, 5, 7};
    for (const auto& c : kCases) {
        const float s = c.target.x - kHandle.x;
        const Vec3 got = c.sword ? ToolMotion::swordPosition(s, kHandle, c.target, tool)
                                 : ToolMotion::broomPosition(s, kHandle, c.target, 2, tool);
        expectNear(got, c.want, c.what);
    }
}

TEST(ToolMotionTest, SwordTurnFollowsTheOffsetContinuously) {
    for (float s : {-0.3f, -0.05f, 0.0f, 0.013f, 0.21f})
        EXPECT_FLOAT_EQ(ToolMotion::swordTurn(s), -100 * s) << s;
}

TEST(ToolMotionTest, GunSteps) {
    using Kind = ToolMotion::GunKind;
    const struct {
        const char* what;
        Kind kind;
        float target, gun;
        std::optional<float> height;
        float heightRate;
        Vec3 euler;
    } kCases[] = {
        {"unrestricted follows", Kind::Unrestricted, 4, 2, 4.0f, 5, {0, 0, 25}},
        {"gravity: both above 3.4 stays",
         Kind::Gravity,
         3.5f,
         3.6f,
         std::nullopt,
         6,
         {52.5f, 90, 0}},
        {"gravity: both below 0.2 rests", Kind::Gravity, 0.1f, 0.15f, 0.2f, 6, {-33.75f, 90, 0}},
        {"gravity: only the target above follows", Kind::Gravity, 3.5f, 2, 3.5f, 6, {12.5f, 90, 0}},
        {"standard: both above 3 caps", Kind::Standard, 3.2f, 3.1f, 3.0f, 5, {0, 180, 64}},
        {"standard: both below 0.8 floors", Kind::Standard, 0.5f, 0.7f, 0.8f, 5, {0, 180, -32}},
        {"standard: between follows faster", Kind::Standard, 2, 1.5f, 2.0f, 6, {0, 180, 0}},
    };
    for (const auto& c : kCases) {
        const ToolMotion::GunStep step = ToolMotion::gunStep(c.kind, c.target, c.gun);
        ASSERT_EQ(step.height.has_value(), c.height.has_value()) << c.what;
        if (c.height) {
            EXPECT_FLOAT_EQ(*step.height, *c.height) << c.what;
            EXPECT_FLOAT_EQ(step.heightRate, c.heightRate) << c.what;
        }
        expectNear(step.euler, c.euler, c.what);
    }
}

}  // namespace
}  // namespace snoozle
