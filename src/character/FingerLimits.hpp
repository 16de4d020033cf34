#pragma once
#include <optional>

#include "platform/math/Math.hpp"

namespace snoozle {

/// The limits that keep the finger target of a held limb in the level: the height ceiling, the
/// path below the character and, while interacting, the strip where the interaction began.
/// Pure functions of the finger's mapped point, so every bound can be checked in isolation.
class FingerLimits {
  public:
    static constexpr float kFreeCeiling = 3.4f;
    static constexpr float kInteractionCeiling = 3.2f;

    /// Free mode: where the finger target heads for the mapped point c over a path at height g,
    /// under a ceiling (the level's, or a lower one that keeps the sleeper in view).
    static Vec3 freeGoal(const Vec3& c, float g, bool swingLevel, float ceiling = kFreeCeiling);
    /// Interaction mode: the goal within r ahead of x0 along the level's forward x direction
    /// (forward +1 or -1: [x0, x0 + r] or [x0 - r, x0]), above the path g and below the
    /// ceiling; nothing when the target should stay where it is.
    static std::optional<Vec3> interactionGoal(const Vec3& c, float g, float x0, float r,
                                               float forward, bool swingLevel,
                                               float ceiling = kInteractionCeiling);
    /// A held ragdoll body's new linear velocity: x within ±2, y within ±3, no z.
    static Vec3 limitedVelocity(const Vec3& v);
    /// Its new angular velocity, made from the linear one: x within ±2, y within [-3, 2], no z.
    static Vec3 limitedAngularVelocity(const Vec3& v);
    /// A + (B − A) × k with k clamped to [0, 1].
    static Vec3 moveTowards(const Vec3& a, const Vec3& b, float k);
};

}  // namespace snoozle
