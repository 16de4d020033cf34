#pragma once
#include <optional>

#include "platform/math/Math.hpp"

namespace snoozle {

/// How the tools of the broom, sword and gun levels follow the finger target: pure functions
/// of the finger target, the held handle and the tool, so each bound is checked in isolation.
class ToolMotion {
  public:
    /// The gun's way of following the finger (PlayerController's gunCannotRestrict, gravityGun).
    enum class GunKind { Unrestricted, Gravity, Standard };

    /// One frame of the gun: the height it heads for (none: it stays) and at what rate, and the
    /// Euler angles it turns towards and at what rate (rates are multiples of the frame time).
    struct GunStep {
        std::optional<float> height;
        float heightRate = 0;
        Vec3 euler{0.0f};
        float turnRate = 0;
    };

    /// The broom's position for drag offset s (finger target x − handle x): it keeps its y.
    static Vec3 broomPosition(float s, const Vec3& handle, const Vec3& target, float initialTargetY,
                              const Vec3& broom);
    /// The sword's position for drag offset s: at most 0.1 above the handle, its z kept.
    static Vec3 swordPosition(float s, const Vec3& handle, const Vec3& target, const Vec3& sword);
    /// The sword's turn about z, in degrees, for drag offset s: continuous, never snapped.
    static float swordTurn(float s) { return -100 * s; }
    /// The gun's step for a finger target at height targetY and the gun at gunY.
    static GunStep gunStep(GunKind kind, float targetY, float gunY);
};

}  // namespace snoozle
