// The vertical transport mode's rules: the height the finger may lift to under an obstacle, and
// the x that keeps the limb from passing it.
#include <gtest/gtest.h>

#include "character/VerticalTransportControl.hpp"

namespace snoozle {
namespace {

using VT = VerticalTransportControl;

TEST(VerticalTransportControlTest, AnObstacleOverheadHoldsTheHeightAtTheLimbs) {
    const struct {
        const char* what;
        // In order: the finger's, limb's and body's heights, the obstacle's height if there is
        // one, whether the way is open, and the height to keep. The kept 7 matches no other
        // height, so a result of 7 can only be the kept one.
        VT::Heights h;
        float y;
    } kCases[] = {
        {"open, no obstacle: the finger", {2.5f, 1, 0, std::nullopt, true, 7}, 2.5f},
        {"open, below the obstacle: the finger", {1.5f, 1, 0, 2.0f, true, 7}, 1.5f},
        {"open, the finger above the obstacle with the body below: the limb",
         {2.5f, 1, 0, 2.0f, true, 7},
         1},
        {"open, the body above the obstacle: the finger", {2.5f, 1, 2.5f, 2.0f, true, 7}, 2.5f},
        {"closed, no obstacle: the finger", {2.5f, 1, 0, std::nullopt, false, 7}, 2.5f},
        {"closed, the limb above the obstacle: the limb", {2.5f, 2.2f, 0, 2.0f, false, 7}, 2.2f},
        {"closed, the limb below the obstacle: kept", {2.5f, 1, 0, 2.0f, false, 7}, 7},
        {"closed, the body above the obstacle: kept", {2.5f, 2.2f, 2.1f, 2.0f, false, 7}, 7},
    };
    // Closed under an obstacle at 2, the limb's height is taken only when the limb is above and
    // the body below: limb 2.2 with body 0 gives 2.2, but with body 2.1 the height stays 7.
    for (const auto& c : kCases)
        EXPECT_FLOAT_EQ(VT::height(c.h), c.y) << c.what;
}

TEST(VerticalTransportControlTest, TheLimbPassesTheObstacleNeitherFromBehindNorFromAhead) {
    // An obstacle 1 wide and 1 high around (0, 2).
    const VT::Obstacle behind{{0, 2}, 0.5f, 0.5f, -2};
    // The last number is the body's x, which picks the side that is blocked; the obstacle itself
    // spans x from -0.5 to 0.5 and y from 1.5 to 2.5.
    const VT::Obstacle ahead{{0, 2}, 0.5f, 0.5f, 2};
    const VT::Obstacle inside{{0, 2}, 0.5f, 0.5f, 0};
    const struct {
        const char* what;
        float finger, y;
        VT::Obstacle o;
        float x;
    } kCases[] = {
        {"from behind into it: the limb's x", 0.1f, 2, behind, -1.5f},
        {"from behind, short of it: the finger", -0.6f, 2, behind, -0.6f},
        {"from behind, above its band: the finger", 0.1f, 2.6f, behind, 0.1f},
        {"from behind, below its band: the finger", 0.1f, 1.4f, behind, 0.1f},
        {"from ahead into it: the limb's x", -0.1f, 2, ahead, -1.5f},
        {"from ahead, short of it: the finger", 0.6f, 2, ahead, 0.6f},
        {"the body within it: the limb's x", 3, 2, inside, -1.5f},
    };
    // The limb's x is -1.5 in each case, even from ahead, so a blocked finger is plain to see.
    // From behind at y = 2, finger 0.1 is past the near edge -0.5 and gives -1.5, while -0.6 is
    // short of it and stays.
    for (const auto& c : kCases)
        EXPECT_FLOAT_EQ(VT::limitedX(c.finger, -1.5f, c.y, c.o), c.x) << c.what;
}

}  // namespace
}  // namespace snoozle
