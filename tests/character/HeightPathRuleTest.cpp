// The swing over stacked paths: the anchor's goal and the path change of every branch, on both
// sides of the height path.
#include <gtest/gtest.h>

#include "character/HeightPathRule.hpp"

namespace snoozle {
namespace {

using Change = HeightPathRule::Change;

// H at (0, 3); e = 0.5; the character's path at height 1; the top (yRestrictionPoint y - 1) at 5.
HeightPathRule::Input input(Vec2 finger, Vec2 body, bool firstPath = false) {
    // Value-initialised, so a plain field that is not set below cannot hold a random value.
    HeightPathRule::Input in{};
    in.finger = finger;
    in.body = body;
    in.height = {0, 3};
    // The table's bodies sit on both sides of this bound: 0.3 from H in x counts as near, 0.8 as
    // far.
    in.effector = 0.5f;
    in.pathY = 1;
    in.top = 5;
    in.onFirstPath = firstPath;
    return in;
}

// The left rows mirror right ones with x negated and expect the same heights and changes. For a
// body at height 1, a finger at 2.5 is cut to 2 when the body is near H but kept when it is far.
// For a far body at 2.5, a finger at 1.2 is lifted to 2 and no path changes.
TEST(HeightPathRuleTest, EveryBranch) {
    const struct {
        const char* what;
        HeightPathRule::Input in;
        Vec2 goal;
        Change change;
    } kCases[] = {
        {"finger at the floor", input({1, 0.1f}, {1, 0}), {1, 0.2f}, Change::None},
        {"right, below H, near: two paths down",
         input({1, 2.5f}, {0.3f, 1}),
         {1, 2},
         Change::LevelPathTwoBelowHeight},
        {"right, below H, near, finger low",
         input({1, 1.2f}, {0.3f, 1}),
         {1, 1.2f},
         Change::LevelPathTwoBelowHeight},
        {"right, below H, far: H lowers",
         input({1, 2.5f}, {0.8f, 1}),
         {1, 2.5f},
         Change::HeightPathLower},
        {"right, level with H, far, finger low: lift",
         input({1, 1.2f}, {0.8f, 2.5f}),
         {1, 2},
         Change::None},
        {"right, level with H, far, finger high: onto H",
         input({1, 2.5f}, {0.8f, 2.5f}),
         {1, 2.5f},
         Change::LevelPathToHeight},
        {"left, below H, near: two paths down",
         input({-1, 2.5f}, {-0.3f, 1}),
         {-1, 2},
         Change::LevelPathTwoBelowHeight},
        {"left, below H, far: H lowers",
         input({-1, 2.5f}, {-0.8f, 1}),
         {-1, 2.5f},
         Change::HeightPathLower},
        {"left, level with H, beyond, finger low: lift",
         input({-1, 1.2f}, {-0.8f, 2.5f}),
         {-1, 2},
         Change::None},
        {"at the top", input({1, 6}, {0, 1}), {1, 5}, Change::None},
        {"at the top over a first path below", input({1, 6}, {0, 1}, true), {1, 5}, Change::None},
    };
    for (const auto& c : kCases) {
        const HeightPathRule::Choice got = HeightPathRule::choose(c.in);
        EXPECT_NEAR(got.goal.x, c.goal.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.goal.y, c.goal.y, 1e-5f) << c.what;
        // Compared as int so that a mismatch prints as plain numbers.
        EXPECT_EQ(int(got.change), int(c.change)) << c.what;
    }
}

TEST(HeightPathRuleTest, TopOfALowFirstPathLifts) {
    HeightPathRule::Input in = input({1, 6}, {0, 1}, true);
    // The path now lies above the top of 5, unlike in the table, where it is at 1. On the first
    // path the goal is then one above the path, 5.8 + 1 = 6.8, not the top.
    in.pathY = 5.8f;
    EXPECT_NEAR(HeightPathRule::choose(in).goal.y, 6.8f, 1e-5f);
    // Only this flag differs from the check above, so the return to the top of 5 is due to it
    // alone.
    in.onFirstPath = false;
    EXPECT_NEAR(HeightPathRule::choose(in).goal.y, 5, 1e-5f);
}

}  // namespace
}  // namespace snoozle
