// The bounds of the finger target: free-mode ceiling and floor, the interaction strip, and the
// speed limits of held ragdoll bodies.
#include <gtest/gtest.h>

#include "character/FingerLimits.hpp"

namespace snoozle {
namespace {

// The tolerance applies to each axis on its own, and the label is attached to every failure so the
// table row can be told from the log. EXPECT rather than ASSERT lets the remaining axes and rows
// still run.
void expectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// Only the height is limited here: in each row x and z come out as they went in. Height 9 drops to
// the 3.4 ceiling unless swing is set, while -1 rises to g, 0.7, with or without swing.
TEST(FingerLimitsTest, FreeModeCeilingAndFloor) {
    const struct {
        const char* what;
        Vec3 c;
        float g;
        bool swing;
        Vec3 goal;
    } kCases[] = {
        {"far above: ceiling", {1, 9, 0.5f}, 0, false, {1, 3.4f, 0.5f}},
        {"at the ceiling", {1, 3.4f, 0}, 0, false, {1, 3.4f, 0}},
        {"swing levels have no ceiling", {1, 9, 0}, 0, true, {1, 9, 0}},
        {"below the path: path height", {2, -1, 0}, 0.7f, false, {2, 0.7f, 0}},
        {"below the path in a swing level", {2, -1, 0}, 0.7f, true, {2, 0.7f, 0}},
        {"in between: followed", {2, 1.5f, 0.2f}, 0.7f, false, {2, 1.5f, 0.2f}},
    };
    for (const auto& c : kCases)
        expectNear(FingerLimits::freeGoal(c.c, c.g, c.swing), c.goal, c.what);
}

// The strip runs r ahead of where the interaction began, in the level's forward direction:
// +x as in the first rows, and -x as in levels that run towards -x, where a drag backwards
// (towards +x) must stay at the start and a drag forwards is followed up to r.
TEST(FingerLimitsTest, InteractionStrip) {
    const float x0 = 1, r = 2;
    const struct {
        const char* what;
        Vec3 c;
        float g;
        float forward;
        bool swing;
        std::optional<Vec3> goal;
    } kCases[] = {
        {"above 3.2, behind the start", {0, 4, 0}, 0, 1, false, Vec3{1, 3.2f, 0}},
        {"above 3.2, inside", {2, 4, 0}, 0, 1, false, Vec3{2, 3.2f, 0}},
        {"above 3.2, beyond r", {5, 4, 0}, 0, 1, false, Vec3{3, 3.2f, 0}},
        {"below the path, behind", {-3, -1, 0}, 0.5f, 1, false, Vec3{1, 0.5f, 0}},
        {"below the path, inside", {2.5f, -1, 0}, 0.5f, 1, false, Vec3{2.5f, 0.5f, 0}},
        {"below the path, beyond", {9, -1, 0}, 0.5f, 1, false, Vec3{3, 0.5f, 0}},
        {"between, behind", {0.5f, 2, 0.3f}, 0.5f, 1, false, Vec3{1, 2, 0.3f}},
        {"between, inside", {1.5f, 2, 0.3f}, 0.5f, 1, false, Vec3{1.5f, 2, 0.3f}},
        {"between, beyond", {4, 2, 0.3f}, 0.5f, 1, false, Vec3{3, 2, 0.3f}},
        {"towards -x: a backward drag stays", {3, 2, 0}, 0.5f, -1, false, Vec3{1, 2, 0}},
        {"towards -x: 2 m backwards stays", {3, 4, 0}, 0, -1, false, Vec3{1, 3.2f, 0}},
        {"towards -x: ahead inside", {-0.5f, 2, 0}, 0.5f, -1, false, Vec3{-0.5f, 2, 0}},
        {"towards -x: ahead beyond r", {-4, 2, 0}, 0.5f, -1, false, Vec3{-1, 2, 0}},
        {"towards -x: below the path, ahead", {0, -1, 0}, 0.5f, -1, false, Vec3{0, 0.5f, 0}},
        {"swing level above the path: stays", {2, 4, 0}, 0, 1, true, std::nullopt},
        {"exactly at the path: stays", {2, 0.5f, 0}, 0.5f, 1, false, std::nullopt},
    };
    for (const auto& c : kCases) {
        const auto goal = FingerLimits::interactionGoal(c.c, c.g, x0, r, c.forward, c.swing);
        ASSERT_EQ(goal.has_value(), c.goal.has_value()) << c.what;
        if (goal) expectNear(*goal, *c.goal, c.what);
    }
}

// A lower ceiling (what the camera shows) takes the level's place in both modes; swing levels
// still have none.
TEST(FingerLimitsTest, ALowerCeilingTakesTheLevelsPlace) {
    expectNear(FingerLimits::freeGoal({1, 3, 0}, 0, false, 2.1f), {1, 2.1f, 0}, "free");
    expectNear(FingerLimits::freeGoal({1, 2, 0}, 0, false, 2.1f), {1, 2, 0}, "free, under it");
    expectNear(FingerLimits::freeGoal({1, 3, 0}, 0, true, 2.1f), {1, 3, 0}, "swing");
    const auto goal = FingerLimits::interactionGoal({2, 3, 0}, 0, 1, 2, 1, false, 2.1f);
    ASSERT_TRUE(goal.has_value());
    expectNear(*goal, {2, 2.1f, 0}, "interaction");
}

// Both limits start from the same unclamped v and drop z. Linear x stays within 2 and y within 3
// either way. Angular y has an uneven range, -3 to 2, so 2.5 passes as linear but becomes 2 as
// angular.
TEST(FingerLimitsTest, HeldBodySpeeds) {
    const struct {
        Vec3 v, linear, angular;
    } kCases[] = {
        {{0, -10, 4}, {0, -3, 0}, {0, -3, 0}},
        {{5, 10, 0}, {2, 3, 0}, {2, 2, 0}},
        {{-5, 2.5f, 1}, {-2, 2.5f, 0}, {-2, 2, 0}},
        {{1, -1, 0}, {1, -1, 0}, {1, -1, 0}},
    };
    for (const auto& c : kCases) {
        expectNear(FingerLimits::limitedVelocity(c.v), c.linear, "linear");
        expectNear(FingerLimits::limitedAngularVelocity(c.v), c.angular, "angular");
    }
}

// Without the clamp, a fraction of 3 would overshoot to (6, 12, 0), and -1 would step away from
// the goal to (0, -2, 2).
TEST(FingerLimitsTest, MoveTowardsClampsItsFraction) {
    expectNear(FingerLimits::moveTowards({0, 0, 0}, {2, 4, 0}, 0.5f), {1, 2, 0}, "half");
    expectNear(FingerLimits::moveTowards({0, 0, 0}, {2, 4, 0}, 3), {2, 4, 0}, "over 1");
    expectNear(FingerLimits::moveTowards({1, 1, 1}, {2, 4, 0}, -1), {1, 1, 1}, "below 0");
}

}  // namespace
}  // namespace snoozle
