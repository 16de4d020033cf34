#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

/// What a camera shows: where it is, where it looks and how wide. Blends mix two of these.
struct CameraState {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;

    /// The state a fraction t of the way from a to b (position and fov linear, rotation slerp).
    static CameraState blend(const CameraState& a, const CameraState& b, float t);
};

}  // namespace snoozle
