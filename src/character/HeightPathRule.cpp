/*
 * Turns one frame's finger and body positions into an anchor goal and at most one path change. The
 * finger's height picks the band first, and path changes come just from the band between the floor
 * of 0.2 and top.
 */
#include "character/HeightPathRule.hpp"

#include <algorithm>

namespace snoozle {

HeightPathRule::Choice HeightPathRule::choose(const Input& in) {
    const Vec2 c = in.finger;
    if (c.y <= 0.2f) return {{c.x, 0.2f}};
    if (c.y < in.top) return between(in);
    if (c.y < in.pathY + 0.5f && in.onFirstPath) return {{c.x, in.pathY + 1}};
    return {{c.x, in.top}};
}

// Between the floor and the top: the comparisons with H mirror on H's left.
HeightPathRule::Choice HeightPathRule::between(const Input& in) {
    const Vec2 c = in.finger;
    const float e = in.effector;
    const float dx = in.body.x - in.height.x;
    const bool right = in.body.x > in.height.x;
    const bool belowH = in.body.y < in.height.y - 1;
    const bool nearSide = right ? dx < e : dx > -e;
    const bool farSide = right ? dx > e : dx < e;
    const bool beyond = right ? dx >= e : dx <= -e;
    // With H at (10, 8), e = 2 and the body at (11, 5), 5 < 7 and 1 < 2 hold, so the goal's height
    // is capped at 7.
    if (belowH && nearSide)
        return {{c.x, std::min(c.y, in.height.y - 1)}, Change::LevelPathTwoBelowHeight};
    if (belowH && farSide) return {c, Change::HeightPathLower};
    if (c.y < in.pathY + 0.5f && beyond) return {{c.x, in.pathY + 1}};
    return {c, Change::LevelPathToHeight};
}

}  // namespace snoozle
