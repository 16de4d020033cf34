#pragma once
#include "platform/math/Math.hpp"

namespace snoozle::math {

/// A half-line from an origin along a unit direction.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    /// The point at distance d along the ray.
    Vec3 point(float d) const { return origin + direction * d; }
};

}  // namespace snoozle::math
