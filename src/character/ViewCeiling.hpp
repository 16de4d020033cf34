#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

class Camera;

/// How high the finger may lift a held limb and still leave the sleeper in the picture: the
/// limb and the head both stay below a line a margin under the top of the camera's view. The
/// finger target's ceiling is lowered to it; the camera itself never climbs after the limb.
class ViewCeiling {
  public:
    /// Share of the screen's height kept free above the head (and the held limb).
    static constexpr float kTopMargin = 0.15f;

    /// The world height of the line under the top of the view, on the screen column of p and
    /// in the plane of constant z through p; unbounded when the view never reaches that plane.
    static float topAt(const Camera& camera, const Vec3& p);
    /// The highest the held limb may go so that neither it nor the head rises past that line:
    /// the head's headroom added to the limb's height, and no higher than the line at the limb.
    static float forHeld(const Camera& camera, const Vec3& limb, const Vec3& head);
};

}  // namespace snoozle
