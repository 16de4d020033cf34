#include "character/FingerLimits.hpp"

namespace snoozle {
namespace {
// Keeps x between the start of the interaction and r ahead of it, ahead being the level's
// forward direction: a drag backwards stays at the start.
float strip(float cx, float x0, float r, float forward) {
    const float ahead = (cx - x0) * forward;
    if (ahead <= 0) return x0;
    if (ahead <= r) return cx;
    return x0 + r * forward;
}
}  // namespace

Vec3 FingerLimits::freeGoal(const Vec3& c, float g, bool swingLevel, float ceiling) {
    if (c.y >= ceiling && !swingLevel) return {c.x, ceiling, c.z};
    if (c.y < g) return {c.x, g, c.z};
    return c;
}

std::optional<Vec3> FingerLimits::interactionGoal(const Vec3& c, float g, float x0, float r,
                                                  float forward, bool swingLevel, float ceiling) {
    const float x = strip(c.x, x0, r, forward);
    if (c.y >= ceiling && !swingLevel) return Vec3{x, ceiling, c.z};
    if (c.y < g) return Vec3{x, g, c.z};
    // Swing levels keep only the floor; a finger exactly at the path's height, or a path above
    // the ceiling, leaves the finger target where it is.
    if (g < c.y && c.y < kFreeCeiling && !swingLevel) return Vec3{x, c.y, c.z};
    return std::nullopt;
}

Vec3 FingerLimits::limitedVelocity(const Vec3& v) {
    return {math::clamp(v.x, -2, 2), math::clamp(v.y, -3, 3), 0};
}

Vec3 FingerLimits::limitedAngularVelocity(const Vec3& v) {
    return {math::clamp(v.x, -2, 2), math::clamp(v.y, -3, 2), 0};
}

Vec3 FingerLimits::moveTowards(const Vec3& a, const Vec3& b, float k) {
    return a + (b - a) * math::clamp01(k);
}

}  // namespace snoozle
