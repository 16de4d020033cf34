/*
 * Places the middle and end joints of a two-segment chain by the law of cosines. solve passes the
 * goal distance through reach and builds its triangle from the result, so the end joint lies on
 * the line to the goal but may stop short of it, or beyond it when the goal is very near. Nothing
 * is kept between calls.
 */
#include "platform/rig/TwoBoneSolver.hpp"

#include <algorithm>
#include <cmath>

namespace snoozle {

float TwoBoneSolver::reach(float d, float upper, float lower) const {
    const float full = upper + lower;
    // The shortest reach keeps the minimum bend too.
    const float shortest = std::abs(upper - lower) + 1e-4f;
    // The angle between the segments at the middle joint; 180 degrees would be a straight chain.
    const float bend = glm::radians(180.0f - minBendDegrees);
    const float longest =
        std::sqrt(upper * upper + lower * lower - 2 * upper * lower * std::cos(bend));
    const float softStart = longest - softness * full;
    if (d <= softStart) return std::max(d, shortest);
    const float span = longest - softStart;
    // Zero softness leaves no easing zone, and the division below would be by zero.
    if (span <= 0) return std::min(d, longest);
    // With both lengths 1 and the default settings, easing starts near 1.90, and a goal at 2.0
    // gives about 1.96; longest is approached, not passed.
    return softStart + span * (1 - std::exp(-(d - softStart) / span));
}

TwoBoneResult TwoBoneSolver::solve(const Vec3& root, float upper, float lower, const Vec3& goal,
                                   const Vec3& bend) const {
    Vec3 toGoal = goal - root;
    float distance = glm::length(toGoal);
    const Vec3 dir = distance > 1e-6f ? toGoal / distance : Vec3(0, -1, 0);
    const float d = reach(distance, upper, lower);
    // Keeps the part of bend perpendicular to the goal line.
    Vec3 side = bend - dir * glm::dot(bend, dir);
    if (glm::length(side) < 1e-6f) {
        // Bend direction along the goal line: pick any perpendicular, deterministically.
        side = glm::cross(dir, std::abs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    }
    side = glm::normalize(side);
    const float cosA =
        std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.0f, 1.0f);
    // Rounding could make the difference slightly negative, and the root would then be NaN.
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    return {root + dir * (upper * cosA) + side * (upper * sinA), root + dir * d};
}

}  // namespace snoozle
